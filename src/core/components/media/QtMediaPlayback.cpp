// The media module: a MediaPlayback over QMediaPlayer. Built as its own shared module so that only
// a program that makes a player loads Qt Multimedia (see components/MediaModule.h).
#include "components/MediaPlayback.h"

#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

#include <limits>
#include <memory>

namespace {

/** No audio output, so every clip plays muted; looping uses the player's own infinite loop count. */
class QtMediaPlayback final : public MediaPlayback
{
public:
    ~QtMediaPlayback() override
    {
        // The player goes first, so no frame reaches a handler after this.
        m_player.reset();
        m_sink.reset();
    }

    void setVideoOutput(QObject *output) override
    {
        m_handler = {};
        m_player->setVideoOutput(output);
    }

    void setFrameHandler(FrameHandler handler) override
    {
        m_handler = std::move(handler);
        if (!m_handler) {
            m_player->setVideoOutput(static_cast<QObject *>(nullptr));
            return;
        }
        if (!m_sink) {
            m_sink = std::make_unique<QVideoSink>();
            // The sink lives on this thread, so frames from the decoding threads arrive here queued.
            // One sink for the player's life: a new output only changes who gets the frames.
            QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, m_sink.get(),
                             [this](const QVideoFrame &frame) {
                                 if (!m_handler || !frame.isValid())
                                     return;
                                 const QImage image = frame.toImage();
                                 if (!image.isNull())
                                     m_handler(image);
                             });
        }
        if (m_player->videoSink() != m_sink.get())
            m_player->setVideoSink(m_sink.get());
    }

    void setSource(const QUrl &url) override { m_player->setSource(url); }
    void setLooping(bool looping) override { m_player->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once); }
    void play() override { m_player->play(); }
    void pause() override { m_player->pause(); }
    void seek(double seconds) override { m_player->setPosition(qint64(seconds * 1000.0)); }
    bool isPlaying() const override { return m_player->playbackState() == QMediaPlayer::PlayingState; }

    bool hasItem() const override
    {
        const auto status = m_player->mediaStatus();
        return !m_player->source().isEmpty() && status != QMediaPlayer::NoMedia
               && status != QMediaPlayer::InvalidMedia;
    }

    double position() const override { return m_player->position() / 1000.0; }

    double duration() const override
    {
        const qint64 ms = m_player->duration();
        return ms > 0 ? ms / 1000.0 : std::numeric_limits<double>::quiet_NaN();
    }

private:
    std::unique_ptr<QMediaPlayer> m_player = std::make_unique<QMediaPlayer>();
    std::unique_ptr<QVideoSink> m_sink;
    FrameHandler m_handler;
};

} // namespace

extern "C" Q_DECL_EXPORT int cirranelMediaInterfaceVersion()
{
    return MediaPlayback::interfaceVersion;
}

extern "C" Q_DECL_EXPORT MediaPlayback *cirranelCreateMediaPlayback()
{
    return new QtMediaPlayback;
}
