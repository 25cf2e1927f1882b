#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "components/VideoPlayer.h"

class VideoView;

/**
 * The onboarding pages' player: plays `url` muted and pauses at the first time report at or after
 * `playUntil` seconds, or within the clip's last half second (so a looping clip stops before it starts
 * again). Every update of either property resumes a paused clip; the next report pauses it again
 * while the condition still holds.
 */
class OnBoardingPlayer : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged FINAL)
    Q_PROPERTY(double playUntil READ playUntil WRITE setPlayUntil NOTIFY playUntilChanged FINAL)
    Q_PROPERTY(QObject *videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged FINAL)

public:
    explicit OnBoardingPlayer(QObject *parent = nullptr);
    /** A player whose clips play through players from @p factory (tests pass a fake). */
    explicit OnBoardingPlayer(VideoPlayerFactory factory, QObject *parent = nullptr);
    ~OnBoardingPlayer() override;

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url);
    double playUntil() const { return m_playUntil; }
    void setPlayUntil(double seconds);
    QObject *videoOutput() const;
    void setVideoOutput(QObject *output);

    VideoView *videoView() const { return m_view.get(); }

    /** The pause rule for one time report: t ≥ playUntil, or t ≥ duration − 0.5 when it is known. */
    static bool shouldPause(double currentSeconds, double durationSeconds, double playUntil);

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

signals:
    void urlChanged();
    void playUntilChanged();
    void videoOutputChanged();

private:
    void update();

    std::unique_ptr<VideoView> m_view;
    QUrl m_url;
    double m_playUntil = 0;
    bool m_complete = true;
};
