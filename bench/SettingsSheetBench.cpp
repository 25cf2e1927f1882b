// The settings screen in the home's sheet container, 390 × 844 (the one-column list), to its first
// frame, beside the same container holding an empty page: one of each per iteration, the order
// alternating, so that both see the same machine load. Reports the medians and the median of the
// per-pair ratios; the label names the scene-graph backend (offscreen: the software renderer unless
// QT_QUICK_BACKEND says otherwise).
//
// `settings_sheet_first_frame` opens both sheets in one window that is already on screen, as the
// home screen opens its sheets; `settings_sheet_first_frame_new_window` times each sheet with a new
// window of its own (the window's creation, its first resize and its first frame included). Both
// make the settings sheet at the opening. `settings_sheet_first_frame_prepared_ahead` times what
// the home screen does: the settings sheet is made ahead and waits unseen in the window, and the
// opening only shows it.
#if __has_include("home/HomeContentState.h")

#include "components/SheetSections.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"
#include "theme/Theme.h"

#include "QuickFirstFrame.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Cirranel_HomePlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_ThemesPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)

namespace {

using QuickFirstFrame::reportPair;
using QuickFirstFrame::firstFrameInWindowMs;
using QuickFirstFrame::firstFrameMs;
using QuickFirstFrame::interleavedMedians;

QByteArray sheetWindowQml(const QByteArray &page)
{
    return QByteArrayLiteral("import QtQuick\nimport Cirranel.Core\nimport Cirranel.Home\nimport Cirranel.Settings\n"
                             "Window {\n    id: win\n    required property Theme theme\n"
                             "    required property SheetBinding sheet\n    width: 390; height: 844\n"
                             "    SheetNavigationViewContainer {\n        anchors.fill: parent\n"
                             "        theme: win.theme\n        sheetOpened: win.sheet\n"
                             "        title: qsTrId(\"settings\")\n        ")
        + page + "\n    }\n}\n";
}

void settingsSheetFirstFrameNewWindow(benchmark::State &state)
{
    SettingsPreferencesImpl preferences(nullptr);
    UserDefaults standard{QString()};
    Theme theme(QStringLiteral("Themes/Light"), &preferences, &standard);
    SheetBinding sheet;
    sheet.open(SheetSections::Settings);
    QQmlEngine settingsEngine;
    settingsEngine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlEngine emptyEngine;
    emptyEngine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const QVariantMap properties{{QStringLiteral("theme"), QVariant::fromValue(&theme)},
                                 {QStringLiteral("sheet"), QVariant::fromValue(&sheet)}};
    const QByteArray settings = sheetWindowQml("SettingsPreferencesView { anchors.fill: parent; theme: win.theme }");
    const QByteArray empty = sheetWindowQml("Item { anchors.fill: parent }");
    const auto medians = interleavedMedians(
        state, [&] { return firstFrameMs(settingsEngine, settings, properties); },
        [&] { return firstFrameMs(emptyEngine, empty, properties); });
    reportPair(state, medians, "settings_ms", "empty_ms", "a sheet did not show");
}
BENCHMARK(settingsSheetFirstFrameNewWindow)->Name("settings_sheet_first_frame_new_window")->Iterations(20)->Unit(benchmark::kMillisecond);

QByteArray sheetQml(const QByteArray &page)
{
    return QByteArrayLiteral("import QtQuick\nimport Cirranel.Core\nimport Cirranel.Home\nimport Cirranel.Settings\n"
                             "SheetNavigationViewContainer {\n    id: sheet\n    title: qsTrId(\"settings\")\n    ")
        + page + "\n}\n";
}

/** A 390 × 844 window on screen over the light theme, and the two sheets' components for it. */
struct SheetWindow
{
    SettingsPreferencesImpl preferences{nullptr};
    UserDefaults standard{QString()};
    Theme theme{QStringLiteral("Themes/Light"), &preferences, &standard};
    SheetBinding sheet;
    QQmlEngine engine;
    QQuickWindow window;
    QVariantMap properties{{QStringLiteral("theme"), QVariant::fromValue(&theme)},
                           {QStringLiteral("sheetOpened"), QVariant::fromValue(&sheet)}};
    QQmlComponent settings{&engine};
    QQmlComponent empty{&engine};

    SheetWindow()
    {
        sheet.open(SheetSections::Settings);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        settings.setData(sheetQml("SettingsPreferencesView { anchors.fill: parent; theme: sheet.theme }"),
                         QUrl(QStringLiteral("qrc:/bench/SettingsSheet.qml")));
        empty.setData(sheetQml("Item { anchors.fill: parent }"), QUrl(QStringLiteral("qrc:/bench/EmptySheet.qml")));
        window.resize(390, 844);
        window.setColor(theme.colors().background);
    }

    /** The first frame of @p component opened in the window (`firstFrameInWindowMs`). */
    double firstFrameMs(QQmlComponent &component) { return firstFrameInWindowMs(window, component, properties); }

    /** Shows the window and waits for its first frame. */
    bool show()
    {
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.show();
        return swapped.wait(10000);
    }
};

void settingsSheetFirstFrame(benchmark::State &state)
{
    SheetWindow scene;
    if (!scene.show()) {
        state.SkipWithError("the window did not show");
        return;
    }
    // Once each untimed: the first opening loads the types and fonts the program loads once.
    scene.firstFrameMs(scene.settings);
    scene.firstFrameMs(scene.empty);
    const auto medians = interleavedMedians(
        state, [&] { return scene.firstFrameMs(scene.settings); }, [&] { return scene.firstFrameMs(scene.empty); });
    reportPair(state, medians, "settings_ms", "empty_ms", "a sheet did not show");
}
BENCHMARK(settingsSheetFirstFrame)->Name("settings_sheet_first_frame")->Iterations(20)->Unit(benchmark::kMillisecond);

/**
 * Milliseconds from moving @p item (made ahead, waiting unseen in @p window at the window's size)
 * into the window's content to the window's next frame. The item is taken out again and the
 * window draws once without it, both untimed. Negative on a failure.
 */
[[gnu::noinline]] double preparedFirstFrameMs(QQuickWindow &window, QQuickItem &item)
{
    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    const auto drawNow = [&window, &swapped] {
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window, &request);
        return swapped.count() > 0 || swapped.wait(10000);
    };
    QElapsedTimer timer;
    timer.start();
    item.setParentItem(window.contentItem());
    if (!drawNow())
        return -1;
    const double ms = timer.nsecsElapsed() / 1e6;
    item.setParentItem(nullptr);
    swapped.clear();
    if (!drawNow())
        return -1;
    QCoreApplication::processEvents();
    return ms;
}

/**
 * The settings sheet as the home screen opens it: made ahead (the program makes it between frames
 * once home's first frame is up, and a new one after each closing) and kept in the window at the
 * sheet's size, drawn at no opacity and taking no input, so that the window's next frame makes its
 * scene-graph nodes and the opening only paints it. Here it is made untimed before each opening, in
 * such an item of the window, followed by one untimed frame (home's next frame); the timed part is
 * moving it into the window's content and drawing. The reference is the container with an empty
 * page made at the opening, as in `settings_sheet_first_frame`, which keeps the figure of a
 * settings sheet made at the opening.
 */
void settingsSheetFirstFramePreparedAhead(benchmark::State &state)
{
    SheetWindow scene;
    if (!scene.show()) {
        state.SkipWithError("the window did not show");
        return;
    }
    QQuickItem waiting(scene.window.contentItem());
    waiting.setOpacity(0);
    waiting.setEnabled(false);
    const auto prepared = [&]() -> double {
        std::unique_ptr<QObject> object(scene.settings.beginCreate(scene.engine.rootContext()));
        auto *item = qobject_cast<QQuickItem *>(object.get());
        if (!item) {
            if (object)
                scene.settings.completeCreate();
            return -1;
        }
        scene.settings.setInitialProperties(item, scene.properties);
        item->setParentItem(&waiting);
        item->setSize(scene.window.contentItem()->size());
        scene.settings.completeCreate();
        QCoreApplication::processEvents();
        // The window's next frame while the sheet waits.
        QSignalSpy waited(&scene.window, &QQuickWindow::frameSwapped);
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&scene.window, &request);
        if (waited.count() == 0 && !waited.wait(10000))
            return -1;
        QCoreApplication::processEvents();
        const double ms = preparedFirstFrameMs(scene.window, *item);
        object.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return ms;
    };
    // Once each untimed: the first opening loads the types and fonts the program loads once.
    prepared();
    scene.firstFrameMs(scene.empty);
    const auto medians = interleavedMedians(state, prepared, [&] { return scene.firstFrameMs(scene.empty); });
    reportPair(state, medians, "settings_ms", "empty_ms", "a sheet did not show");
}
BENCHMARK(settingsSheetFirstFramePreparedAhead)
    ->Name("settings_sheet_first_frame_prepared_ahead")
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

} // namespace

#endif
