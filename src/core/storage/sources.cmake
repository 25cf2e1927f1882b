target_sources(cirranel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SQLiteError.h
    ${CMAKE_CURRENT_LIST_DIR}/StorageLog.h
    ${CMAKE_CURRENT_LIST_DIR}/SQLiteError.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContentValues.h
    ${CMAKE_CURRENT_LIST_DIR}/ContentValues.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Cursor.h
    ${CMAKE_CURRENT_LIST_DIR}/Cursor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SQLiteDatabase.h
    ${CMAKE_CURRENT_LIST_DIR}/SQLiteDatabase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocationDatabase.h
    ${CMAKE_CURRENT_LIST_DIR}/LocationDatabase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WeatherDatabase.h
    ${CMAKE_CURRENT_LIST_DIR}/WeatherDatabase.cpp)
