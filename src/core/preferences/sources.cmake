target_sources(cirranel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/UserDefaults.h
    ${CMAKE_CURRENT_LIST_DIR}/UserDefaults.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UserDefaultsNotifier.h
    ${CMAKE_CURRENT_LIST_DIR}/UserDefaultsNotifier.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferenceKeys.h
    ${CMAKE_CURRENT_LIST_DIR}/SettingsPreferences.h
    ${CMAKE_CURRENT_LIST_DIR}/SettingsPreferencesImpl.h
    ${CMAKE_CURRENT_LIST_DIR}/SettingsPreferencesImpl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PersistedPublished.h
    ${CMAKE_CURRENT_LIST_DIR}/PersistedPublished.cpp)
