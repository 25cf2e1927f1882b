#pragma once

#include "components/MediaPlayback.h"

#include <QString>
#include <QStringList>

#include <memory>

class QLibrary;

/**
 * Opens the media module (`cirranel-media.so`) on first use and makes its players. The program
 * looks next to itself first, then where the build tree puts the module. When no file opens, or
 * the one found was built for another interface, it warns once and makes no players: every video
 * view then keeps showing its still image.
 */
class MediaModule
{
public:
    /** The module's file name. */
    static QString fileName();
    /** Where the shared module is looked for, in order: next to the program, then the build tree. */
    static QStringList defaultCandidates();
    /** The program's module, opened from defaultCandidates() on the first call. */
    static MediaModule &shared();

    /** A module opened from the first of @p candidates that loads (tests name their own). */
    explicit MediaModule(QStringList candidates);
    MediaModule(const MediaModule &) = delete;
    MediaModule &operator=(const MediaModule &) = delete;
    ~MediaModule();

    /** Opens the module if not tried yet; true when its players can be made. */
    bool load();
    /** Why load() failed (every file tried and the loader's message); empty after a success. */
    QString errorString() const { return m_error; }
    /** The file that was opened. */
    QString loadedPath() const { return m_loadedPath; }

    /** A new player, or null when the module is not available. */
    std::unique_ptr<MediaPlayback> createPlayback();

private:
    QStringList m_candidates;
    // Not unloaded when it goes (QLibrary never unloads by itself): players may outlive it.
    std::unique_ptr<QLibrary> m_library;
    bool m_tried = false;
    bool m_warned = false;
    CreateMediaPlaybackFunction m_create = nullptr;
    QString m_error;
    QString m_loadedPath;
};
