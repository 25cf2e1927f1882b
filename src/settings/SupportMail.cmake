# The support mail link of the error card and the contact row; its address (CIRRANEL_SUPPORT_MAIL,
# cmake/ServiceHosts.cmake) is a build setting, and an empty one forms no link.
target_sources(cirranel_settings PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SupportMail.h
    ${CMAKE_CURRENT_LIST_DIR}/SupportMail.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/SupportMail.cpp PROPERTIES
    COMPILE_DEFINITIONS "CIRRANEL_SUPPORT_MAIL=\"${CIRRANEL_SUPPORT_MAIL}\"")
