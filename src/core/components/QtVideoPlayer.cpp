/*
 * Forwards the VideoPlayer calls to a playback that the constructor gets once from a MediaModule.
 * That pointer may be null, so every call checks it first: commands then do nothing, and queries
 * answer false, 0 or NaN. Only setVideoOutput does more than forward, choosing between a frame
 * handler and a plain output.
 */
#include "components/QtVideoPlayer.h"

#include "components/MediaModule.h"
#include "components/VideoSurface.h"

#include <QPointer>

#include <limits>

QtVideoPlayer::QtVideoPlayer(QObject *parent)
    : QtVideoPlayer(MediaModule::shared(), parent)
{
}

QtVideoPlayer::QtVideoPlayer(MediaModule &module, QObject *parent)
    : VideoPlayer(parent)
    , m_playback(module.createPlayback())
{
}

// Defined here because the header only forward-declares MediaPlayback, and unique_ptr needs the
// complete type to delete it.
QtVideoPlayer::~QtVideoPlayer() = default;

void QtVideoPlayer::setVideoOutput(QObject *output)
{
    if (!m_playback)
        return;
    if (auto *surface = qobject_cast<VideoSurface *>(output)) {
        // The handler can outlive the surface, so it holds a QPointer, which turns null when the
        // surface is destroyed; later frames are then dropped.
        m_playback->setFrameHandler([surface = QPointer<VideoSurface>(surface)](const QImage &frame) {
            if (surface)
                surface->presentFrame(frame);
        });
        return;
    }
    m_playback->setVideoOutput(output);
}

void QtVideoPlayer::setSource(const QUrl &url)
{
    if (m_playback)
        m_playback->setSource(url);
}

void QtVideoPlayer::setLooping(bool looping)
{
    if (m_playback)
        m_playback->setLooping(looping);
}

void QtVideoPlayer::play()
{
    if (m_playback)
        m_playback->play();
}

void QtVideoPlayer::pause()
{
    if (m_playback)
        m_playback->pause();
}

void QtVideoPlayer::seek(double seconds)
{
    if (m_playback)
        m_playback->seek(seconds);
}

bool QtVideoPlayer::isPlaying() const
{
    return m_playback && m_playback->isPlaying();
}

bool QtVideoPlayer::hasItem() const
{
    return m_playback && m_playback->hasItem();
}

double QtVideoPlayer::position() const
{
    return m_playback ? m_playback->position() : 0.0;
}

double QtVideoPlayer::duration() const
{
    return m_playback ? m_playback->duration() : std::numeric_limits<double>::quiet_NaN();
}
