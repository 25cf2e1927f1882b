// The QML modules the settings views import, linked into their test program.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Cirranel_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_ThemesPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_DataPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
