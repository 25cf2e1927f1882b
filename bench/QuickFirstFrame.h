#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QVariantMap>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Shared by the view benchmarks that time a window's first frame.
namespace QuickFirstFrame {

/** Milliseconds from creating @p qml's window to its first frame on screen; negative on a failure. */
inline double firstFrameMs(QQmlEngine &engine, const QByteArray &qml, const QVariantMap &properties)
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
    const double ms = timer.nsecsElapsed() / 1e6;
    // What the window leaves to be deleted later is its own cost: done here, untimed, it does not
    // land in the event loop of the next window measured (which may be the other side of a pair).
    object.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return ms;
}

/**
 * Milliseconds from creating an item of @p component in @p window (shown, settled), filling it, to
 * the window's next frame: a screen opening in a running program, without the cost of a new
 * window. The item is deleted afterwards and the window draws once without it, both untimed, so
 * the next item measured pays for neither. Negative on a failure.
 */
inline double firstFrameInWindowMs(QQuickWindow &window, QQmlComponent &component, const QVariantMap &properties)
{
    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QObject> object(component.beginCreate(component.engine()->rootContext()));
    auto *item = qobject_cast<QQuickItem *>(object.get());
    if (!item) {
        if (object)
            component.completeCreate();
        return -1;
    }
    component.setInitialProperties(item, properties);
    item->setParentItem(window.contentItem());
    item->setSize(window.contentItem()->size());
    component.completeCreate();
    // The frame is drawn now: a window asking for an update waits for the platform's next
    // update slot (5 ms after the request on this platform), whatever it has to draw.
    const auto drawNow = [&window, &swapped] {
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window, &request);
        return swapped.count() > 0 || swapped.wait(10000);
    };
    if (!drawNow())
        return -1;
    const double ms = timer.nsecsElapsed() / 1e6;
    object.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    swapped.clear();
    if (!drawNow())
        return -1;
    QCoreApplication::processEvents();
    return ms;
}

/** The upper median of @p values (0 for none). */
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/** What an interleaved run gives: each side's median and the median of the per-pair ratios. */
struct PairMedians
{
    double first = 0;
    double second = 0;
    /** The median of first/second over the pairs timed one right after the other. */
    double ratio = 0;
};

/**
 * Times @p a and @p b once each per benchmark iteration, alternating which goes first, so that
 * neither side always runs on the other's leftovers. Their medians and the median of the
 * iterations' ratios (a sub-millisecond side moves with the machine's load from one moment to the
 * next, and a ratio taken within one pair cancels most of that), or none if any run failed (a
 * negative time).
 */
template<typename A, typename B>
std::optional<PairMedians> interleavedMedians(benchmark::State &state, A a, B b)
{
    std::vector<double> aMs;
    std::vector<double> bMs;
    bool aFirst = true;
    for (auto _ : state) {
        if (aFirst)
            aMs.push_back(a());
        bMs.push_back(b());
        if (!aFirst)
            aMs.push_back(a());
        aFirst = !aFirst;
    }
    const auto failed = [](double ms) { return ms < 0; };
    if (std::any_of(aMs.begin(), aMs.end(), failed) || std::any_of(bMs.begin(), bMs.end(), failed))
        return std::nullopt;
    std::vector<double> ratios;
    for (size_t i = 0; i < aMs.size() && i < bMs.size(); ++i)
        ratios.push_back(bMs[i] > 0 ? aMs[i] / bMs[i] : 0);
    return PairMedians{median(aMs), median(bMs), median(ratios)};
}

/** "backend=<scene-graph backend>" for a benchmark's label. */
inline std::string backendLabel()
{
    const QString backend = QQuickWindow::sceneGraphBackend();
    return (QStringLiteral("backend=") + (backend.isEmpty() ? QStringLiteral("default") : backend)).toStdString();
}

/**
 * Reports an interleaved pair: the two medians under @p first and @p second, "ratio" (the median
 * of the per-pair ratios), "ratio_of_medians" (first's median over second's) and the backend
 * label; or @p failure as the run's error when a side did not draw.
 */
inline void reportPair(benchmark::State &state, const std::optional<PairMedians> &medians, const char *first,
                       const char *second, const char *failure)
{
    if (!medians) {
        state.SkipWithError(failure);
        return;
    }
    state.counters[first] = medians->first;
    state.counters[second] = medians->second;
    state.counters["ratio"] = medians->ratio;
    state.counters["ratio_of_medians"] = medians->second > 0 ? medians->first / medians->second : 0;
    state.SetLabel(backendLabel());
}

} // namespace QuickFirstFrame
