// The JSON-lines host over pipes with a handler that breaks its contract: it answers twice, or
// late. Every request still gets exactly one answer, in order.
#include "ExtensionHost.h"

#include "companions/Intent.h"
#include "companions/SelectLocationIntent.h"
#include "companions/SelectLocationIntentHandling.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Acts as the extension and as its own handler, so the host reaches both methods below whatever
// the intent. Q_OBJECT in a .cpp file is why the generated .moc file is included at the end.
class CarelessHandler : public Extension, public SelectLocationIntentHandling
{
    Q_OBJECT
public:
    QObject *handlerForIntent(Intent *) override { return this; }

    // Answers twice at once.
    void resolveLocationForSelectLocation(SelectLocationIntent *, ResolutionCompletion completion) override
    {
        completion(PlacemarkResolutionResult::needsValue());
        completion(PlacemarkResolutionResult::needsValue());
    }

    // Answers later, and then once more after that.
    void provideLocationOptionsCollectionForSelectLocation(SelectLocationIntent *, std::optional<QString>,
                                                           CollectionCompletion completion) override
    {
        // The completion is captured by value because it is used after this call has returned. The
        // first answer is empty and the second holds a placemark, so a late answer taken for a
        // later request would be visible.
        QTimer::singleShot(5, this, [this, completion] {
            completion(PlacemarkCollection{}, nullptr);
            QTimer::singleShot(5, this, [completion] { completion(PlacemarkCollection{{Placemark{}}}, nullptr); });
        });
    }
};

QByteArray line(int id, const char *method)
{
    return QByteArray(R"({"id":)") + QByteArray::number(id) + R"(,"intent":"SelectLocationIntent","method":")"
           + method + "\"}\n";
}

} // namespace

TEST(ExtensionHost, AHandlerThatAnswersTwiceOrLateStillGivesOneAnswerPerLine)
{
    int input[2];
    int output[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
    const QByteArray requests = line(1, "resolveLocation") + line(2, "provideLocationOptions") + line(3, "resolveLocation")
                                + line(4, "provideLocationOptions") + line(5, "resolveLocation");
    // The few short lines fit in the pipe's buffer, so this write does not block although nobody
    // reads yet. Closing the end afterwards gives the host its end of input.
    ASSERT_EQ(::write(input[1], requests.constData(), size_t(requests.size())), requests.size());
    ::close(input[1]);

    CarelessHandler handler;
    ExtensionHost host(&handler, {&SelectLocationIntent::staticMetaObject}, input[0], output[1]);
    // Connected before start(), so that the signal cannot be missed. The wait below runs the event
    // loop, which the handler's timers need.
    QSignalSpy finished(&host, &ExtensionHost::finished);
    host.start();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.first().first().toInt(), 0);
    ::close(output[1]);

    QByteArray answers;
    char buffer[4096];
    // Reads until the end of the pipe, which comes only because the write end was closed above.
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;)
        answers.append(buffer, n);
    ::close(output[0]);
    ::close(input[0]);

    const QList<QByteArray> lines = answers.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 5) << answers.constData();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject answer = QJsonDocument::fromJson(lines[i]).object();
        EXPECT_EQ(answer.value(QLatin1String("id")).toInt(), i + 1);
        // Odd indexes are the even ids, which asked for options and must get the first, empty
        // collection.
        if (i % 2) {
            EXPECT_TRUE(answer.value(QLatin1String("locations")).toArray().isEmpty()) << lines[i].constData();
        } else {
            EXPECT_EQ(answer.value(QLatin1String("resolution")).toString(), QStringLiteral("needsValue"));
        }
    }
    // The late second answers arrive after the run and are dropped.
    QSignalSpy nothing(&host, &ExtensionHost::finished);
    // Waiting 30 ms lets the handler's remaining 5 ms timers fire; the host must not finish a
    // second time.
    EXPECT_FALSE(nothing.wait(30));
}

#include "ExtensionHostTest.moc"
