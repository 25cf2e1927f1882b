#include "components/QtVideoPlayer.h"

#include <QMediaPlayer>

#include <limits>

QtVideoPlayer::QtVideoPlayer(QObject *parent)
    : VideoPlayer(parent)
    , m_player(new QMediaPlayer(this))
{
}

QtVideoPlayer::~QtVideoPlayer() = default;

void QtVideoPlayer::setVideoOutput(QObject *output)
{
    m_player->setVideoOutput(output);
}

void QtVideoPlayer::setSource(const QUrl &url)
{
    m_player->setSource(url);
}

void QtVideoPlayer::setLooping(bool looping)
{
    m_player->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

void QtVideoPlayer::play()
{
    m_player->play();
}

void QtVideoPlayer::pause()
{
    m_player->pause();
}

void QtVideoPlayer::seek(double seconds)
{
    m_player->setPosition(qint64(seconds * 1000.0));
}

bool QtVideoPlayer::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

bool QtVideoPlayer::hasItem() const
{
    const auto status = m_player->mediaStatus();
    return !m_player->source().isEmpty() && status != QMediaPlayer::NoMedia && status != QMediaPlayer::InvalidMedia;
}

double QtVideoPlayer::position() const
{
    return m_player->position() / 1000.0;
}

double QtVideoPlayer::duration() const
{
    const qint64 ms = m_player->duration();
    return ms > 0 ? ms / 1000.0 : std::numeric_limits<double>::quiet_NaN();
}
