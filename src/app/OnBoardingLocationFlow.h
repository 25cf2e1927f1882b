#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "location/LocationAutoCompletionModel.h"
#include "location/LocationProvider.h"
#include "app/OnBoardingModel.h"
struct SearchCompletion;

/**
 * The onboarding location page's state machine and what its controls show: it settles the first
 * place, found by the device ("automatic") or picked from the search suggestions, and confirmed with
 * "done". It reacts to the location provider's published values and writes the flow's progress;
 * the views only draw its properties and forward the user's actions.
 */
class OnBoardingLocationFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LocationProvider *locationProvider READ locationProvider WRITE setLocationProvider NOTIFY locationProviderChanged FINAL)
    Q_PROPERTY(OnBoardingModel *onBoardingModel READ onBoardingModel WRITE setOnBoardingModel NOTIFY onBoardingModelChanged FINAL)
    Q_PROPERTY(LocationAutoCompletionModel *autoCompletionModel READ autoCompletionModel CONSTANT FINAL)
    Q_PROPERTY(OnBoardingLocationPageStates pageState READ pageState WRITE setPageState NOTIFY pageStateChanged FINAL)
    Q_PROPERTY(bool isKeyboardShown READ isKeyboardShown NOTIFY isKeyboardShownChanged FINAL)
    Q_PROPERTY(double playUntil READ playUntil NOTIFY playUntilChanged FINAL)
    Q_PROPERTY(QString cardTitle READ cardTitle NOTIFY cardTitleChanged FINAL)
    Q_PROPERTY(QString cardDescription READ cardDescription NOTIFY cardDescriptionChanged FINAL)
    Q_PROPERTY(bool alertShown READ alertShown NOTIFY alertChanged FINAL)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY alertChanged FINAL)

public:
    /** The page states (capitalised for QML). */
    enum OnBoardingLocationPageStates { Initial, Permission, Manual, Error, Searching, LocationFound, Done };
    Q_ENUM(OnBoardingLocationPageStates)

    /** Runs @p work on the main thread @p delayMs later, unless @p context is gone by then. */
    using Scheduler = std::function<void(int delayMs, QObject *context, std::function<void()> work)>;

    /** Delay between a new location revision and the switch to `LocationFound`. */
    static constexpr int locationFoundDelayMs = 1000;

    explicit OnBoardingLocationFlow(QObject *parent = nullptr);
    ~OnBoardingLocationFlow() override;

    LocationProvider *locationProvider() const { return m_provider; }
    void setLocationProvider(LocationProvider *provider);
    OnBoardingModel *onBoardingModel() const { return m_model; }
    void setOnBoardingModel(OnBoardingModel *model);
    LocationAutoCompletionModel *autoCompletionModel() const { return m_completion; }

    OnBoardingLocationPageStates pageState() const { return m_pageState; }
    void setPageState(OnBoardingLocationPageStates state);
    bool isKeyboardShown() const { return m_isKeyboardShown; }
    double playUntil() const { return m_playUntil; }
    QString cardTitle() const { return m_cardTitle; }
    QString cardDescription() const { return m_cardDescription; }
    bool alertShown() const;
    QString alertMessage() const;

    /** Replaces the delayed-work runner (tests run it by hand). */
    void setScheduler(Scheduler scheduler);

    /** The page came on screen: forced updates on, step 0 of 3, no keyboard. */
    Q_INVOKABLE void appear();
    /** "automatic": by the authorisation status, ask for the position or for permission first. */
    Q_INVOKABLE void tapAutomatic();
    /** "continue" after the permission texts: search, asking the system when still undecided. */
    Q_INVOKABLE void tapContinue();
    /** "done" once a place is known. */
    Q_INVOKABLE void tapDone();
    /** The search field gained or lost the keyboard focus. */
    Q_INVOKABLE void setSearchFocused(bool focused);
    /** A tap on the suggestion at @p row of the completion model. */
    Q_INVOKABLE void selectSuggestion(int row);
    /** Alert button "location_error_dismiss". */
    Q_INVOKABLE void dismissAlert();
    /** Alert button "settings": a desktop has no per-application settings page, so nothing opens. */
    Q_INVOKABLE void openSettings();

    /** @p text lowered, then the first letter of each word capitalised ("AUTOMATIC" gives "Automatic"). */
    static QString capitalizedWords(const QString &text);
    /** The same, for QML. */
    Q_INVOKABLE QString capitalized(const QString &text) const { return capitalizedWords(text); }

    /** The card's play-until time of @p state (seconds). */
    static double playUntilFor(OnBoardingLocationPageStates state);

signals:
    void locationProviderChanged();
    void onBoardingModelChanged();
    void pageStateChanged();
    void isKeyboardShownChanged();
    void playUntilChanged();
    void cardTitleChanged();
    void cardDescriptionChanged();
    void alertChanged();
    /** The search field should give up the keyboard focus (a suggestion was chosen). */
    void searchFocusReleased();

private:
    void onRevisionChanged();
    void onErrorChanged();
    void onAuthorizationChanged();
    void applyState(OnBoardingLocationPageStates state);
    void updateCard(OnBoardingLocationPageStates state);
    void setKeyboardShown(bool shown);
    void setPlayUntil(double seconds);
    void setCardTitle(const QString &title);
    void setCardDescription(const QString &description);
    void resolveSuggestion(SearchCompletion completion);
    void clearError();

    QPointer<LocationProvider> m_provider;
    QPointer<OnBoardingModel> m_model;
    LocationAutoCompletionModel *m_completion;
    Scheduler m_scheduler;
    OnBoardingLocationPageStates m_pageState = Initial;
    bool m_isKeyboardShown = false;
    bool m_searchFocused = false;
    double m_playUntil = -1.0;
    QString m_cardTitle;
    QString m_cardDescription;
};
