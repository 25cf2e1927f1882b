/*
 * Exercises a location permission that is asked for through a prompt object and remembered in a
 * JSON file. A request makes the prompt pending, an answer or a direct setStatus() ends it and
 * stores the status, and a later object on the same path starts from what was stored. The tests
 * check persistence by building a second object on the fixture's file, not by asking the first one
 * again.
 */
#include "platform/StoredLocationAuthorization.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using LocationAuthorizationStatus::Status;

class AuthorizationTest : public ::testing::Test
{
protected:
    // The "config" folder is not made by the fixture, so storing a status has to create it.
    QString file() const { return dir.filePath(QStringLiteral("config/location-authorization.json")); }
    QTemporaryDir dir;
};

TEST_F(AuthorizationTest, StartsNotDeterminedAndAsksThroughThePrompt)
{
    StoredLocationAuthorization authorization(file());
    EXPECT_EQ(authorization.status(), LocationAuthorizationStatus::NotDetermined);
    EXPECT_FALSE(authorization.prompt()->isPending());

    QSignalSpy pending(authorization.prompt(), &LocationPermissionPrompt::pendingChanged);
    authorization.requestWhenInUseAuthorization();
    EXPECT_TRUE(authorization.prompt()->isPending());
    // A repeated request while the prompt is waiting must not announce it again, hence one
    // pendingChanged for two calls.
    authorization.requestWhenInUseAuthorization();
    EXPECT_EQ(pending.size(), 1);
}

TEST_F(AuthorizationTest, TheAnswerIsStoredAnnouncedAndReadAtTheNextStart)
{
    struct Row
    {
        bool allow;
        Status status;
    } rows[] = {{true, LocationAuthorizationStatus::AuthorizedWhenInUse}, {false, LocationAuthorizationStatus::Denied}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.allow);
        // Without this the second row would find the first row's answer in the file, and its
        // request would not raise the prompt.
        QFile::remove(file());
        {
            StoredLocationAuthorization authorization(file());
            QSignalSpy changed(&authorization, &LocationAuthorization::statusChanged);
            authorization.requestWhenInUseAuthorization();
            row.allow ? authorization.prompt()->allow() : authorization.prompt()->deny();
            EXPECT_EQ(authorization.status(), row.status);
            EXPECT_EQ(changed.size(), 1);
            EXPECT_FALSE(authorization.prompt()->isPending());
            // A second click on the closing dialog answers nothing.
            authorization.prompt()->allow();
            EXPECT_EQ(authorization.status(), row.status);
            EXPECT_EQ(changed.size(), 1);
        }
        // The first object is already destroyed here, so the status can only come from the file.
        StoredLocationAuthorization nextStart(file());
        EXPECT_EQ(nextStart.status(), row.status);
        nextStart.requestWhenInUseAuthorization();
        EXPECT_FALSE(nextStart.prompt()->isPending()); // already decided: nobody is asked
    }
}

TEST_F(AuthorizationTest, AnswerWithoutARequestDoesNothing)
{
    StoredLocationAuthorization authorization(file());
    authorization.prompt()->allow();
    EXPECT_EQ(authorization.status(), LocationAuthorizationStatus::NotDetermined);
    // An answer that nobody asked for must not create the file either, or the next start would
    // take it for a decision.
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(AuthorizationTest, SetStatusStoresItAndEndsAPendingPrompt)
{
    StoredLocationAuthorization authorization(file());
    authorization.requestWhenInUseAuthorization();
    authorization.setStatus(LocationAuthorizationStatus::Restricted);
    EXPECT_FALSE(authorization.prompt()->isPending());
    // A temporary object reads the file afresh, which shows that the status was written and not
    // merely held in memory.
    EXPECT_EQ(StoredLocationAuthorization(file()).status(), LocationAuthorizationStatus::Restricted);
    authorization.setStatus(Status(42)); // out of range: ignored
    EXPECT_EQ(authorization.status(), LocationAuthorizationStatus::Restricted);
}

TEST_F(AuthorizationTest, BadFilesReadAsNotDetermined)
{
    // These cover an empty file, broken JSON, a root that is no object, a number given as a
    // string, a number out of range and a fraction. The last entry is valid JSON, since leading
    // whitespace is allowed; its 10000 spaces of padding are what make it unacceptable.
    const QByteArray contents[] = {"", "not json", "[3]", "{\"status\":\"4\"}", "{\"status\":7}",
                                   "{\"status\":2.5}", QByteArray(10000, ' ') + "{\"status\":4}"};
    for (const QByteArray &bytes : contents) {
        SCOPED_TRACE(bytes.left(20).toStdString());
        // Storing a real status first creates the folder that the raw write below needs, and makes
        // sure that NotDetermined results from the bad bytes.
        StoredLocationAuthorization(file()).setStatus(LocationAuthorizationStatus::AuthorizedAlways);
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_EQ(StoredLocationAuthorization(file()).status(), LocationAuthorizationStatus::NotDetermined);
    }
}

} // namespace
