#pragma once

#include "components/SheetSections.h"
#include "home/HomeCardListModel.h"
#include "home/HomeViewModel.h"
#include "home/WeatherAnimationState.h"
#include "model/Location.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>

#include "location/LocationProvider.h"
#include "theme/Theme.h"

class HomeContentState;
class UserDefaults;

/**
 * One column's handle on the open sheet. Reading gives the open sheet when that column asked for
 * it; writing a screen records the column and opens it (settings and radar as a full-screen cover
 * on an inner fold display); writing none closes the sheet only.
 */
class HomeSheetBinding : public SheetBinding
{
    Q_OBJECT
    QML_UNCREATABLE("made by the home content")

public:
    HomeSheetBinding(HomeContentState *owner, HomeScrollColumn column);

protected:
    SheetSections::Section read() const override;
    void write(SheetSections::Section section) override;

private:
    HomeContentState *m_owner;
    HomeScrollColumn m_column;
};

/** The handle a presented screen closes itself through: the sheet's or the full-screen cover's value. */
class HomePresentationBinding : public SheetBinding
{
    Q_OBJECT
    QML_UNCREATABLE("made by the home content")

public:
    HomePresentationBinding(HomeContentState *owner, bool fullScreen);

protected:
    SheetSections::Section read() const override;
    void write(SheetSections::Section section) override;

private:
    HomeContentState *m_owner;
    bool m_fullScreen;
};

/**
 * What the home screen keeps for the rest of the run: the view model, the header's state, the open
 * sheet or full-screen cover with the column that asked, the layout flags, each column's scroll
 * position, and the refresh triggers. The QML HomeContent draws from it and forwards the events it
 * sees (scene phase, pull, retry, appearance, layout changes).
 */
class HomeContentState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LocationProvider *locationProvider READ locationProvider WRITE setLocationProvider NOTIFY locationProviderChanged FINAL)
    Q_PROPERTY(Theme *theme READ theme WRITE setTheme NOTIFY themeChanged FINAL)
    Q_PROPERTY(HomeViewModel *viewModel READ viewModel CONSTANT FINAL)
    Q_PROPERTY(WeatherAnimationState *weatherAnimationState READ weatherAnimationState CONSTANT FINAL)
    Q_PROPERTY(SheetSections::Section sheetOpened READ sheetOpened WRITE setSheetOpened NOTIFY sheetOpenedChanged FINAL)
    Q_PROPERTY(SheetSections::Section fullScreenDestination READ fullScreenDestination WRITE setFullScreenDestination NOTIFY fullScreenDestinationChanged FINAL)
    Q_PROPERTY(HomeScrollColumns::HomeScrollColumn sheetColumn READ sheetColumn NOTIFY sheetColumnChanged FINAL)
    Q_PROPERTY(SheetBinding *primarySheetBinding READ primarySheetBinding CONSTANT FINAL)
    Q_PROPERTY(SheetBinding *secondarySheetBinding READ secondarySheetBinding CONSTANT FINAL)
    Q_PROPERTY(SheetBinding *sheetPresentation READ sheetPresentation CONSTANT FINAL)
    Q_PROPERTY(SheetBinding *fullScreenPresentation READ fullScreenPresentation CONSTANT FINAL)
    Q_PROPERTY(bool isDuoInnerDisplay READ isDuoInnerDisplay WRITE setIsDuoInnerDisplay NOTIFY isDuoInnerDisplayChanged FINAL)
    Q_PROPERTY(bool usesSingleColumn READ usesSingleColumn WRITE setUsesSingleColumn NOTIFY usesSingleColumnChanged FINAL)
    Q_PROPERTY(qreal outerCameraInset READ outerCameraInset WRITE setOuterCameraInset NOTIFY outerCameraInsetChanged FINAL)
    Q_PROPERTY(int compactScrollSection READ compactScrollSection NOTIFY scrollSectionsChanged FINAL)
    Q_PROPERTY(int primaryScrollSection READ primaryScrollSection NOTIFY scrollSectionsChanged FINAL)
    Q_PROPERTY(int secondaryScrollSection READ secondaryScrollSection NOTIFY scrollSectionsChanged FINAL)
    Q_PROPERTY(HomeScrollColumns::HomeScrollColumn activeScrollColumn READ activeScrollColumn WRITE setActiveScrollColumn NOTIFY scrollSectionsChanged FINAL)
    Q_PROPERTY(bool visibleOnStart READ visibleOnStart NOTIFY visibleOnStartChanged FINAL)
    /** True for half a second after loading or an expansion flag changed: card heights then animate. */
    Q_PROPERTY(bool animatesLayout READ animatesLayout NOTIFY animatesLayoutChanged FINAL)

public:
    /** Where reloads of the widget timelines and review requests go (tests count them). */
    struct Platform
    {
        std::function<void()> reloadWidgetTimelines;
        /** Asks for a store review in the first window; true when one was asked. */
        std::function<bool()> requestReview;
        /** The application's standard store, where "appOpens" is kept; null: UserDefaults::standard(). */
        UserDefaults *standardDefaults = nullptr;
        /** The previews variable of the environment ("XCODE_RUNNING_FOR_PREVIEWS"), read at each phase. */
        std::function<QByteArray()> previewsFlag;
    };
    static Platform defaultPlatform();

    /** Over the shared stores and repositories, with the real platform; what QML creates. */
    explicit HomeContentState(QObject *parent = nullptr);
    /** Over @p viewModel (owned) and @p platform. */
    HomeContentState(HomeViewModel *viewModel, Platform platform, QObject *parent = nullptr);
    ~HomeContentState() override;

    LocationProvider *locationProvider() const { return m_locationProvider; }
    void setLocationProvider(LocationProvider *provider);
    Theme *theme() const { return m_theme; }
    void setTheme(Theme *theme);
    HomeViewModel *viewModel() const { return m_viewModel; }
    WeatherAnimationState *weatherAnimationState() const { return m_weatherAnimationState; }

    SheetSections::Section sheetOpened() const { return m_sheetOpened; }
    void setSheetOpened(SheetSections::Section section);
    SheetSections::Section fullScreenDestination() const { return m_fullScreenDestination; }
    void setFullScreenDestination(SheetSections::Section section);
    HomeScrollColumn sheetColumn() const { return m_sheetColumn; }
    SheetBinding *primarySheetBinding() const { return m_primaryBinding; }
    SheetBinding *secondarySheetBinding() const { return m_secondaryBinding; }
    SheetBinding *sheetPresentation() const { return m_sheetPresentation; }
    SheetBinding *fullScreenPresentation() const { return m_fullScreenPresentation; }
    /** The column's binding: the rules of HomeSheetBinding. */
    Q_INVOKABLE SheetBinding *sheetBinding(HomeScrollColumns::HomeScrollColumn column) const;

    bool isDuoInnerDisplay() const { return m_isDuoInnerDisplay; }
    void setIsDuoInnerDisplay(bool inner);
    bool usesSingleColumn() const { return m_usesSingleColumn; }
    void setUsesSingleColumn(bool single);
    qreal outerCameraInset() const { return m_outerCameraInset; }
    void setOuterCameraInset(qreal inset);

    int compactScrollSection() const { return m_compactScrollSection; }
    int primaryScrollSection() const { return m_primaryScrollSection; }
    int secondaryScrollSection() const { return m_secondaryScrollSection; }
    HomeScrollColumn activeScrollColumn() const { return m_activeScrollColumn; }
    void setActiveScrollColumn(HomeScrollColumn column);
    /**
     * The card now at the top of @p column (-1 single column, else a HomeScrollColumn): a report
     * of no card (-1) keeps the recorded one.
     */
    Q_INVOKABLE void reportScrollSection(int column, int sectionId);
    /**
     * Carries the card in view across a change of layout: @p singleColumn true when the layout
     * becomes (or the size class turns) compact.
     */
    Q_INVOKABLE void carryScrollPosition(bool singleColumn);

    bool visibleOnStart() const { return m_visibleOnStart; }
    bool animatesLayout() const { return m_layoutAnimation.isActive(); }
    /** How long a change of loading or expansion animates the list (a critically damped 0.5 s spring). */
    static constexpr int layoutAnimationMs = 500;

    /** The radar's place when no place is known: identifier -1 at (0, 0). */
    Q_INVOKABLE Location placeholderLocation() const { return Location{}; }
    /** A new random identifier (the radar's first camera request). */
    Q_INVOKABLE QString newUuid() const;

    /** Counts the opens under "appOpens" and asks for a review at 1 and every multiple of 4. */
    Q_INVOKABLE void recordAppOpen();
    /** The home content came on screen: it fades in and counts the open. */
    Q_INVOKABLE void appear();

    QCoro::Task<void> refreshForLocation(Location location);
    QCoro::Task<void> refreshCurrentLocation();

    /** The scene's phase changed (and once on appearance): refreshes while active or under previews. */
    Q_INVOKABLE void scenePhaseChanged(bool active);
    /** Pull-to-refresh: the current place. `refreshed` follows when it is done. */
    Q_INVOKABLE void pullToRefresh();
    /** The error card's retry: the current location when there is one. */
    Q_INVOKABLE void retry();

signals:
    void locationProviderChanged();
    void themeChanged();
    void sheetOpenedChanged();
    void fullScreenDestinationChanged();
    void sheetColumnChanged();
    void isDuoInnerDisplayChanged();
    void usesSingleColumnChanged();
    void outerCameraInsetChanged();
    void scrollSectionsChanged();
    /** The layout changed and the column should bring its recorded card back to the top. */
    void scrollRestoreRequested();
    void visibleOnStartChanged();
    void animatesLayoutChanged();
    /** A refresh started by pull-to-refresh ended. */
    void refreshed();

private:
    friend class HomeSheetBinding;
    void openFromColumn(HomeScrollColumn column, SheetSections::Section section);
    void setSheetColumn(HomeScrollColumn column);
    void onLoadingChanged();
    void onCurrentLocationChanged();
    void onSheetOpenedChanged();
    void onCurrentConditionChanged();
    void lookUpSelectedPlace();
    static QCoro::Task<void> run(QPointer<HomeContentState> self, std::function<QCoro::Task<void>(HomeContentState *)> work);

    HomeViewModel *m_viewModel;
    Platform m_platform;
    WeatherAnimationState *m_weatherAnimationState;
    QPointer<LocationProvider> m_locationProvider;
    QPointer<Theme> m_theme;
    HomeSheetBinding *m_primaryBinding;
    HomeSheetBinding *m_secondaryBinding;
    HomePresentationBinding *m_sheetPresentation;
    HomePresentationBinding *m_fullScreenPresentation;
    SheetSections::Section m_sheetOpened = SheetSections::None;
    SheetSections::Section m_fullScreenDestination = SheetSections::None;
    HomeScrollColumn m_sheetColumn = HomeScrollColumn::Primary;
    bool m_isDuoInnerDisplay = false;
    bool m_usesSingleColumn = false;
    qreal m_outerCameraInset = 0;
    int m_compactScrollSection = -1;
    int m_primaryScrollSection = -1;
    int m_secondaryScrollSection = -1;
    HomeScrollColumn m_activeScrollColumn = HomeScrollColumn::Primary;
    bool m_visibleOnStart = false;
    quint64 m_scenePhaseRun = 0;
    QTimer m_layoutAnimation;
};
