# Platform layers of the location services: position source, location authorisation with its
# in-app prompt, the offline geocoder, completer and place search over libgeonames, and distance;
# the widget-timeline reload, the window size class, the display's reserved regions and store review.
target_sources(cirranel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CityIndex.h
    ${CMAKE_CURRENT_LIST_DIR}/CityIndex.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Distance.h
    ${CMAKE_CURRENT_LIST_DIR}/Distance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GeocoderError.h
    ${CMAKE_CURRENT_LIST_DIR}/GeonamesCities.h
    ${CMAKE_CURRENT_LIST_DIR}/GeonamesCities.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GeonamesCompleter.h
    ${CMAKE_CURRENT_LIST_DIR}/GeonamesCompleter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GeonamesGeocoder.h
    ${CMAKE_CURRENT_LIST_DIR}/GeonamesGeocoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GeonamesPlaceSearch.h
    ${CMAKE_CURRENT_LIST_DIR}/GeonamesPlaceSearch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocationAuthorization.h
    ${CMAKE_CURRENT_LIST_DIR}/LocationPermissionPrompt.h
    ${CMAKE_CURRENT_LIST_DIR}/LocationPermissionPrompt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlaceCompleter.h
    ${CMAKE_CURRENT_LIST_DIR}/PlaceGeocoder.h
    ${CMAKE_CURRENT_LIST_DIR}/Placemark.h
    ${CMAKE_CURRENT_LIST_DIR}/PlaceSearch.h
    ${CMAKE_CURRENT_LIST_DIR}/PositionSource.h
    ${CMAKE_CURRENT_LIST_DIR}/QtPositionSource.h
    ${CMAKE_CURRENT_LIST_DIR}/QtPositionSource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SearchCompletion.h
    ${CMAKE_CURRENT_LIST_DIR}/StoredLocationAuthorization.h
    ${CMAKE_CURRENT_LIST_DIR}/StoredLocationAuthorization.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorkerTask.h
    ${CMAKE_CURRENT_LIST_DIR}/WidgetCenter.h
    ${CMAKE_CURRENT_LIST_DIR}/WidgetCenter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SizeClass.h
    ${CMAKE_CURRENT_LIST_DIR}/DisplayRegions.h
    ${CMAKE_CURRENT_LIST_DIR}/DisplayRegions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreReview.h
    ${CMAKE_CURRENT_LIST_DIR}/StoreReview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UrlOpener.h
    ${CMAKE_CURRENT_LIST_DIR}/UrlOpener.cpp)

# Qt 6.4 files an absolute path under that path in the module's resources; give it its plain name
# so that the module's qmldir finds it.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/LocationPermissionDialog.qml
    PROPERTIES QT_RESOURCE_ALIAS LocationPermissionDialog.qml)
qt_target_qml_sources(cirranel_core
    QML_FILES ${CMAKE_CURRENT_LIST_DIR}/LocationPermissionDialog.qml)

# The QML type registration includes registered headers by their bare file name.
target_include_directories(cirranel_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
