# Theme model, theme files, icon sets, bundled fonts and the string table loader.
target_sources(cirranel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Translations.h
    ${CMAKE_CURRENT_LIST_DIR}/Translations.cpp
)

# The English string table, compiled by id and embedded as :/i18n/cirranel_en.qm.
qt_add_translations(cirranel_core
    TS_FILES ${PROJECT_SOURCE_DIR}/resources/i18n/cirranel_en.ts
    RESOURCE_PREFIX /i18n
    LRELEASE_OPTIONS -idbased)
