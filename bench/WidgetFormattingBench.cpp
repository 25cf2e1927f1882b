// The widget texts of a whole forecast (now, 15 days, 168 hours) beside decoding that forecast
// from the JSON the cache keeps. Interleaved, 30 rounds; medians and their ratio.
#include "companions/WidgetViewModel.h"
#include "preferences/SettingsPreferencesImpl.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int rounds = 30;
constexpr int repeats = 20; // per timed sample, so one sample is well above the clock's grain
// In milliseconds, like hour below. A fixed start gives the same forecast, and so the same JSON,
// on every run.
constexpr qint64 start = 1'767'168'000'000;
constexpr qint64 hour = 3'600'000;

QByteArray forecastText()
{
    Forecast f;
    f.timezone = u"Europe/Berlin"_s;
    f.currently = {start, 3.41, 0.81, 1021.5, 7.24, 0.4, 0.1, 0, 5.62, 2.13, 9.8, 1,
                   u"Partly cloudy"_s, WeatherCondition::partly_cloudy_day};
    for (int h = 0; h < 168; ++h) {
        // One sine wave per 24 hours: h = 6 gives 1 and h = 18 gives -1, so the values built from
        // it vary over the day.
        const double phase = std::sin(h * M_PI / 12);
        // fmod wraps the angle below 360 (h = 21: 367.5 becomes 7.5), and max cuts the negative
        // half of the wave to 0 before the narrowing to qint8.
        f.hourly.append({start + h * hour, 0.6 + 0.2 * phase, 1015 + 4.3 * phase, 6 + 3.7 * std::fabs(phase),
                         std::fmod(h * 17.5, 360), 0.05 * (h % 9), 0.1 * (h % 5), 4 + 6.15 * phase,
                         qint8(std::max(0.0, 5 * phase)), u"Partly cloudy in the afternoon"_s,
                         WeatherCondition::cloudy});
    }
    for (int d = 0; d < 15; ++d) {
        f.daily.append({start + d * 24 * hour, 0.71, 1018.2 + d, 0.35, 9.4, 24.75, 0.3, 1.25,
                        start + d * 24 * hour + 7 * hour, start + d * 24 * hour + 17 * hour, -1.5 + d * 0.3,
                        7.25 + d * 0.2, 2, u"Light rain until evening"_s, WeatherCondition::rain});
    }
    return f.toJson();
}

// Takes a copy, so sorting leaves the caller's samples in order. Needs at least one value. An even
// count averages the two middle ones (30 samples: indices 14 and 15); for an odd count both
// indices are the same.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return (values[(values.size() - 1) / 2] + values[values.size() / 2]) / 2;
}

void widgetTexts(benchmark::State &state)
{
    const QByteArray text = forecastText();
    const Expected<Forecast> forecast = Forecast::fromJson(text);
    // The model is later asked for hours 0 to 167, so a forecast that decodes with fewer must not
    // be timed.
    if (!forecast || forecast->hourly.size() != 168) {
        state.SkipWithError("the forecast did not decode");
        return;
    }
    SettingsPreferencesImpl *prefs = SettingsPreferencesImpl::shared();
    prefs->set("mph", u"speedUnit"_s);
    prefs->set("inHg", u"pressureUnit"_s);
    const WidgetViewModel model(prefs, forecast.value(), AQI{}, Location{});

    for (auto _ : state) {
        std::vector<double> formatUs;
        std::vector<double> decodeUs;
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < repeats; ++i) {
                auto now = model.currently(true);
                auto days = model.daily(true, 0, 14);
                auto hours = model.hourly(true, 0, 167);
                benchmark::DoNotOptimize(now);
                benchmark::DoNotOptimize(days);
                benchmark::DoNotOptimize(hours);
            }
            // Nanoseconds to microseconds per pass: 2,000,000 ns over 20 repeats is 100.
            formatUs.push_back(timer.nsecsElapsed() / 1e3 / repeats);
            timer.restart();
            for (int i = 0; i < repeats; ++i) {
                // Each decoded forecast is destroyed inside the loop, so freeing it counts towards
                // the decode time, as freeing the texts does above.
                Expected<Forecast> decoded = Forecast::fromJson(text);
                benchmark::DoNotOptimize(decoded);
            }
            decodeUs.push_back(timer.nsecsElapsed() / 1e3 / repeats);
        }
        state.counters["format_us"] = median(formatUs);
        state.counters["decode_us"] = median(decodeUs);
        // A ratio of the two medians, not a median of per-round ratios; below 1, formatting is the
        // cheaper.
        state.counters["ratio"] = median(formatUs) / median(decodeUs);
    }
}
// One iteration already holds all the rounds, so the benchmark's own time covers 600 passes of
// each kind; the counters hold the time per pass.
BENCHMARK(widgetTexts)->Name("widget_texts_vs_forecast_decode")->Iterations(1)->Unit(benchmark::kMicrosecond);

} // namespace
