/*
 * Finds, checks and opens the media library, then makes players through the create function
 * resolved from it. createPlayback() calls load(), which tries the candidates in order once and
 * remembers the outcome for every later call.
 */
#include "components/MediaModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMediaModule, "cirranel.media")

QString MediaModule::fileName()
{
    return QStringLiteral("cirranel-media.so");
}

QStringList MediaModule::defaultCandidates()
{
    QStringList candidates;
    // applicationDirPath() needs an application object, so without one this place is left out.
    if (QCoreApplication::instance())
        candidates << QDir(QCoreApplication::applicationDirPath()).filePath(fileName());
#ifdef CIRRANEL_MEDIA_MODULE_BUILD_PATH
    const QString built = QStringLiteral(CIRRANEL_MEDIA_MODULE_BUILD_PATH);
    if (!candidates.contains(built))
        candidates << built;
#endif
    return candidates;
}

MediaModule &MediaModule::shared()
{
    // Built on the first call, so the candidate list is fixed then; an application object created
    // later does not add its folder.
    static MediaModule module(defaultCandidates());
    return module;
}

MediaModule::MediaModule(QStringList candidates)
    : m_candidates(std::move(candidates))
{
}

MediaModule::~MediaModule() = default;

bool MediaModule::load()
{
    // A failed attempt is final too: a module file that appears later is not picked up by this
    // object.
    if (m_tried)
        return m_create != nullptr;
    m_tried = true;
    QStringList failures;
    for (const QString &path : std::as_const(m_candidates)) {
        if (!QFileInfo::exists(path)) {
            failures << QStringLiteral("%1: no such file").arg(path);
            continue;
        }
        auto library = std::make_unique<QLibrary>(path);
        if (!library->load()) {
            failures << library->errorString();
            continue;
        }
        // resolve() gives null for a missing symbol, so a library that is something else is
        // rejected before anything in it is called.
        const auto version = reinterpret_cast<MediaInterfaceVersionFunction>(library->resolve(mediaInterfaceVersionSymbol));
        const auto create = reinterpret_cast<CreateMediaPlaybackFunction>(library->resolve(createMediaPlaybackSymbol));
        if (!version || !create) {
            failures << QStringLiteral("%1: not a media module").arg(path);
            library->unload();
            continue;
        }
        // The version is compared before the create function is ever used, because a player built
        // for another interface could not be called through this one.
        if (version() != MediaPlayback::interfaceVersion) {
            failures << QStringLiteral("%1: built for interface %2, the program needs %3")
                            .arg(path)
                            .arg(version())
                            .arg(MediaPlayback::interfaceVersion);
            library->unload();
            continue;
        }
        // The members are set only after every check has passed, so a non-null m_create means a
        // usable module.
        m_library = std::move(library);
        m_create = create;
        m_loadedPath = path;
        m_error.clear();
        return true;
    }
    // No failures at this point means that the candidate list was empty.
    m_error = failures.isEmpty() ? QStringLiteral("no place to look for %1").arg(fileName())
                                 : failures.join(QStringLiteral("; "));
    return false;
}

std::unique_ptr<MediaPlayback> MediaModule::createPlayback()
{
    if (!load()) {
        // Each video view may ask again, so the flag limits the warning to one per module object.
        if (!m_warned) {
            m_warned = true;
            qCWarning(lcMediaModule).noquote()
                << "Videos are off, their still images show instead: the media module could not be opened ("
                       + m_error + u')';
        }
        return nullptr;
    }
    return std::unique_ptr<MediaPlayback>(m_create());
}
