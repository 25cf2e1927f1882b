target_sources(cirranel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Location.h
    ${CMAKE_CURRENT_LIST_DIR}/Location.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Pair.h
    ${CMAKE_CURRENT_LIST_DIR}/HomeSectionId.h
    ${CMAKE_CURRENT_LIST_DIR}/BaseHomeModel.h)

# The QML type registration includes registered headers by their bare file name.
target_include_directories(cirranel_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
