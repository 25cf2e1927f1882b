/*
 * Gives a test one QML view in a real window, over objects that it can rebuild midway. Control
 * runs from the stores opened in SetUp, to a theme made on demand from the stored selection, to a
 * view that holds a pointer to that theme. Because each layer points into the one below,
 * everything is torn down from the view downwards. Tests then look items up by object name, click
 * them through the window and read back item properties or the bytes of the preference file. An
 * application object must exist before the first suite starts.
 */
#pragma once

#include "preferences/SettingsPreferencesImpl.h"
#include "preferences/UserDefaults.h"
#include "theme/Fonts.h"
#include "theme/ColorPalettes.h"
#include "theme/Theme.h"
#include "theme/Translations.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

/**
 * A real theme over a temporary preference file, and a window that shows one QML view built from
 * inline QML with `theme` set. Software scene graph, offscreen.
 */
class ThemesViewFixture : public ::testing::Test
{
protected:
    /* Runs once for each suite, ahead of its windows, because the graphics API has to be chosen
       before a window starts its scene graph. */
    static void SetUpTestSuite()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        Fonts::registerBundledFonts();
        Translations::install(QCoreApplication::instance());
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        suitePath = dir.filePath(QStringLiteral("suite.json"));
        openStore();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

    void TearDown() override
    {
        /* The window's content item is only the visual parent of the view. The view is owned by
           its own pointer and goes first. */
        view.reset();
        window.reset();
    }

    /* Can be called again in the middle of a test to get new store objects over the same two
       paths, much like a restart. The theme holds raw pointers to `preferences` and `standard`, so
       it is dropped before either is replaced. Afterwards there is no theme or view until
       makeTheme() or show() runs. */
    void openStore()
    {
        view.reset();
        window.reset();
        theme.reset();
        preferences.reset();
        suite = std::make_shared<UserDefaults>(suitePath);
        standard = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("standard.json")));
        preferences = std::make_unique<SettingsPreferencesImpl>(suite);
    }

    /* Reads the selection at the time of the call, so a test writes its preferences first. The
       reference is valid until the next makeTheme() or openStore(). */
    Theme &makeTheme()
    {
        const QString stored = suite->string(QStringLiteral("themeSelected")).value_or(QStringLiteral("Themes/Light"));
        theme = std::make_unique<Theme>(stored, preferences.get(), standard.get());
        return *theme;
    }

    /** Builds @p qml (a document whose root has `required property Theme theme`) in a window of @p size. */
    QQuickItem *show(const QByteArray &qml, QSize size = {390, 844}, QVariantMap properties = {})
    {
        if (!theme)
            makeTheme();
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/View.qml")));
        if (component.isError()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        /* Assigning the new window destroys the previous one, so the old view has to be gone by
           then. */
        view.reset();
        window = std::make_unique<QQuickWindow>();
        window->resize(size);
        /* Inserted last, so it replaces any `theme` entry the caller passed. */
        properties.insert(QStringLiteral("theme"), QVariant::fromValue(theme.get()));
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        if (!view) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        view->setParentItem(window->contentItem());
        view->setSize(size);
        window->show();
        /* gtest's ASSERT macros need a void function, so a window that is not exposed is recorded
           and the view is still returned. */
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return view.get();
    }

    /** The first visual descendant named @p name (delegates included), depth first. */
    QQuickItem *find(const QString &name, QQuickItem *from = nullptr) const
    {
        const QList<QQuickItem *> items = findAll(name, from, 1);
        return items.isEmpty() ? nullptr : items.constFirst();
    }

    /** Every visual descendant named @p name, depth first. */
    QList<QQuickItem *> findAll(const QString &name, QQuickItem *from = nullptr, int limit = -1) const
    {
        QList<QQuickItem *> items;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            for (QQuickItem *child : item->childItems()) {
                /* A negative limit means no limit. Once the limit is met, each level of the
                   recursion stops at its next child. */
                if (limit >= 0 && items.size() >= limit)
                    return;
                if (child->objectName() == name)
                    items.append(child);
                walk(child);
            }
        };
        /* The starting item itself is never matched, only what is below it. Without a view the
           list is empty. */
        if (QQuickItem *root = from ? from : view.get())
            walk(root);
        return items;
    }

    void tap(QQuickItem *item, QPointF local = {-1, -1})
    {
        /* A null item ends this call only; the calling test carries on with a failure recorded. */
        ASSERT_NE(item, nullptr);
        /* A negative x selects the centre, whatever y is: a 100 by 40 item is clicked at (50, 20). */
        if (local.x() < 0)
            local = QPointF(item->width() / 2, item->height() / 2);
        const QPoint at = item->mapToScene(local).toPoint();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, at);
    }

    /** Scrolls the theme screen's page so that @p item is on screen, then returns it. */
    QQuickItem *reveal(QQuickItem *item)
    {
        QQuickItem *flick = find(QStringLiteral("themePage"));
        QQuickItem *content = flick->property("contentItem").value<QQuickItem *>();
        const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
        /* Content shorter than the page would give a negative limit, and std::clamp needs its
           upper bound to be no lower than its lower one. */
        const qreal maxY = std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
        /* Leaves 200 above the item where the range allows. With content 1000 high in a page of
           844, an item at 500 asks for 300 and gets the maximum, 156. */
        flick->setProperty("contentY", std::clamp(y - 200, 0.0, maxY));
        QCoreApplication::processEvents();
        return item;
    }

    /** Taps control @p name inside @p container on the theme screen, scrolled into view first. */
    void tapIn(const QString &container, const QString &name)
    {
        QQuickItem *box = find(container);
        ASSERT_TRUE(box) << container.toStdString();
        QQuickItem *item = find(name, box);
        ASSERT_TRUE(item) << name.toStdString();
        reveal(item);
        /* Clicks at most 30 below the top edge, since the middle of a tall control could lie
           beyond the visible page. */
        tap(item, QPointF(item->width() / 2, std::min(item->height() / 2, 30.0)));
    }

    /** Renders the window and writes it to @p name under the test's output folder. */
    QImage grab(const QString &name = {})
    {
        const QImage image = window->grabWindow();
        if (!name.isEmpty())
            image.save(QStringLiteral(CIRRANEL_TEST_OUTPUT_DIR "/") + name + QStringLiteral(".png"));
        return image;
    }

    QByteArray fileBytes() const
    {
        /* A file that cannot be opened reads the same as an empty one. */
        QFile file(suitePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /* Members are destroyed in reverse order, so the directory is removed after everything that
       uses a path inside it. */
    QTemporaryDir dir;
    QString suitePath;
    std::shared_ptr<UserDefaults> suite;
    std::unique_ptr<UserDefaults> standard;
    std::unique_ptr<SettingsPreferencesImpl> preferences;
    std::unique_ptr<Theme> theme;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> view;
};
