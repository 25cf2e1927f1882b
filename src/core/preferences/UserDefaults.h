#pragma once

#include <QMutex>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

/**
 * A typed key-value store in one JSON file, the desktop form of the platform's user defaults.
 * Values keep their type: texts, truth values, 64-bit integers and reals.
 *
 * Several threads and several processes may use the same file at once. Every write takes the
 * file's lock (a QLockFile beside it), merges into the file's current content and replaces the
 * file atomically, so no writer loses another's value. Reads take no file lock; they re-read the
 * file whenever it changed on disk since the last read, so they see other processes' writes.
 *
 * A file that cannot be read as a JSON object reads as empty; the first write after that keeps a
 * copy of it beside the file (".corrupt") before replacing it. A file that cannot be opened is
 * never replaced: the write fails instead.
 */
class UserDefaults
{
public:
    /** The path is asked for on every use; an empty path means no store (reads none, writes dropped). */
    using PathProvider = std::function<QString()>;

    explicit UserDefaults(const QString &filePath);
    explicit UserDefaults(PathProvider pathProvider);
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    /**
     * The application's own store, "standard-defaults.json" in the application's config directory.
     * Follows the environment (XDG_CONFIG_HOME) at each use. Never released.
     */
    static UserDefaults &standard();

    /** The file of the application group's suite inside the group directory; empty when there is none. */
    static QString groupSuitePath();

    QString filePath() const;

    /** The stored value: a QString, bool, qint64 or double; an invalid QVariant when absent. */
    QVariant object(const QString &key) const;

    /** Typed reads: none when the key is absent or holds a value that does not convert. */
    std::optional<QString> string(const QString &key) const;
    /** A stored 0 or 1 number also reads as a truth value. */
    std::optional<bool> boolean(const QString &key) const;
    /** A stored truth value reads as 0 or 1, a real only when it is a whole number in range. */
    std::optional<qint64> int64(const QString &key) const;
    /** Integers also read as reals. */
    std::optional<double> real(const QString &key) const;

    /** Every stored key and value. */
    QVariantMap dictionary() const;

    /**
     * While one lives on a thread, each store read on that thread checks its file once and then
     * answers from what it read, for a stretch of code that reads many keys in a row. Keep it to
     * synchronous code, never across a suspension; writes through the store are still seen.
     */
    class ReadBatch
    {
    public:
        ReadBatch();
        ~ReadBatch();
        ReadBatch(const ReadBatch &) = delete;
        ReadBatch &operator=(const ReadBatch &) = delete;
    };

    /** Writes return false when the value could not be stored (no path, unwritable directory). */
    bool set(const QString &value, const QString &key);
    bool set(const char *value, const QString &key) { return set(QString::fromUtf8(value), key); }
    bool set(bool value, const QString &key);
    bool set(qint64 value, const QString &key);
    bool set(int value, const QString &key) { return set(qint64(value), key); }
    /** A non-finite real cannot be kept in the file: the key is removed instead. */
    bool set(double value, const QString &key);
    bool remove(const QString &key);

private:
    struct FileStamp
    {
        bool exists = false;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const FileStamp &) const = default;
    };

    bool write(const QString &key, const QVariant &value);
    QVariantMap snapshot() const;
    static FileStamp stampOf(const QString &path);
    static std::optional<QVariantMap> readFile(const QString &path, bool *openFailed = nullptr);

public:
    /**
     * The values of a suite file's bytes: a JSON object of texts, truth values and numbers (other
     * kinds are left out); blank bytes are an empty suite; none when the bytes are no such object.
     */
    static std::optional<QVariantMap> parseSuite(const QByteArray &bytes);

private:

    PathProvider m_pathProvider;
    mutable QMutex m_mutex;
    mutable QString m_cachedPath;
    mutable FileStamp m_cachedStamp;
    mutable QVariantMap m_cache;
    /** The read batch in which the file was last checked; 0 for none. */
    mutable quint64 m_checkedInBatch = 0;
};
