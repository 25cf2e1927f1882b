#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

/**
 * Makes a file or directory unwritable for the test's lifetime: by its mode bits for an ordinary
 * user, by the immutable flag when the tests run as root (whom mode bits do not stop). `active()`
 * is false when neither works on this file system; the test should then skip.
 */
class ReadOnlyPath
{
public:
    explicit ReadOnlyPath(QString path)
        : m_path(std::move(path))
    {
        if (::geteuid() == 0) {
            m_immutable = setImmutable(true);
        } else {
            m_previous = QFile::permissions(m_path);
            const QFileDevice::Permissions readOnly = m_previous
                & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther);
            m_chmodded = QFile::setPermissions(m_path, readOnly);
        }
        // Whatever the means, it only counts when a write is really refused.
        m_active = (m_immutable || m_chmodded) && ::access(m_path.toUtf8().constData(), W_OK) != 0;
    }
    ~ReadOnlyPath() { release(); }
    ReadOnlyPath(const ReadOnlyPath &) = delete;
    ReadOnlyPath &operator=(const ReadOnlyPath &) = delete;

    bool active() const { return m_active; }

    /** Makes the path writable again (also done at destruction). */
    void release()
    {
        if (m_immutable)
            setImmutable(false);
        if (m_chmodded)
            QFile::setPermissions(m_path, m_previous);
        m_immutable = m_chmodded = m_active = false;
    }

private:
    bool setImmutable(bool on)
    {
        const int fd = ::open(m_path.toUtf8().constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QString m_path;
    QFileDevice::Permissions m_previous;
    bool m_immutable = false;
    bool m_chmodded = false;
    bool m_active = false;
};
