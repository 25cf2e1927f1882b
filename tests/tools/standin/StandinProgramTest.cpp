// The cirranel-standin program: its first output line, its flags and its refusal of bad ones.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

// Port 0 asks the system for any free port, so the test can learn the real one only from the
// program's first output line, and the request that follows depends on it.
TEST(StandinProgramTest, PrintsItsPortAndServesWithAFixedClock)
{
    QProcess program;
    program.start(QStringLiteral(CIRRANEL_STANDIN_PROGRAM),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--now"), QStringLiteral("2026-06-21T12:34:56Z")});
    ASSERT_TRUE(program.waitForStarted(10000));
    // Output can arrive in pieces, so the loop waits until a whole line is there; reading after
    // the first chunk could give half a line.
    while (!program.canReadLine()) {
        ASSERT_TRUE(program.waitForReadyRead(10000)) << program.readAllStandardError().constData();
    }
    const QString line = QString::fromUtf8(program.readLine());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)\\n$")).match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
    const int port = match.captured(1).toInt();
    EXPECT_GT(port, 0);

    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(QStringLiteral(
        "http://127.0.0.1:%1/v1/weather?current=true&hourly=false&daily=false&alerts=false"
        "&latitude=51.5&longitude=-0.12&lang=en&unit=us").arg(port))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const QJsonObject currently = QJsonDocument::fromJson(reply->readAll()).object()[QStringLiteral("Currently")].toObject();
    // The clock was set to 12:34:56 but the answer is expected at 12:34:00, in milliseconds: the
    // time is cut down to the minute.
    EXPECT_EQ(currently[QStringLiteral("Time")].toInteger(),
              QDateTime(QDate(2026, 6, 21), QTime(12, 34), Qt::UTC).toMSecsSinceEpoch());
    delete reply;

    program.kill();
    program.waitForFinished(10000);
}

TEST(StandinProgramTest, RefusesBadFlags)
{
    // 70000 lies above the highest TCP port, 65535. The last row has a valid port, so only its
    // --now value can cause the refusal.
    const QStringList rows[] = {
        {QStringLiteral("--port"), QStringLiteral("70000")},
        {QStringLiteral("--port"), QStringLiteral("eighty")},
        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--now"), QStringLiteral("yesterday")},
    };
    for (const QStringList &arguments : rows) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        QProcess program;
        program.start(QStringLiteral(CIRRANEL_STANDIN_PROGRAM), arguments);
        // The program must end by itself here. If it took a bad flag and went on serving, this
        // wait would time out and fail the test.
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitCode(), 2);
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
}

} // namespace
