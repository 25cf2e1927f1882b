#pragma once

#include <QImage>
#include <QUrl>

#include <functional>

class QObject;

/**
 * One muted player of the media module (`cirranel-media.so`), the only part of the program that links
 * Qt Multimedia. The module is opened the first time a player is made (MediaModule), so that starting
 * the program does not load Qt Multimedia and the audio libraries under it. A plain interface with
 * inline members only: neither side needs the other's symbols.
 */
class MediaPlayback
{
public:
    /** Raised whenever this interface changes; the loader refuses a module built for another. */
    static constexpr int interfaceVersion = 1;

    /** Receives each decoded frame, on the thread that made the player. */
    using FrameHandler = std::function<void(const QImage &frame)>;

    virtual ~MediaPlayback() = default;

    /** Renders into @p output (an object with a `videoSink` method, as Qt's VideoOutput), or nowhere. */
    virtual void setVideoOutput(QObject *output) = 0;
    /** Renders into a sink of the player's own and hands every frame, as an image, to @p handler. */
    virtual void setFrameHandler(FrameHandler handler) = 0;
    virtual void setSource(const QUrl &url) = 0;
    virtual void setLooping(bool looping) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(double seconds) = 0;
    virtual bool isPlaying() const = 0;
    virtual bool hasItem() const = 0;
    virtual double position() const = 0;
    /** NaN while the duration is not known. */
    virtual double duration() const = 0;
};

/** The module's two entry points, looked up by name. */
extern "C" {
using MediaInterfaceVersionFunction = int (*)();
using CreateMediaPlaybackFunction = MediaPlayback *(*)();
}
inline constexpr char mediaInterfaceVersionSymbol[] = "cirranelMediaInterfaceVersion";
inline constexpr char createMediaPlaybackSymbol[] = "cirranelCreateMediaPlayback";
