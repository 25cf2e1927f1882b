// The program entry: makes the application object and shows its one window.
#include "app/AppTestHooks.h"
#include "app/Cirranel.h"
#include "app/PrefetchedImages.h"
#include "app/platform/ScenePhase.h"
#include "app/platform/SystemColorScheme.h"
#include "components/TintedImage.h"
#include "theme/Fonts.h"
#include "theme/Theme.h"
#include "theme/Translations.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QUrl>

Q_IMPORT_QML_PLUGIN(Cirranel_AppPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_HomePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_ThemesPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_CompanionsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_DataPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SectionsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_Radar_ScreenPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_GeoMapPlugin)

int main(int argc, char *argv[])
{
    AppTestHooks::markProcessStart();
    // Our videos are decoded by FFmpeg unless the user chose another media backend.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");

    // The plain controls draw the same with every scene-graph backend, the software one included.
    // Set through the environment, which the controls read when first imported, so that the
    // program does not load the controls' library before its first frame.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");

    QGuiApplication app(argc, argv);
    // The bundled fonts register (and the system's font list is read) on a thread of their own
    // while the window is built; the theme's fonts wait for them.
    Fonts::registerBundledFontsInBackground();
    // The splash icon, half as wide as the window's first width (Main.qml: 430), decoded meanwhile
    // too; drawn at another size it is decoded when asked for, as before.
    PrefetchedImages::prefetch(QStringLiteral("AppIcon_splash"), QSize(215, 215));
    QGuiApplication::setApplicationName(QStringLiteral("Cirranel"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Cirranel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("cirranel"));

    Translations::install(&app);

    CirranelApplication cirranel(CirranelApplication::defaultPlatform());
    cirranel.finishLaunching();
    // Home's header still and icons are decoded on a pool thread while the splash shows.
    {
        Icons icons = cirranel.theme()->icons();
        QList<QUrl> sources{cirranel.theme()->animationImageUrl()};
        for (int i = 0; i < Icons::fileNames().size(); ++i)
            sources.append(icons.field(i));
        TintedImage::prefetch(sources);
    }

    ApplicationStateScenePhase scenePhase(&app);
    cirranel.observeScenePhase(&scenePhase);
    SystemColorScheme systemColorScheme;

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QLatin1String(PrefetchedImages::providerName), new PrefetchedImages);
    // The engine comes with a file selector that looks for "+selector" variants of every file it
    // reads; the program ships none, and the look-ups cost each QML file a few directory checks.
    for (QQmlAbstractUrlInterceptor *interceptor : engine.urlInterceptors())
        engine.removeUrlInterceptor(interceptor);
    engine.setInitialProperties({{QStringLiteral("app"), QVariant::fromValue(&cirranel)},
                                 {QStringLiteral("systemColorScheme"), QVariant::fromValue(&systemColorScheme)}});
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
                     Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Cirranel/App/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    // Objects the views make ahead of need (list rows outside the window) are made between frames
    // rather than before the first one.
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()))
        engine.setIncubationController(window->incubationController());

    AppTestHooks hooks(engine);
    return app.exec();
}
