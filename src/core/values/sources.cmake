target_sources(cirranel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WeatherCondition.h
    ${CMAKE_CURRENT_LIST_DIR}/WeatherCondition.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Units.h
    ${CMAKE_CURRENT_LIST_DIR}/Units.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UnitConverter.h
    ${CMAKE_CURRENT_LIST_DIR}/UnitConverter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DateUtil.h
    ${CMAKE_CURRENT_LIST_DIR}/DateUtil.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberFormat.h
    ${CMAKE_CURRENT_LIST_DIR}/NumberFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorHex.h
    ${CMAKE_CURRENT_LIST_DIR}/ColorHex.cpp)

# The generated QML type registration includes the headers of registered types by bare file name.
target_include_directories(cirranel_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
