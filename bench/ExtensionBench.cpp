// The extension program as a caller meets it: its cold answer beside a bare program that only
// reads the store, and a place search through the running program beside the same search in
// process. Each pair runs interleaved, 30 rounds, and reports the medians and their ratio.
#ifdef CIRRANEL_EXTENSION_PATH
#include "location/GeocodingRepositoryImpl.h"
#include "storage/LocationDatabase.h"

#include <benchmark/benchmark.h>

#include <QCoroTask>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <vector>

namespace {

constexpr int rounds = 30;
// Applies to each single wait, so a program that keeps sending partial output can take longer in
// total.
constexpr int timeoutMs = 30000;

// The newline sits in an ordinary literal because inside the raw string it would be a backslash
// and an n. It ends the request, as one line carries one request.
const QByteArray optionsLine = R"({"id":1,"intent":"SelectLocationIntent","method":"provideLocationOptions"})"
                               "\n";
const QByteArray berlinLine =
    R"({"id":2,"intent":"SelectLocationIntent","method":"provideLocationOptions","searchTerm":"Berlin"})"
    "\n";

// Sorts its own copy, so the caller's samples keep their order. With 30 samples it averages those
// at indexes 14 and 15; with an odd count it takes the middle one. The list must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Places 1 … count after the device row, so every cold answer reads the same store.
bool fillStore(int count)
{
    auto store = LocationDatabase::create();
    if (!store)
        return false;
    // The device row counts too, so a count of 50 stops at 51 rows, and a store already filled
    // gets nothing more. With only the device row present the size is 1, which makes the first new
    // row "Place 1" at latitude 40.1.
    while (store->allLocations().size() < count + 1) {
        Location place;
        place.latitude = 40 + store->allLocations().size() * 0.1;
        place.longitude = 10;
        place.title = QStringLiteral("Place %1").arg(store->allLocations().size());
        place.subtitle = QStringLiteral("Region, Country");
        store->insertLocation(place);
    }
    return true;
}

// Milliseconds from the start of `program` to its first output line; -1 when none came.
double timeToFirstLine(const QString &program, const QByteArray &input)
{
    QProcess process;
    QElapsedTimer timer;
    // Started before the process, so launching and dynamic loading are part of the figure.
    timer.start();
    process.start(program, {});
    if (!process.waitForStarted(timeoutMs))
        return -1;
    process.write(input);
    // Tells the program that no more requests follow, once the pending input is written.
    process.closeWriteChannel();
    // Output may arrive in pieces, so waiting goes on until a whole line is buffered.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(timeoutMs))
            return -1;
    }
    // Read before the wait for the exit, so shutdown is not counted. That wait keeps the ending
    // program from competing with the next one measured.
    const double ms = timer.nsecsElapsed() / 1e6;
    process.waitForFinished(timeoutMs);
    return ms;
}

void extensionColdAnswer(benchmark::State &state)
{
    if (!fillStore(50)) {
        state.SkipWithError("the saved places did not open");
        return;
    }
    const QString extension = QStringLiteral(CIRRANEL_EXTENSION_PATH);
    const QString bare = QStringLiteral(CIRRANEL_BARE_READER_PATH);
    timeToFirstLine(extension, optionsLine); // page cache and dynamic loader warm for both
    timeToFirstLine(bare, {});
    // Runs once, since the rounds are inside; the results are the counters, while the library's
    // own time covers all the rounds together.
    for (auto _ : state) {
        std::vector<double> extensionMs;
        std::vector<double> bareMs;
        for (int i = 0; i < rounds; ++i) {
            extensionMs.push_back(timeToFirstLine(extension, optionsLine));
            bareMs.push_back(timeToFirstLine(bare, {}));
        }
        // A failed run is -1 and would sort as the fastest sample, so a single one discards the
        // whole result.
        if (*std::min_element(extensionMs.begin(), extensionMs.end()) < 0
            || *std::min_element(bareMs.begin(), bareMs.end()) < 0) {
            state.SkipWithError("a program gave no answer");
            return;
        }
        state.counters["extension_ms"] = median(extensionMs);
        state.counters["bare_ms"] = median(bareMs);
        // The ratio of the two medians, not the median of the ratios of each round.
        state.counters["ratio"] = median(extensionMs) / median(bareMs);
    }
}
BENCHMARK(extensionColdAnswer)->Name("extension_cold_options_vs_bare_reader")->Iterations(1)->Unit(benchmark::kMillisecond);

// Unlike the cold answer, one process serves all the rounds here, so its start is paid before any
// timing.
void extensionSearch(benchmark::State &state)
{
    QProcess extension;
    extension.start(QStringLiteral(CIRRANEL_EXTENSION_PATH), {});
    if (!extension.waitForStarted(timeoutMs)) {
        state.SkipWithError("the extension did not start");
        return;
    }
    // One request, one answer line. The clock stops when the line is complete, before it is
    // checked. The line has to be read out each time: left in the buffer, it would satisfy the
    // next call's `canReadLine` at once. An answer without the quoted name counts as a failure,
    // like a timeout.
    const auto ask = [&extension]() -> double {
        QElapsedTimer timer;
        timer.start();
        extension.write(berlinLine);
        while (!extension.canReadLine()) {
            if (!extension.waitForReadyRead(timeoutMs))
                return -1;
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        const QByteArray answer = extension.readLine();
        return answer.contains("\"Berlin\"") ? ms : -1;
    };
    GeocodingRepositoryImpl geocoder;
    const auto inProcess = [&geocoder]() -> double {
        QElapsedTimer timer;
        timer.start();
        auto task = geocoder.geocodeAddress(QStringLiteral("Berlin"));
        // Blocks until the coroutine has finished, so the time covers the complete search.
        const QList<Address> addresses = QCoro::waitFor(std::move(task));
        const double ms = timer.nsecsElapsed() / 1e6;
        return addresses.isEmpty() ? -1 : ms;
    };
    ask(); // both geocoders warm
    inProcess();
    for (auto _ : state) {
        std::vector<double> remote;
        std::vector<double> local;
        for (int i = 0; i < rounds; ++i) {
            remote.push_back(ask());
            local.push_back(inProcess());
        }
        if (*std::min_element(remote.begin(), remote.end()) < 0 || *std::min_element(local.begin(), local.end()) < 0) {
            state.SkipWithError("a search found nothing");
            // Leaves only the loop, so the extension is still closed down below.
            break;
        }
        state.counters["extension_ms"] = median(remote);
        state.counters["in_process_ms"] = median(local);
        state.counters["ratio"] = median(remote) / median(local);
    }
    // The end of input comes first, then time to exit; a QProcess destroyed while its program runs
    // would kill it.
    extension.closeWriteChannel();
    extension.waitForFinished(timeoutMs);
}
BENCHMARK(extensionSearch)->Name("extension_search_vs_in_process")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
#endif
