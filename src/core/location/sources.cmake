# Location services: the current place, position fixes for the intent handler, geocoding and
# place-name completion.
target_sources(cirranel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Address.h
    ${CMAKE_CURRENT_LIST_DIR}/Address.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CacheLocation.h
    ${CMAKE_CURRENT_LIST_DIR}/CacheLocationImpl.h
    ${CMAKE_CURRENT_LIST_DIR}/CacheLocationImpl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GeocodingRepository.h
    ${CMAKE_CURRENT_LIST_DIR}/GeocodingRepositoryImpl.h
    ${CMAKE_CURRENT_LIST_DIR}/GeocodingRepositoryImpl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocationAutoCompletionModel.h
    ${CMAKE_CURRENT_LIST_DIR}/LocationAutoCompletionModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocationError.h
    ${CMAKE_CURRENT_LIST_DIR}/LocationError.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocationManager.h
    ${CMAKE_CURRENT_LIST_DIR}/LocationManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocationProvider.h
    ${CMAKE_CURRENT_LIST_DIR}/LocationProvider.cpp)

# The QML type registration includes registered headers by their bare file name.
target_include_directories(cirranel_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
