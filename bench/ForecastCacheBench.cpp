// The home refresh's data path on a cache hit: the forecast cache lookup plus decoding the stored
// text, beside the floor of parsing the same text alone.
#include "data/Forecast.h"
#include "storage/WeatherDatabase.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The stored row and both cache lookups share this position, so they have to change together.
constexpr double latitude = 45.4642;
constexpr double longitude = 9.19;
constexpr qint64 start = 1'767'168'000'000;
// 3,600 seconds of 1,000 ms: the times in the forecast are in milliseconds.
constexpr qint64 hour = 3'600'000;

// A week of hours, fifteen days and three alerts with values of the service's precision.
const QByteArray &forecastText()
{
    // Built on the first call and then shared by reference, so the benchmarks that take it work on
    // identical bytes and pay nothing for building it inside their loops.
    static const QByteArray text = [] {
        const WeatherCondition icons[] = {WeatherCondition::clear_day, WeatherCondition::partly_cloudy_day,
                                          WeatherCondition::cloudy, WeatherCondition::rain,
                                          WeatherCondition::clear_night, WeatherCondition::fog};
        Forecast f;
        f.timezone = u"Europe/Rome"_s;
        f.currently = {start, 3.41, 0.81, 1021.5, 7.24, 0.4, 0.1, 0, 5.62, 2.13, 9.8, 1,
                       u"Partly cloudy"_s, WeatherCondition::partly_cloudy_day};
        for (int h = 0; h < 168; ++h) {
            // One full wave every 24 hours: 1 at hour 6, -1 at hour 18. The values derived from it
            // vary from hour to hour, so their numbers differ in digits and length.
            const double phase = std::sin(h * M_PI / 12);
            // The cast cuts off the fraction and the max keeps the negative half of the wave at 0:
            // at hour 2 the phase is 0.5, so 2.5 becomes 2. The fmod wraps at 360: hour 21 gives
            // 367.5, stored as 7.5.
            f.hourly.append({start + h * hour, 0.6 + 0.2 * phase, 1015 + 4.3 * phase,
                             6 + 3.7 * std::fabs(phase), std::fmod(h * 17.5, 360), 0.05 * (h % 9),
                             0.1 * (h % 5), 4 + 6.15 * phase, qint8(std::max(0.0, 5 * phase)),
                             u"Partly cloudy in the afternoon"_s, icons[h % 6]});
        }
        for (int d = 0; d < 15; ++d) {
            // Each day starts 24 hours after the one before, and its two inner times lie 7 and 17
            // hours into it.
            f.daily.append({start + d * 24 * hour, 0.71, 1018.2 + d, 0.35, 9.4, 24.75, 0.3, 1.25,
                            start + d * 24 * hour + 7 * hour, start + d * 24 * hour + 17 * hour,
                            -1.5 + d * 0.3, 7.25 + d * 0.2, 2, u"Light rain until evening"_s,
                            icons[d % 6]});
        }
        for (int a = 0; a < 3; ++a) {
            // The alerts overlap: each lasts 12 hours and starts an hour after the previous one,
            // so the last runs from hour 2 to hour 14.
            f.alert.append({start + a * hour, start + (a + 12) * hour, u"Dense fog warning"_s,
                            u"Visibility below 100 m is expected on the plain between midnight and "
                            "late morning. Drive slowly and keep your distance."_s,
                            u"https://alerts.example/warnings/%1"_s.arg(a), u"Warning"_s});
        }
        return f.toJson();
    }();
    return text;
}

// Builds the JSON document but no `Forecast`, which makes it the part of `decode` that no change
// to the decoding can remove.
void parseOnly(benchmark::State &state)
{
    const QByteArray &text = forecastText();
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(text);
        benchmark::DoNotOptimize(document);
    }
    // Reports throughput over the same text as `decode`, so the two rates compare directly.
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(parseOnly)->Name("forecast_parse_only");

void decode(benchmark::State &state)
{
    const QByteArray &text = forecastText();
    for (auto _ : state) {
        Expected<Forecast> forecast = Forecast::fromJson(text);
        // The hour count also catches a decode that succeeds but loses entries.
        if (!forecast || forecast->hourly.size() != 168)
            state.SkipWithError("the forecast did not decode");
        benchmark::DoNotOptimize(forecast);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(decode)->Name("forecast_decode");

// Averages the two middle samples: indexes 14 and 15 for 30 of them. For an odd count both indexes
// are the same, 2 and 2 for five samples, which gives the middle value itself. At least one sample
// is needed, as the size is unsigned and 0 - 1 would wrap.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return (values[(values.size() - 1) / 2] + values[values.size() / 2]) / 2;
}

// Decoding and the bare parse interleaved, 30 rounds of 20 calls each; medians and their ratio.
void decodeVersusParse(benchmark::State &state)
{
    constexpr int rounds = 30;
    constexpr int repeats = 20;
    const QByteArray &text = forecastText();
    // Times 20 calls at once, so that reading the clock weighs little, and returns microseconds
    // per call: 4,000,000 ns become 4,000 µs, then 200 µs a call.
    const auto timed = [](auto call) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < repeats; ++i)
            call();
        return double(timer.nsecsElapsed()) / 1e3 / repeats;
    };
    for (auto _ : state) {
        std::vector<double> parseUs, decodeUs;
        // The two kinds of call take turns, so a change in the machine's load during the run
        // reaches both sets of samples.
        for (int r = 0; r < rounds; ++r) {
            parseUs.push_back(timed([&] {
                QJsonDocument document = QJsonDocument::fromJson(text);
                benchmark::DoNotOptimize(document);
            }));
            decodeUs.push_back(timed([&] {
                Expected<Forecast> forecast = Forecast::fromJson(text);
                benchmark::DoNotOptimize(forecast);
            }));
        }
        // Checked once after the rounds, because the timed calls drop their results and a failing
        // decode would otherwise pass as a fast one.
        if (!Forecast::fromJson(text))
            state.SkipWithError("the forecast did not decode");
        state.counters["parse_us"] = median(parseUs);
        state.counters["decode_us"] = median(decodeUs);
        state.counters["decode_ratio"] = median(decodeUs) / median(parseUs);
    }
}
// A single iteration already holds 30 × 20 calls of each kind, so the figures to read are the
// counters, not the library's time for the whole.
BENCHMARK(decodeVersusParse)
    ->Name("forecast_decode_vs_parse")
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);

// A cache holding one fresh row with the forecast text.
std::unique_ptr<WeatherDatabase> filledCache()
{
    std::unique_ptr<WeatherDatabase> database = WeatherDatabase::create();
    if (!database)
        return nullptr;
    // Clearing comes before the insert, so it acts on rows left by earlier runs and not on the new
    // one.
    database->deleteExpired(database->nowMs(), -1);
    ContentValues values;
    values.putValue(u"latitude"_s, latitude);
    values.putValue(u"longitude"_s, longitude);
    // Language, provider, unit and position must equal the arguments of `cachedWeather` in the two
    // benchmarks below.
    values.putValue(u"lang"_s, u"en"_s);
    values.putValue(u"provider"_s, u"vc"_s);
    values.putValue(u"unit"_s, u"ca"_s);
    // Stamped with the database's own clock, the one also used for the clearing above.
    values.putValue(u"time"_s, database->nowMs());
    // The text is stored as a QString, so a hit has to turn it back into UTF-8 before decoding.
    values.putValue(u"data"_s, QString::fromUtf8(forecastText()));
    database->insert(u"weather"_s, values);
    return database;
}

// The lookup without decoding; the gap between this and `cacheHit` is the cost of the UTF-8
// conversion and the decode.
void cacheLookup(benchmark::State &state)
{
    // Opened and filled ahead of the loop, so neither is timed.
    const std::unique_ptr<WeatherDatabase> database = filledCache();
    if (!database) {
        state.SkipWithError("the forecast cache did not open");
        return;
    }
    for (auto _ : state) {
        std::optional<QString> text =
            database->cachedWeather(u"en"_s, u"vc"_s, u"ca"_s, 1'800'000, latitude, longitude);
        if (!text)
            state.SkipWithError("no cached forecast");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(cacheLookup)->Name("forecast_cache_lookup_only");

void cacheHit(benchmark::State &state)
{
    const std::unique_ptr<WeatherDatabase> database = filledCache();
    if (!database) {
        state.SkipWithError("the forecast cache did not open");
        return;
    }
    for (auto _ : state) {
        const std::optional<QString> text =
            database->cachedWeather(u"en"_s, u"vc"_s, u"ca"_s, 1'800'000, latitude, longitude);
        // A missing row becomes an error value, so a failed lookup and a failed decode both end in
        // the one check below.
        Expected<Forecast> forecast =
            text ? Forecast::fromJson(text->toUtf8()) : Expected<Forecast>(DataError{});
        // The text holds 15 days, so any other number means the stored forecast did not come back
        // whole.
        if (!forecast || forecast->daily.size() != 15)
            state.SkipWithError("no cached forecast");
        benchmark::DoNotOptimize(forecast);
    }
}
BENCHMARK(cacheHit)->Name("forecast_cache_hit_and_decode");

} // namespace
