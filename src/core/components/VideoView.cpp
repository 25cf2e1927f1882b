/*
 * Drives one video player for a view, making a new one through a factory whenever a different,
 * non-empty address is loaded. Control runs from update through setVideo to loadVideo, after which
 * update plays the player or rewinds it. A timer passes position and duration to an optional
 * handler that belongs to the current clip.
 */
#include "components/VideoView.h"

#include "components/QtVideoPlayer.h"

#include <QVariant>

#include <limits>

namespace {
VideoPlayerFactory &defaultFactory()
{
    static VideoPlayerFactory factory;
    return factory;
}

std::unique_ptr<VideoPlayer> makeDefaultPlayer()
{
    // Looked up each time a player is made, so a factory set later also reaches views built
    // earlier with the default constructor. An empty factory falls back to QtVideoPlayer.
    if (const auto &factory = defaultFactory())
        return factory();
    return std::make_unique<QtVideoPlayer>();
}
} // namespace

void VideoView::setDefaultPlayerFactory(VideoPlayerFactory factory)
{
    defaultFactory() = std::move(factory);
}

VideoView::VideoView(QObject *parent)
    : VideoView(&makeDefaultPlayer, parent)
{
}

VideoView::VideoView(VideoPlayerFactory factory, QObject *parent)
    : QObject(parent)
    , m_factory(std::move(factory))
{
    m_timeObserver.setInterval(timeObserverIntervalMs);
    connect(&m_timeObserver, &QTimer::timeout, this, &VideoView::reportTime);
    setupPlayerController();
}

VideoView::~VideoView() = default;

void VideoView::setVideoOutput(QObject *output)
{
    if (m_videoOutput == output)
        return;
    m_videoOutput = output;
    setupPlayerController();
    // Before the first load there is no player; loadVideo hands it the stored output.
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

void VideoView::setupPlayerController()
{
    // Our VideoSurface always crops to fill; Qt's VideoOutput is told to.
    if (m_videoOutput && m_videoOutput->property("fillMode").isValid())
        m_videoOutput->setProperty("fillMode", 2 /* VideoOutput.PreserveAspectCrop */);
}

void VideoView::update(const QUrl &url, bool isPlaying, bool isLoop)
{
    setVideo(url);
    if (m_player) {
        if (isPlaying) {
            if (!m_player->isPlaying())
                m_player->play();
        } else {
            // Stopping also rewinds, so the next play starts from the beginning.
            m_player->pause();
            m_player->seek(0);
        }
    }
    setIsLoop(isLoop);
}

void VideoView::setVideo(const QUrl &url, TimeHandler handler)
{
    if (url == m_url)
        return;
    loadVideo(url);
    if (handler && m_player) {
        // Stored only after loadVideo, which clears the handler of the previous clip.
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
    // Stopped before the player is replaced, so the old clip's handler never receives times of the
    // new one.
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
    // Without a loaded item the duration is reported as NaN, and without a player the position is
    // 0.
    if (!m_player || !m_player->hasItem()) {
        m_timeHandler(m_player ? m_player->position() : 0.0, nan);
        return;
    }
    m_timeHandler(m_player->position(), m_player->duration());
}
