/*
 * Keeps a JSON file and an in-memory copy of it in step. Typed reads go through object() to
 * snapshot(), which compares the file's stat data with the stamp of the cached copy and parses the
 * file only when they differ. Setters and remove() meet in write(), which merges one key into the
 * file's current content under two file locks, replaces the file, refreshes the cache and then
 * notifies receivers. The cache, its path and its stamp are guarded by m_mutex and must change
 * together; a read batch on a thread skips repeated checks.
 */
#include "preferences/UserDefaults.h"

#include <atomic>

#include "GroupDirectory.h"
#include "preferences/UserDefaultsNotifier.h"

#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <memory>

Q_LOGGING_CATEGORY(lcUserDefaults, "cirranel.preferences")

namespace {
QVariant fromJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        // The JSON reader keeps whole numbers as integers, so 64-bit values survive exactly.
        const QCborValue number = QCborValue::fromJsonValue(value);
        // Read as a double, 9007199254740993 (2^53 + 1) would come back as 9007199254740992.
        if (number.isInteger())
            return qint64(number.toInteger());
        return number.toDouble();
    }
    default:
        return {};
    }
}

// QLockFile guards against other processes only; stores of one process on the same file take
// this mutex as well.
QMutex *fileMutex(const QString &path)
{
    static QMutex tableMutex;
    static QHash<QString, std::shared_ptr<QMutex>> table;
    QMutexLocker lock(&tableMutex);
    // The reference is valid only while tableMutex is held, as another insert may move the
    // entries. The mutex itself stays put, and entries are never removed, so the returned pointer
    // remains good.
    std::shared_ptr<QMutex> &mutex = table[path];
    if (!mutex)
        mutex = std::make_shared<QMutex>();
    return mutex.get();
}

QJsonValue toJson(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool();
    // qint64 is a long long, so this case takes the integers; a QVariant made from a plain int
    // would reach the default and be left out of the file.
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    default:
        return QJsonValue::Undefined;
    }
}
} // namespace

UserDefaults::UserDefaults(const QString &filePath)
    : m_pathProvider([filePath] { return filePath; })
{
}

UserDefaults::UserDefaults(PathProvider pathProvider)
    : m_pathProvider(std::move(pathProvider))
{
}

UserDefaults &UserDefaults::standard()
{
    static auto *store = new UserDefaults([]() -> QString {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        if (dir.isEmpty())
            return {};
        return dir + QStringLiteral("/standard-defaults.json");
    });
    return *store;
}

QString UserDefaults::groupSuitePath()
{
    // A read needs no folder (no file reads as empty) and a write makes it: the path is enough.
    const QString dir = GroupDirectory::location();
    if (dir.isEmpty())
        return {};
    return dir + QLatin1Char('/') + QLatin1String(GroupDirectory::suiteName) + QStringLiteral(".json");
}

QString UserDefaults::filePath() const
{
    return m_pathProvider ? m_pathProvider() : QString();
}

UserDefaults::FileStamp UserDefaults::stampOf(const QString &path)
{
    struct stat info {};
    // Any stat failure, not just a missing file, gives the default stamp with exists false, which
    // snapshot() treats as an empty suite.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    FileStamp stamp;
    stamp.exists = true;
    // A replaced file normally has another inode, so a swap is noticed even when size and times
    // match. The change time also catches a rewrite whose modification time was set back.
    stamp.inode = quint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return stamp;
}

// An empty result has two causes that write() must tell apart: openFailed is true when the file
// exists but cannot be opened, and false when its bytes are not a JSON object. A missing file is
// neither; it gives an empty map.
std::optional<QVariantMap> UserDefaults::readFile(const QString &path, bool *openFailed)
{
    if (openFailed)
        *openFailed = false;
    QFile file(path);
    if (!file.exists())
        return QVariantMap();
    if (!file.open(QIODevice::ReadOnly)) {
        if (openFailed)
            *openFailed = true;
        return std::nullopt;
    }
    return parseSuite(file.readAll());
}

std::optional<QVariantMap> UserDefaults::parseSuite(const QByteArray &bytes)
{
    if (bytes.trimmed().isEmpty())
        return QVariantMap();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;

    QVariantMap values;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        QVariant value = fromJson(it.value());
        if (value.isValid())
            values.insert(it.key(), std::move(value));
    }
    return values;
}

namespace {

// The depth lets batches nest: only the outermost one draws a number, and only its end clears it.
// Numbers start at 1 because 0 means no batch.
thread_local int t_readBatchDepth = 0;
thread_local quint64 t_readBatch = 0;
std::atomic<quint64> g_nextReadBatch{1};

} // namespace

UserDefaults::ReadBatch::ReadBatch()
{
    if (t_readBatchDepth++ == 0)
        t_readBatch = g_nextReadBatch.fetch_add(1);
}

UserDefaults::ReadBatch::~ReadBatch()
{
    if (--t_readBatchDepth == 0)
        t_readBatch = 0;
}

QVariantMap UserDefaults::snapshot() const
{
    // Inside a batch this answers without asking for the path or the file's stamp again. write()
    // refreshes m_cache itself, so a value just set through this store is still seen here.
    if (t_readBatch != 0) {
        QMutexLocker lock(&m_mutex);
        if (m_checkedInBatch == t_readBatch)
            return m_cache;
    }
    const QString path = filePath();
    if (path.isEmpty())
        return {};
    QMutexLocker lock(&m_mutex);
    // One mark serves all threads: a read elsewhere overwrites it, outside a batch with 0, and the
    // batch's next read then checks the file once more.
    m_checkedInBatch = t_readBatch;
    // Stat before reading: a file replaced in between is then read again next time, never missed.
    const FileStamp stamp = stampOf(path);
    if (!stamp.exists) {
        // No file is an empty suite; it is read as soon as it is there.
        m_cache.clear();
        m_cachedPath = path;
        m_cachedStamp = stamp;
    } else if (path != m_cachedPath || stamp != m_cachedStamp) {
        const auto values = readFile(path);
        if (!values && stamp.exists)
            qCWarning(lcUserDefaults) << "Unreadable preference file, reading it as empty:" << path;
        // The stamp is stored even when parsing failed, so a damaged file is not parsed and warned
        // about again at every read until it changes.
        m_cache = values.value_or(QVariantMap());
        m_cachedPath = path;
        m_cachedStamp = stamp;
    }
    return m_cache;
}

QVariant UserDefaults::object(const QString &key) const
{
    return snapshot().value(key);
}

QVariantMap UserDefaults::dictionary() const
{
    return snapshot();
}

std::optional<QString> UserDefaults::string(const QString &key) const
{
    const QVariant value = object(key);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return std::nullopt;
}

std::optional<bool> UserDefaults::boolean(const QString &key) const
{
    const QVariant value = object(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
    case QMetaType::Double: {
        const double number = value.toDouble();
        // A stored 1 gives true and 0 gives false, while 2 or 0.5 gives none rather than counting
        // as true.
        if (number == 0 || number == 1)
            return number == 1;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<qint64> UserDefaults::int64(const QString &key) const
{
    const QVariant value = object(key);
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Double: {
        const double number = value.toDouble();
        // 2^63 itself is out of range; every double below it converts exactly.
        constexpr double limit = 9223372036854775808.0;
        // 3.0 passes and gives 3; 2.5 fails because its truncation is 2. Infinity and NaN are
        // stopped first, so the cast never sees a value that does not fit.
        if (std::isfinite(number) && std::trunc(number) == number && number >= -limit && number < limit)
            return qint64(number);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> UserDefaults::real(const QString &key) const
{
    const QVariant value = object(key);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
        return value.toDouble();
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    default:
        return std::nullopt;
    }
}

bool UserDefaults::set(const QString &value, const QString &key)
{
    return write(key, value);
}

bool UserDefaults::set(bool value, const QString &key)
{
    return write(key, value);
}

bool UserDefaults::set(qint64 value, const QString &key)
{
    return write(key, value);
}

bool UserDefaults::set(double value, const QString &key)
{
    if (!std::isfinite(value))
        return write(key, QVariant());
    return write(key, value);
}

bool UserDefaults::remove(const QString &key)
{
    return write(key, QVariant());
}

bool UserDefaults::write(const QString &key, const QVariant &value)
{
    // The path is taken once for the whole write, so the locks, the file and the cache entry
    // belong to the same place even if the provider's answer changes meanwhile.
    const QString path = filePath();
    if (path.isEmpty())
        return false;

    // Readers of this object only wait for the cache update at the end, never for the file work.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qCWarning(lcUserDefaults) << "Cannot create the directory of" << path;
        return false;
    }

    // Other processes write the same file: hold its lock while merging into what is on disk now.
    QMutexLocker fileLockInProcess(fileMutex(path));
    QLockFile fileLock(path + QStringLiteral(".lock"));
    if (!fileLock.lock()) {
        qCWarning(lcUserDefaults) << "Cannot lock" << path << fileLock.error();
        return false;
    }

    bool openFailed = false;
    std::optional<QVariantMap> values = readFile(path, &openFailed);
    if (openFailed) {
        // Replacing a file we cannot read would throw away every other value in it.
        qCWarning(lcUserDefaults) << "Cannot read" << path << "- value not stored";
        return false;
    }
    if (!values) {
        // Start afresh only once the damaged file is kept aside; without that copy, keep it as it is.
        const QString backup = path + QStringLiteral(".corrupt");
        // QFile::copy() refuses an existing target, so the earlier copy has to go first; just the
        // latest damaged file is kept.
        QFile::remove(backup);
        if (!QFile::copy(path, backup)) {
            qCWarning(lcUserDefaults) << "Cannot keep the unreadable" << path << "aside - value not stored";
            return false;
        }
        qCWarning(lcUserDefaults) << "Unreadable preference file kept as" << backup;
        values = QVariantMap();
    }
    // An invalid value means removal. Removing an absent key still rewrites the file and notifies
    // receivers.
    if (value.isValid())
        values->insert(key, value);
    else
        values->remove(key);

    QJsonObject object;
    for (auto it = values->constBegin(); it != values->constEnd(); ++it) {
        const QJsonValue json = toJson(it.value());
        if (!json.isUndefined())
            object.insert(it.key(), json);
    }

    // The new text goes to a temporary file that commit() renames over the old one. Readers, which
    // take no file lock, thus find one whole version or the other, and a failed step leaves the
    // old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        qCWarning(lcUserDefaults) << "Cannot write" << path << file.errorString();
        return false;
    }

    // The stamp is taken while the file lock is still held. After the release another process
    // could replace the file, and its stamp would be stored beside our values, hiding its change
    // from snapshot().
    const FileStamp stamp = stampOf(path);
    {
        QMutexLocker lock(&m_mutex);
        m_cache = *values;
        m_cachedPath = path;
        m_cachedStamp = stamp;
    }
    // Receivers on this thread may read or write a store at once: no lock may be held here.
    fileLock.unlock();
    fileLockInProcess.unlock();
    Q_EMIT UserDefaultsNotifier::instance()->didChange(this);
    return true;
}
