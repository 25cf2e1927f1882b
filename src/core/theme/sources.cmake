# Theme model, theme files, icon sets, bundled fonts and the string table loader.
target_sources(cirranel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ColorPalettes.h
    ${CMAKE_CURRENT_LIST_DIR}/ColorPalettes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Fonts.h
    ${CMAKE_CURRENT_LIST_DIR}/Fonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Theme.h
    ${CMAKE_CURRENT_LIST_DIR}/Theme.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeJSonDecoder.h
    ${CMAKE_CURRENT_LIST_DIR}/ThemeJSonDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeResources.h
    ${CMAKE_CURRENT_LIST_DIR}/ThemeResources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeTypes.h
    ${CMAKE_CURRENT_LIST_DIR}/ThemeTypes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Translations.h
    ${CMAKE_CURRENT_LIST_DIR}/Translations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WeatherIconPath.h
    ${CMAKE_CURRENT_LIST_DIR}/WeatherIconPath.cpp
)

# The English string table, compiled by id and embedded as :/i18n/cirranel_en.qm.
qt_add_translations(cirranel_core
    TS_FILES ${PROJECT_SOURCE_DIR}/resources/i18n/cirranel_en.ts
    RESOURCE_PREFIX /i18n
    LRELEASE_OPTIONS -idbased)

# The generated QML type registration includes the headers of registered types by bare file name.
target_include_directories(cirranel_core PRIVATE ${CMAKE_CURRENT_LIST_DIR})
