// The city manager with 500 saved places (real city names from the offline database) in a real
// store: the search keystroke beside a plain case-insensitive scan, and the screen's first frame
// with its rows beside a bare ListView of the same 500 two-line texts.
#include "location/CacheLocationImpl.h"
#include "location/LocationProvider.h"
#include "platform/GeonamesCities.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"
#include "settings/CityManagerModel.h"
#include "settings/PlaceTemperature.h"
#include "storage/LocationDatabase.h"
#include "theme/Theme.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Cirranel_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_ThemesPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_DataPlugin)
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)

namespace {

constexpr int placeCount = 500;

/** The store of the benchmark's group directory, filled once with 500 places. */
const QList<Location> &savedPlaces()
{
    static const QList<Location> places = [] {
        auto store = LocationDatabase::create();
        store->execute(QStringLiteral("DELETE FROM location WHERE id > 0;"));
        const QList<GeonamesCities::City> cities = GeonamesCities::allCities();
        for (int i = 0; i < placeCount && i < cities.size(); ++i) {
            const auto &city = cities.at(i * (cities.size() / placeCount));
            Location place;
            place.latitude = city.latitude;
            place.longitude = city.longitude;
            place.title = city.name;
            place.subtitle = city.state.isEmpty() ? city.country : city.state + QStringLiteral(", ") + city.country;
            store->insertLocation(place);
        }
        return store->allLocations().mid(1);
    }();
    return places;
}

std::unique_ptr<LocationProvider> makeProvider()
{
    LocationProvider::Services services;
    services.locationCache = std::make_unique<CacheLocationImpl>();
    return std::make_unique<LocationProvider>(std::move(services));
}

void BM_CityManagerSearchKeystroke(benchmark::State &state)
{
    savedPlaces();
    auto provider = makeProvider();
    CityManagerModel model;
    model.setLocationProvider(provider.get());
    model.loadSavedPlaces();
    for (auto _ : state)
        benchmark::DoNotOptimize(model.matchingSavedPlaces(QStringLiteral("san")));
    state.counters["places"] = double(model.savedLocations()->count());
}
BENCHMARK(BM_CityManagerSearchKeystroke);

void BM_PlainCaseInsensitiveScan(benchmark::State &state)
{
    const QList<Location> places = savedPlaces();
    for (auto _ : state) {
        QList<Location> found;
        const QString needle = QStringLiteral("  san ").trimmed();
        for (const Location &place : places) {
            if (place.titleText().contains(needle, Qt::CaseInsensitive)
                || place.subtitleText().contains(needle, Qt::CaseInsensitive))
                found.append(place);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PlainCaseInsensitiveScan);

/** Milliseconds from creating @p qml's window to its first frame on screen. */
double firstFrameMs(QQmlEngine &engine, const QByteArray &qml, const QVariantMap &properties)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/bench/View.qml")));
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    auto *window = qobject_cast<QQuickWindow *>(object.get());
    if (!window)
        return -1;
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->show();
    if (!swapped.wait(10000))
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

void BM_CityManagerFirstFrame(benchmark::State &state)
{
    savedPlaces();
    PlaceTemperature::setFetcher([](double, double, QString) -> QCoro::Task<std::optional<QString>> {
        co_return QStringLiteral("12°");
    });
    SettingsPreferencesImpl preferences(nullptr);
    UserDefaults standard{QString()};
    Theme theme(QStringLiteral("Themes/Light"), &preferences, &standard);
    auto provider = makeProvider();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const QByteArray qml = R"(import QtQuick
import Cirranel.Core
import Cirranel.Settings
Window {
    id: win
    required property Theme theme
    required property LocationProvider places
    width: 390; height: 844
    CityManagerView { anchors.fill: parent; theme: win.theme; locationProvider: win.places }
})";
    for (auto _ : state) {
        const double ms = firstFrameMs(engine, qml, {{QStringLiteral("theme"), QVariant::fromValue(&theme)},
                                                     {QStringLiteral("places"), QVariant::fromValue(provider.get())}});
        state.SetIterationTime(ms / 1000);
    }
    PlaceTemperature::setFetcher({});
}
BENCHMARK(BM_CityManagerFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareListViewFirstFrame(benchmark::State &state)
{
    QStringList titles;
    QStringList subtitles;
    for (const Location &place : savedPlaces()) {
        titles.append(place.titleText());
        subtitles.append(place.subtitleText());
    }
    QQmlEngine engine;
    const QByteArray qml = R"(import QtQuick
Window {
    id: win
    required property var titles
    required property var subtitles
    width: 390; height: 844
    ListView {
        anchors.fill: parent
        model: win.titles.length
        delegate: Column {
            required property int index
            padding: 5
            Text { text: win.titles[index]; font.pixelSize: 16 }
            Text { text: win.subtitles[index]; font.pixelSize: 14; color: "gray" }
        }
    }
})";
    for (auto _ : state) {
        const double ms = firstFrameMs(engine, qml, {{QStringLiteral("titles"), titles}, {QStringLiteral("subtitles"), subtitles}});
        state.SetIterationTime(ms / 1000);
    }
}
BENCHMARK(BM_BareListViewFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
