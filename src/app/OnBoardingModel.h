#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

/** One presentation of the feature page: a title and its text for the video up to `toMinuteVideo` s. */
struct VideoPresentationModel
{
    Q_GADGET
    Q_PROPERTY(double toMinuteVideo MEMBER toMinuteVideo FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)

public:
    double toMinuteVideo = 0;
    QString title;
    QString subtitle;

    friend bool operator==(const VideoPresentationModel &, const VideoPresentationModel &) = default;
};

/**
 * The onboarding flow: which page is shown (0 the feature page, any other the location page) and the
 * progress within it, which the pages write. Every change of the page index to 2 or more asks for
 * completion once (`completionRequested`); the flow itself stores nothing.
 */
class OnBoardingModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentPageIndex READ currentPageIndex WRITE setCurrentPageIndex NOTIFY currentPageIndexChanged FINAL)
    Q_PROPERTY(int currentStepIndex READ currentStepIndex WRITE setCurrentStepIndex NOTIFY currentStepIndexChanged FINAL)
    Q_PROPERTY(int totalSteps READ totalSteps WRITE setTotalSteps NOTIFY totalStepsChanged FINAL)
    Q_PROPERTY(QVariantList videoPresentations READ videoPresentationList CONSTANT FINAL)

public:
    enum SizeClass { Compact, Regular, NoSizeClass };
    Q_ENUM(SizeClass)

    explicit OnBoardingModel(QObject *parent = nullptr);

    int currentPageIndex() const { return m_currentPageIndex; }
    void setCurrentPageIndex(int index);
    int currentStepIndex() const { return m_currentStepIndex; }
    void setCurrentStepIndex(int index);
    int totalSteps() const { return m_totalSteps; }
    void setTotalSteps(int steps);

    /** Raises the page index by one (the pages' way to hand over). */
    Q_INVOKABLE void nextPage();

    /**
     * Width of the page column as a fraction of the screen: the full width when compact, otherwise
     * half in landscape (height below width) and three quarters in portrait.
     */
    static double columnWidthFraction(SizeClass sizeClass, double width, double height);
    /** The same, for QML. */
    Q_INVOKABLE double widthFraction(int sizeClass, double width, double height) const
    {
        return columnWidthFraction(SizeClass(sizeClass), width, height);
    }

    /** The feature page's four presentations, texts looked up now. */
    static QList<VideoPresentationModel> videoPresentations(int providerCount);
    QVariantList videoPresentationList() const;

signals:
    void currentPageIndexChanged();
    void currentStepIndexChanged();
    void totalStepsChanged();
    /** The page index changed to 2 or more: the flow is complete. */
    void completionRequested();

private:
    int m_currentPageIndex = 0;
    int m_currentStepIndex = 0;
    int m_totalSteps = 2;
};
