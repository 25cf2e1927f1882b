#pragma once

// Loads settings views offscreen inside a window that hands them a real theme over a preference
// file in the test's own group directory.
#include "TempGroupDir.h"
#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"
#include "theme/Theme.h"
#include "theme/Translations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QDir>

#include <functional>
#include <memory>

class SettingsViewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        static const bool translated = Translations::install(QCoreApplication::instance());
        Q_UNUSED(translated);
    }

    /**
     * A window of the given size holding @p body; the body reads the theme as `win.theme` and the
     * extra initial properties by their names (declared by @p declarations).
     */
    QQuickWindow *show(const QByteArray &body, int width = 390, int height = 844,
                       const QByteArray &declarations = {}, QVariantMap properties = {})
    {
        const QByteArray qml = QByteArrayLiteral("import QtQuick\nimport QtQuick.Controls\nimport Cirranel.Core\n"
                                                 "import Cirranel.Settings\n"
                                                 "Window {\n    id: win\n    required property Theme theme\n")
            + declarations + "\n    visible: true\n    width: " + QByteArray::number(width)
            + "; height: " + QByteArray::number(height) + "\n" + body + "\n}\n";
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/View.qml")));
        properties.insert(QStringLiteral("theme"), QVariant::fromValue(theme.get()));
        if (component.isError()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        QObject *object = component.createWithInitialProperties(properties);
        if (!object) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        window.reset(qobject_cast<QQuickWindow *>(object));
        if (window && !QTest::qWaitForWindowExposed(window.get()))
            ADD_FAILURE() << "the window was never shown";
        return window.get();
    }

    /** Saves what the window shows as <build>/screenshots/<name>.png and returns the picture. */
    QImage screenshot(const QString &name)
    {
        QImage image = window->grabWindow();
        QDir().mkpath(QStringLiteral(CIRRANEL_SCREENSHOT_DIR));
        image.save(QStringLiteral(CIRRANEL_SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
        return image;
    }

    /** Lets bindings, loaders and transitions settle without waiting on a clock. */
    void settle(int ms = 400) { QTest::qWait(ms); }

    /** Every item named @p name in the window's visual tree (delegates included), in tree order. */
    QList<QQuickItem *> itemsNamed(const QString &name) const
    {
        QList<QQuickItem *> found;
        if (!window)
            return found;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == name)
                found.append(item);
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(window->contentItem());
        return found;
    }

    QQuickItem *item(const char *name) const
    {
        return window ? window->findChild<QQuickItem *>(QLatin1String(name)) : nullptr;
    }

    TempGroupDir group;
    std::shared_ptr<UserDefaults> suite = std::make_shared<UserDefaults>(group.filePath(QStringLiteral("suite.json")));
    SettingsPreferencesImpl preferences{suite};
    UserDefaults standard{group.filePath(QStringLiteral("standard.json"))};
    QQmlEngine engine;
    std::unique_ptr<Theme> theme = std::make_unique<Theme>(QStringLiteral("Themes/Light"), &preferences, &standard);
    std::unique_ptr<QQuickWindow> window;
};
