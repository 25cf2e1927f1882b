// Several threads and a second process write distinct keys of one suite at the same time; every
// value must survive. The second process is this test program itself, run with
// CIRRANEL_PREF_WRITER_FILE set so that only WriterProcess.WritesItsKeys does anything.
#include "preferences/SettingsPreferencesImpl.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int writesPerWriter = 150;
const char readyMarker[] = "suite-writer-ready";

QString keyOf(const QString &prefix, int i)
{
    return prefix + QString::number(i);
}

int countWritten(const SettingsPreferences &preferences, const QString &prefix)
{
    int found = 0;
    for (int i = 0; i < writesPerWriter; ++i)
        found += preferences.int64(keyOf(prefix, i), -1) == i ? 1 : 0;
    return found;
}

TEST(WriterProcess, WritesItsKeys)
{
    const QString file = qEnvironmentVariable("CIRRANEL_PREF_WRITER_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "only runs as the second process of SuiteConcurrency.TwoProcesses";
    SettingsPreferencesImpl preferences(std::make_shared<UserDefaults>(file));
    std::printf("%s\n", readyMarker);
    std::fflush(stdout);
    for (int i = 0; i < writesPerWriter; ++i)
        preferences.set(qint64(i), keyOf(u"child."_qs, i));
}

TEST(SuiteConcurrency, SeveralThreads)
{
    QTemporaryDir dir;
    // Half the threads share one store, the other half another store object on the same file.
    SettingsPreferencesImpl shared(std::make_shared<UserDefaults>(dir.filePath(u"suite.json"_qs)));
    SettingsPreferencesImpl second(std::make_shared<UserDefaults>(dir.filePath(u"suite.json"_qs)));
    constexpr int threadCount = 6;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        SettingsPreferencesImpl &preferences = t % 2 ? second : shared;
        threads.emplace_back([&preferences, t] {
            const QString prefix = u"thread%1."_qs.arg(t);
            for (int i = 0; i < writesPerWriter; ++i) {
                preferences.set(qint64(i), keyOf(prefix, i));
                // Reads run alongside the writes without any lock of their own.
                (void)preferences.int64(keyOf(prefix, 0), -1);
            }
        });
    }
    for (auto &thread : threads)
        thread.join();

    SettingsPreferencesImpl reader(std::make_shared<UserDefaults>(dir.filePath(u"suite.json"_qs)));
    for (int t = 0; t < threadCount; ++t)
        EXPECT_EQ(countWritten(reader, u"thread%1."_qs.arg(t)), writesPerWriter) << "thread " << t;
}

TEST(SuiteConcurrency, TwoProcesses)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"suite.json"_qs);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"CIRRANEL_PREF_WRITER_FILE"_qs, file);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=WriterProcess.WritesItsKeys"_qs});
    ASSERT_TRUE(child.waitForStarted());

    // Start writing once the child is about to write, so that the two really overlap.
    QByteArray output;
    QSignalSpy readable(&child, &QProcess::readyReadStandardOutput);
    while (!output.contains(readyMarker)) {
        ASSERT_TRUE(readable.wait(30000)) << "child never became ready: " << output.constData();
        output += child.readAllStandardOutput();
    }

    SettingsPreferencesImpl preferences(std::make_shared<UserDefaults>(file));
    for (int i = 0; i < writesPerWriter; ++i)
        preferences.set(qint64(i), keyOf(u"parent."_qs, i));

    ASSERT_TRUE(child.waitForFinished(120000));
    output += child.readAllStandardOutput();
    ASSERT_EQ(child.exitCode(), 0) << output.constData();

    EXPECT_EQ(countWritten(preferences, u"parent."_qs), writesPerWriter);
    EXPECT_EQ(countWritten(preferences, u"child."_qs), writesPerWriter);
}

} // namespace
