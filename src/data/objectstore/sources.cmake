target_sources(cirranel_data PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ObjectSchema.h
    ${CMAKE_CURRENT_LIST_DIR}/ObjectSchema.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectDatabase.h
    ${CMAKE_CURRENT_LIST_DIR}/ObjectDatabase.cpp)
