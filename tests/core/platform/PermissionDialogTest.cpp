// The permission dialog as a user meets it: it opens while a request waits and its buttons answer.
#include "platform/StoredLocationAuthorization.h"
#include "theme/Translations.h"

#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// Pulls in the statically linked QML plugin; without this reference the import of Cirranel.Core in
// the test's QML could fail to resolve.
Q_IMPORT_QML_PLUGIN(Cirranel_CorePlugin)

namespace {

// Searches the object tree recursively by objectName and returns null when there is no match, so
// callers check the result first.
QQuickItem *findButton(QObject *root, const char *name)
{
    return root->findChild<QQuickItem *>(QString::fromLatin1(name));
}

TEST(PermissionDialogTest, OpensForARequestAndAllowStoresTheAnswer)
{
    // The QML below is given no authorization object, so the test drives the shared one that the
    // dialog reacts to.
    auto *authorization = StoredLocationAuthorization::shared();
    // A decided status would make the request below ask nobody, so an answer left from before is
    // cleared first.
    authorization->setStatus(LocationAuthorizationStatus::NotDetermined);

    Translations::install(QCoreApplication::instance());
    // Qt Quick Controls needs its style chosen before QML that imports it is loaded.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        import Cirranel.Core
        ApplicationWindow {
            width: 400; height: 600; visible: true
            property alias dialog: dialog
            property int denied: LocationAuthorizationStatus.Denied
            LocationPermissionDialog { id: dialog }
        }
    )");
    // Errors in the QML text leave the list of root objects empty, so a broken import shows up
    // here.
    ASSERT_EQ(engine.rootObjects().size(), 1);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    ASSERT_TRUE(window);
    auto *dialog = window->property("dialog").value<QObject *>();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->property("visible").toBool());
    EXPECT_EQ(window->property("denied").toInt(), 2); // the statuses are readable in views

    authorization->requestWhenInUseAuthorization();
    ASSERT_TRUE(authorization->prompt()->isPending());
    // "opened" turns true only once the popup has finished opening, and qWaitFor keeps events
    // running so that this can happen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 3000));
    EXPECT_FALSE(dialog->property("title").toString().isEmpty());

    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Allow Cirranel to use your location?"));
    QQuickItem *allow = findButton(dialog, "allowButton");
    ASSERT_TRUE(allow);
    // Created after the request, so the count below covers the answer alone.
    QSignalSpy changed(authorization, &LocationAuthorization::statusChanged);
    // Invokes the button's signal by name, with no mouse event. The handler runs within this call,
    // so the status can be checked on the next line.
    QMetaObject::invokeMethod(allow, "clicked");
    EXPECT_EQ(authorization->status(), LocationAuthorizationStatus::AuthorizedWhenInUse);
    EXPECT_EQ(changed.size(), 1);
    // Closing may take some time too, so the test waits for the dialog to vanish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 3000));
}

} // namespace
