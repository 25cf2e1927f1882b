/*
 * Plays one looping clip at a time through a player made by a factory, and lets the caller follow
 * its time. setVideo passes a changed address to loadVideo, which makes a fresh player for each
 * non-empty one; a repeating timer then hands position and duration to the caller's handler. The
 * output object is remembered here, so it can be set before a player exists.
 */
#include "home/VideoView.h"

#include "home/QtVideoPlayer.h"

#include <limits>

VideoView::VideoView(QObject *parent)
    : VideoView([] { return std::make_unique<QtVideoPlayer>(); }, parent)
{
}

VideoView::VideoView(VideoPlayerFactory factory, QObject *parent)
    : QObject(parent)
    , m_factory(std::move(factory))
{
    m_timeObserver.setInterval(timeObserverIntervalMs);
    connect(&m_timeObserver, &QTimer::timeout, this, &VideoView::reportTime);
}

VideoView::~VideoView() = default;

void VideoView::setVideoOutput(QObject *output)
{
    if (m_videoOutput == output)
        return;
    m_videoOutput = output;
    if (m_player)
        m_player->setVideoOutput(output);
    emit videoOutputChanged();
}

void VideoView::setIsLoop(bool isLoop)
{
    if (m_isLoop == isLoop)
        return;
    m_isLoop = isLoop;
    emit isLoopChanged();
}

void VideoView::setVideo(const QUrl &url, TimeHandler handler)
{
    if (url == m_url)
        return;
    loadVideo(url);
    if (handler && m_player) {
        // Stored only after loadVideo, which clears the handler and stops the timer; set any
        // earlier, it would be lost.
        m_timeHandler = std::move(handler);
        m_timeObserver.start();
    }
}

void VideoView::loadVideo(const QUrl &url)
{
    m_url = url;
    emit urlChanged();
    if (url.isEmpty())
        return;
    m_timeObserver.stop();
    m_timeHandler = {};
    m_player = m_factory();
    m_player->setVideoOutput(m_videoOutput);
    m_player->setSource(url);
    // Clips always loop: a caller that wants a single run pauses before the end.
    m_player->setLooping(true);
}

void VideoView::reportTime()
{
    if (!m_timeHandler)
        return;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Without an item the duration is reported as NaN, which a handler has to test for before
    // calculating with it.
    if (!m_player || !m_player->hasItem()) {
        m_timeHandler(m_player ? m_player->position() : 0.0, nan);
        return;
    }
    m_timeHandler(m_player->position(), m_player->duration());
}
