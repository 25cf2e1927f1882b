// The extension program through its standard input and output: one answer line for every
// request line, in order, for good requests and for every kind of bad one.
#include "ExtensionProcess.h"

#include "TempGroupDir.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// One request and the answer it must get. `line` has no line end; the test adds it.
struct LineRow
{
    const char *name;
    QByteArray line;
    QJsonValue id;         // expected id of the answer
    const char *expected;  // "locations", "success", "needsValue" or an error code
};

// `fields` is pasted in as raw JSON, so a caller can leave out a key or give it a wrong type.
QByteArray request(const QByteArray &fields)
{
    return "{\"intent\":\"SelectLocationIntent\"," + fields + '}';
}

QByteArray resolve(int id, const QByteArray &location)
{
    return request("\"id\":" + QByteArray::number(id) + ",\"method\":\"resolveLocation\",\"location\":" + location);
}

// Takes the closing brace off, fills up with blanks inside the object and puts the brace back, so
// the line stays valid JSON and is exactly `size` bytes long. `size` must not be smaller than the
// unpadded request, or the fill count would be negative.
QByteArray paddedTo(qsizetype size)
{
    QByteArray line = optionsRequest(40);
    line.chop(1);
    line += QByteArray(size - line.size() - 1, ' ');
    line += '}';
    return line;
}

// Reduces an answer to the one word a row expects. An error code wins over everything else, and an
// answer with none of the known keys gives "(nothing)", which matches no row.
QString kindOf(const QJsonObject &answer)
{
    if (answer.contains(QLatin1String("error")))
        return answer.value(QLatin1String("error")).toObject().value(QLatin1String("code")).toString();
    if (answer.value(QLatin1String("locations")).isArray())
        return QStringLiteral("locations");
    return answer.value(QLatin1String("resolution")).toString(QStringLiteral("(nothing)"));
}

// Neither directory is created here, so the program starts without a store and without a
// configuration. The user switch stays off.
ExtensionPlace freshPlace(const TempGroupDir &group)
{
    return {group.filePath(QStringLiteral("group")), group.filePath(QStringLiteral("config"))};
}

} // namespace

// All rows go through a single run, so each bad line also tests that the lines after it are still
// answered correctly.
TEST(ExtensionProtocol, OneOrderedAnswerForEveryLine)
{
    TempGroupDir group;
    const QByteArray longTerm(10000, 'a');
    const QByteArray rows_long_line = "{\"id\":50,\"x\":\"" + QByteArray(200 * 1024, 'x') + "\"}";
    // An id comes back as it was sent, as a number or a text; it is null where the line could not
    // be read as an object or the id is missing or unusable. 1e300 is a valid double and fails the
    // range check with its id intact, while 1e999 fits no double and spoils the whole line. A line
    // may hold 65,536 bytes without its line end; 65,537 are too many. Some answers are picked by
    // index below, so new rows belong after the first nine and before the last.
    const LineRow rows[] = {
        {"saved places", optionsRequest(1), 1, "locations"},
        {"null term is no term", optionsRequest(2, "null"), 2, "locations"},
        {"empty term is a search", optionsRequest(3, "\"\""), 3, "locations"},
        {"10 000-character term", optionsRequest(4, '"' + longTerm + '"'), 4, "locations"},
        {"non-Latin term", optionsRequest(5, "\"東京\""), 5, "locations"},
        {"text id", request("\"id\":\"a-7\",\"method\":\"provideLocationOptions\""), "a-7", "locations"},
        {"no id", request("\"method\":\"provideLocationOptions\""), QJsonValue::Null, "locations"},
        {"resolve", resolve(6, R"({"latitude":52.5,"longitude":13.4,"name":"Berlin"})"), 6, "success"},
        {"resolve at the limits", resolve(7, R"({"latitude":-90,"longitude":180})"), 7, "success"},
        {"resolve without a location", request("\"id\":8,\"method\":\"resolveLocation\""), 8, "needsValue"},
        {"resolve with a null location", resolve(9, "null"), 9, "needsValue"},
        {"invalid UTF-8", optionsRequest(10, "\"\xff\xfe\""), QJsonValue::Null, "parse_error"},
        {"not JSON", "hello", QJsonValue::Null, "parse_error"},
        {"cut-off JSON", "{\"id\":11,", QJsonValue::Null, "parse_error"},
        {"JSON array", "[1,2]", QJsonValue::Null, "invalid_request"},
        {"JSON text", "\"x\"", QJsonValue::Null, "parse_error"}, // only objects and arrays are documents
        {"blank line", "", QJsonValue::Null, "parse_error"},
        {"only blanks", "   \t", QJsonValue::Null, "parse_error"},
        {"missing method", request("\"id\":12"), 12, "invalid_request"},
        {"unknown method", request("\"id\":13,\"method\":\"fly\""), 13, "unknown_method"},
        {"missing intent", "{\"id\":14,\"method\":\"resolveLocation\"}", 14, "invalid_request"},
        {"unknown intent", "{\"id\":15,\"intent\":\"OrderPizzaIntent\",\"method\":\"handle\"}", 15, "unknown_intent"},
        {"handle", request("\"id\":16,\"method\":\"handle\""), 16, "unsupported"},
        {"confirm", request("\"id\":17,\"method\":\"confirm\""), 17, "unsupported"},
        {"intent as a number", "{\"id\":18,\"intent\":3,\"method\":\"handle\"}", 18, "invalid_request"},
        {"method as a number", request("\"id\":19,\"method\":5"), 19, "invalid_request"},
        {"id as an object", request("\"id\":{},\"method\":\"resolveLocation\""), QJsonValue::Null, "invalid_request"},
        {"term as a number", optionsRequest(20, "42"), 20, "invalid_params"},
        {"term as a list", optionsRequest(21, "[\"Berlin\"]"), 21, "invalid_params"},
        {"location as a text", resolve(22, "\"Berlin\""), 22, "invalid_params"},
        {"latitude missing", resolve(23, R"({"longitude":13.4})"), 23, "invalid_params"},
        {"longitude missing", resolve(24, R"({"latitude":52.5})"), 24, "invalid_params"},
        {"latitude as text", resolve(25, R"({"latitude":"52.5","longitude":13.4})"), 25, "invalid_params"},
        {"latitude null", resolve(26, R"({"latitude":null,"longitude":13.4})"), 26, "invalid_params"},
        {"latitude above 90", resolve(27, R"({"latitude":90.0001,"longitude":0})"), 27, "invalid_params"},
        {"longitude below -180", resolve(28, R"({"latitude":0,"longitude":-180.5})"), 28, "invalid_params"},
        {"latitude far out", resolve(29, R"({"latitude":1e300,"longitude":0})"), 29, "invalid_params"},
        {"number beyond a double", resolve(31, R"({"latitude":1e999,"longitude":0})"), QJsonValue::Null, "parse_error"},
        {"name as a number", resolve(30, R"({"latitude":1,"longitude":2,"name":7})"), 30, "invalid_params"},
        {"line of exactly 64 KiB", paddedTo(64 * 1024), 40, "locations"},
        {"line one byte over", paddedTo(64 * 1024 + 1), QJsonValue::Null, "line_too_long"},
        {"line of 200 KiB", rows_long_line, QJsonValue::Null, "line_too_long"},
        {"after a long line", optionsRequest(41), 41, "locations"},
        {"CR LF line end", optionsRequest(42) + '\r', 42, "locations"},
        // The input ends while this search is under way: it is still answered.
        {"last line, a search", optionsRequest(43, "\"Berlin\""), 43, "locations"},
    };

    QByteArray input;
    for (const LineRow &row : rows)
        input += row.line + '\n';
    // The input is closed right after the last row, so the program meets the end of its input with
    // that search still to answer.
    const ExtensionRun run = runExtension(input, freshPlace(group));

    ASSERT_TRUE(run.finishedInTime);
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0) << run.diagnostics.constData();
    // Has to stop the test on a mismatch, since the loop below indexes the answers by row.
    ASSERT_EQ(run.answers.size(), qsizetype(std::size(rows))) << run.diagnostics.constData();
    for (size_t i = 0; i < std::size(rows); ++i) {
        const LineRow &row = rows[i];
        SCOPED_TRACE(row.name);
        const QJsonObject &answer = run.answers[qsizetype(i)];
        // A key that is absent reads as undefined, which does not equal null. The rows that expect
        // null therefore demand that the answer carries an "id" all the same.
        EXPECT_EQ(answer.value(QLatin1String("id")), row.id) << run.lines[qsizetype(i)].constData();
        EXPECT_EQ(kindOf(answer), QString::fromUtf8(row.expected)) << run.lines[qsizetype(i)].constData();
        if (answer.contains(QLatin1String("error"))) {
            EXPECT_FALSE(answer.value(QLatin1String("error")).toObject().value(QLatin1String("message")).toString().isEmpty());
        }
    }

    // What the answers hold.
    const QJsonArray saved = run.answers[0].value(QLatin1String("locations")).toArray();
    ASSERT_EQ(saved.size(), 1);
    // A fresh store offers one placeholder place, so the list of saved places is not empty on a
    // first run.
    EXPECT_EQ(saved[0].toObject(), (QJsonObject{{"latitude", 0}, {"longitude", 0}, {"name", "---"}}));
    EXPECT_EQ(run.answers[7].value(QLatin1String("location")).toObject(),
              (QJsonObject{{"latitude", 52.5}, {"longitude", 13.4}, {"name", "Berlin"}}));
    // A placemark without a name has no "name".
    EXPECT_EQ(run.answers[8].value(QLatin1String("location")).toObject(),
              (QJsonObject{{"latitude", -90}, {"longitude", 180}}));
    const QJsonArray berlin = run.answers.last().value(QLatin1String("locations")).toArray();
    ASSERT_FALSE(berlin.isEmpty());
    EXPECT_EQ(berlin[0].toObject().value(QLatin1String("name")).toString(), QStringLiteral("Berlin"));
    // The tolerance of 0.05 degrees accepts slightly different coordinates for the city but not
    // another place of the same name.
    EXPECT_NEAR(berlin[0].toObject().value(QLatin1String("latitude")).toDouble(), 52.52, 0.05);
}

TEST(ExtensionProtocol, EmptyInputAndALastLineWithoutLineEnd)
{
    TempGroupDir group;
    const ExtensionRun empty = runExtension({}, freshPlace(group));
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_TRUE(empty.lines.isEmpty());

    // The end of the input ends the last line too, so a request without '\n' is answered and not
    // lost.
    const ExtensionRun unterminated = runExtension(optionsRequest(1), freshPlace(group));
    EXPECT_EQ(unterminated.exitCode, 0);
    ASSERT_EQ(unterminated.answers.size(), 1);
    EXPECT_EQ(kindOf(unterminated.answers[0]), QStringLiteral("locations"));
}

TEST(ExtensionProtocol, AClosedInputEndsAtOnce)
{
    TempGroupDir group;
    QProcess process;
    prepareExtension(process, freshPlace(group));
    process.setStandardInputFile(QProcess::nullDevice());
    // Runs after QProcess has set up the child's streams, so the program starts with no descriptor
    // 0 at all, unlike an empty input. Setting it replaces a modifier from prepareExtension();
    // none is lost here, because freshPlace() asks for no user switch.
    process.setChildProcessModifier([] { ::close(STDIN_FILENO); });
    process.start();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());

    // Without an output nothing can be answered.
    QProcess noOutput;
    prepareExtension(noOutput, freshPlace(group));
    // Closes descriptor 1 the same way. The request below then has nowhere to be answered, and the
    // exit code has to say so.
    noOutput.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    noOutput.start();
    ASSERT_TRUE(noOutput.waitForStarted());
    noOutput.write(optionsRequest(1) + '\n');
    noOutput.closeWriteChannel();
    ASSERT_TRUE(noOutput.waitForFinished(30000));
    EXPECT_EQ(noOutput.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(noOutput.exitCode(), 0);
}

// The extension reads the app's authorisation where the app keeps it, never writes it and never
// makes one of its own, also when asked while nothing is decided.
TEST(ExtensionProtocol, LeavesTheAppsAuthorisationAlone)
{
    TempGroupDir group;
    const ExtensionPlace place = freshPlace(group);
    const QString appFile = place.configHome + QStringLiteral("/Cirranel/location-authorization.json");
    // Uses both methods, so neither the list of places nor a resolution may touch the
    // authorisation file.
    const QByteArray input = optionsRequest(1) + '\n' + resolve(2, R"({"latitude":1,"longitude":2})") + '\n';

    ASSERT_EQ(runExtension(input, place).answers.size(), 2);
    EXPECT_FALSE(QFile::exists(appFile));
    // The configuration home may be missing or empty, but nothing may have been made in it. The
    // data and cache directories lie below it as well, so files left there would also be noticed.
    EXPECT_TRUE(QDir(place.configHome).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty()
                || !QDir(place.configHome).exists());

    QDir().mkpath(QFileInfo(appFile).absolutePath());
    {
        // The inner block closes the file, and so writes it out, before the extension runs.
        QFile file(appFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"status":2})");
    }
    ASSERT_EQ(runExtension(input, place).answers.size(), 2);
    QFile file(appFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares the bytes rather than the parsed value, so that rewriting the same status in
    // another layout would also fail.
    EXPECT_EQ(file.readAll(), QByteArray(R"({"status":2})"));
    EXPECT_EQ(QDir(place.configHome).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"Cirranel"});
}

TEST(ExtensionProtocol, AFailedWriteEndsWithANonZeroExit)
{
    TempGroupDir group;
    QProcess process;
    prepareExtension(process, freshPlace(group));
    // On Linux this device opens normally but fails each write for lack of space, so the error
    // appears only when the first answer is written.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start();
    ASSERT_TRUE(process.waitForStarted());
    process.write(optionsRequest(1) + '\n' + optionsRequest(2) + '\n');
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0);
    // The message tells this failure apart from other causes of a non-zero exit.
    EXPECT_TRUE(process.readAllStandardError().contains("writing an answer failed"));
}

TEST(ExtensionProtocol, AReaderThatGoesAwayEndsTheRunWithoutACrash)
{
    TempGroupDir group;
    QProcess process;
    prepareExtension(process, freshPlace(group));
    process.start();
    ASSERT_TRUE(process.waitForStarted());
    process.closeReadChannel(QProcess::StandardOutput);
    QByteArray input;
    // Many requests, so that the program is still busy answering after the test has stopped
    // reading.
    for (int i = 0; i < 2000; ++i)
        input += optionsRequest(i) + '\n';
    process.write(input);
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(30000));
    // QProcess reports a death by signal as CrashExit, so this is the check for a crash. The exit
    // code is left open.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
}
