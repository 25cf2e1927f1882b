/*
 * Plays one clip through a VideoView and pauses it by time. The URL and play-until setters store a
 * changed value, emit its signal and call update(), which hands the view the URL and a callback
 * that tests each time report with shouldPause(). Until componentComplete() has run, a QML-made
 * object only stores what it is given.
 */
#include "app/OnBoardingPlayer.h"

#include "components/VideoView.h"

#include <cmath>

OnBoardingPlayer::OnBoardingPlayer(QObject *parent)
    : QObject(parent)
    , m_view(std::make_unique<VideoView>())
{
    m_view->setIsLoop(false);
}

OnBoardingPlayer::OnBoardingPlayer(VideoPlayerFactory factory, QObject *parent)
    : QObject(parent)
    , m_view(std::make_unique<VideoView>(std::move(factory)))
{
    m_view->setIsLoop(false);
}

OnBoardingPlayer::~OnBoardingPlayer() = default;

void OnBoardingPlayer::setUrl(const QUrl &url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
    update();
}

void OnBoardingPlayer::setPlayUntil(double seconds)
{
    if (m_playUntil == seconds)
        return;
    m_playUntil = seconds;
    emit playUntilChanged();
    update();
}

QObject *OnBoardingPlayer::videoOutput() const
{
    return m_view->videoOutput();
}

void OnBoardingPlayer::setVideoOutput(QObject *output)
{
    if (m_view->videoOutput() == output)
        return;
    m_view->setVideoOutput(output);
    emit videoOutputChanged();
}

bool OnBoardingPlayer::shouldPause(double currentSeconds, double durationSeconds, double playUntil)
{
    if (currentSeconds >= playUntil)
        return true;
    // An unknown duration (NaN or infinite) must not decide. With playUntil 20 and a duration of
    // 10, a report of 9.4 plays on and 9.5 pauses.
    return std::isfinite(durationSeconds) && currentSeconds >= durationSeconds - 0.5;
}

void OnBoardingPlayer::componentComplete()
{
    m_complete = true;
    update();
}

void OnBoardingPlayer::update()
{
    // QML sets the properties one by one while building; play once they are all in.
    if (!m_complete)
        return;
    // The callback reads m_playUntil at each report, not a copy taken here.
    m_view->setVideo(m_url, [this](double t, double d) {
        if (shouldPause(t, d, m_playUntil) && m_view->player())
            m_view->player()->pause();
    });
    VideoPlayer *player = m_view->player();
    if (player && !player->isPlaying())
        player->play();
}
