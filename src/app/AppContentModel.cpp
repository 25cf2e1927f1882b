/*
 * Holds which root screen is shown and decides what follows the splash. The choice needs two
 * things, in either order: chooseStartScreen() has been called and the stores are ready; whichever
 * comes second triggers it. It reads a stored flag that completeOnboarding() sets, so a later run
 * over the same store can go straight to home.
 */
#include "app/AppContentModel.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/UserDefaults.h"

AppContentModel::AppContentModel(QObject *parent)
    : QObject(parent)
{
}

AppContentModel::AppContentModel(UserDefaults *standardDefaults, QObject *parent)
    : QObject(parent)
    , m_standardDefaults(standardDefaults)
{
}

UserDefaults &AppContentModel::defaults() const
{
    return m_standardDefaults ? *m_standardDefaults : UserDefaults::standard();
}

void AppContentModel::setStoresReady(bool ready)
{
    if (m_storesReady == ready)
        return;
    m_storesReady = ready;
    emit storesReadyChanged();
    if (ready && m_startScreenAsked)
        chooseStartScreen();
}

void AppContentModel::chooseStartScreen()
{
    // The flag is read once per run, by the splash; a later call must not undo a choice made since.
    if (m_content != SplashScreen)
        return;
    // Recorded before the readiness check, so setStoresReady(true) can pick up a request that came
    // too early.
    m_startScreenAsked = true;
    if (!m_storesReady)
        return;
    // A flag that was never stored counts as the key's own default value.
    const bool introShown = defaults().boolean(PreferenceKeys::isIntroAlreadyShowed.key())
                                .value_or(PreferenceKeys::isIntroAlreadyShowed.defaultValue);
    setContent(introShown ? Home : OnBoarding);
}

void AppContentModel::completeOnboarding()
{
    defaults().set(true, PreferenceKeys::isIntroAlreadyShowed.key());
    setContent(Home);
}

void AppContentModel::setContent(ApplicationContents content)
{
    if (m_content == content)
        return;
    m_content = content;
    emit contentChanged();
}
