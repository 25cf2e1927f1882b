/*
 * Holds the onboarding's page and step counters, signalling only real changes, and supplies the
 * feature page's layout fraction and texts. Pages move on through nextPage, which goes through the
 * page setter, so completion is requested from that one place.
 */
#include "app/OnBoardingModel.h"

#include "data/WeatherProvider.h"

#include <QCoreApplication>

OnBoardingModel::OnBoardingModel(QObject *parent)
    : QObject(parent)
{
}

void OnBoardingModel::setCurrentPageIndex(int index)
{
    if (m_currentPageIndex == index)
        return;
    // Stored before the signals, so slots read the new index; listeners hear of the page change
    // before the completion request.
    m_currentPageIndex = index;
    emit currentPageIndexChanged();
    if (index >= 2)
        emit completionRequested();
}

void OnBoardingModel::setCurrentStepIndex(int index)
{
    if (m_currentStepIndex == index)
        return;
    m_currentStepIndex = index;
    emit currentStepIndexChanged();
}

void OnBoardingModel::setTotalSteps(int steps)
{
    if (m_totalSteps == steps)
        return;
    m_totalSteps = steps;
    emit totalStepsChanged();
}

void OnBoardingModel::nextPage()
{
    // There is no upper limit: 0 to 1 only changes the page, 1 to 2 also requests completion.
    setCurrentPageIndex(m_currentPageIndex + 1);
}

double OnBoardingModel::columnWidthFraction(SizeClass sizeClass, double width, double height)
{
    if (sizeClass == Compact)
        return 1.0;
    // A 1024 by 768 screen gives 0.5; a square one counts as portrait and gives 0.75.
    return height < width ? 0.5 : 0.75;
}

QList<VideoPresentationModel> OnBoardingModel::videoPresentations(int providerCount)
{
    // The end times rise, so each entry covers the video from the previous entry's time to its
    // own.
    return {
        {2.4, qtTrId("on_boarding_features_welcome_title"), qtTrId("on_boarding_features_welcome_subtitle")},
        {7.4, qtTrId("on_boarding_features_widgets_title"), qtTrId("on_boarding_features_widgets_subtitle")},
        {10.4, qtTrId("providers_features_subscription_title").arg(QString::number(providerCount)),
         qtTrId("on_boarding_features_providers_subtitle")},
        {19.0, qtTrId("on_boarding_features_themes_title"), qtTrId("on_boarding_features_themes_subtitle")},
    };
}

QVariantList OnBoardingModel::videoPresentationList() const
{
    // Each value is wrapped in a QVariant so that QML can read the entries' properties.
    QVariantList list;
    for (const VideoPresentationModel &presentation : videoPresentations(int(WeatherProvider::allProviders().size())))
        list.append(QVariant::fromValue(presentation));
    return list;
}
