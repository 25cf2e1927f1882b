#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class UserDefaults;

/**
 * The root content's one state value: which of the three root screens is shown. It starts at the
 * splash screen, goes to onboarding or home once the splash has read "isIntroAlreadyShowed" and
 * the stores are ready (`storesReady`), and never goes back to the splash; once home is shown it
 * stays.
 */
class AppContentModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ApplicationContents content READ content NOTIFY contentChanged FINAL)
    /** False while the stores are still being opened; the splash then stays. True by default. */
    Q_PROPERTY(bool storesReady READ storesReady WRITE setStoresReady NOTIFY storesReadyChanged FINAL)

public:
    /** The root screens, in declaration order (QML needs capitalised names). */
    enum ApplicationContents { Home, OnBoarding, SplashScreen };
    Q_ENUM(ApplicationContents)

    explicit AppContentModel(QObject *parent = nullptr);
    /** A model over @p standardDefaults (not owned) instead of the application's own store. */
    explicit AppContentModel(UserDefaults *standardDefaults, QObject *parent = nullptr);

    ApplicationContents content() const { return m_content; }

    bool storesReady() const { return m_storesReady; }
    void setStoresReady(bool ready);

    /**
     * The splash task: home when the flag is set, onboarding otherwise, as soon as the stores are
     * ready (at once when they are). Only ever leaves the splash.
     */
    Q_INVOKABLE void chooseStartScreen();
    /** Stores the flag as true, then shows home. */
    Q_INVOKABLE void completeOnboarding();

signals:
    void contentChanged();
    void storesReadyChanged();

private:
    void setContent(ApplicationContents content);
    UserDefaults &defaults() const;

    UserDefaults *m_standardDefaults = nullptr;
    ApplicationContents m_content = SplashScreen;
    bool m_storesReady = true;
    bool m_startScreenAsked = false;
};
