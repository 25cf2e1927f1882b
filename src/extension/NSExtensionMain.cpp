#include "NSExtensionMain.h"

#include "ExtensionHost.h"
#include "ExtensionInfo.h"
#include "companions/Intent.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcExtension, "cirranel.extension")

namespace {

bool isOpen(int fd)
{
    return ::fcntl(fd, F_GETFD) != -1;
}

// A standard descriptor the caller closed is filled with /dev/null before anything else opens a
// file, so that no database or event descriptor can take its number and be read as requests or
// written with answers.
bool fillClosedStandardDescriptors()
{
    const bool outputOpen = isOpen(STDOUT_FILENO);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (isOpen(fd))
            continue;
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened >= 0) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
    return outputOpen;
}

} // namespace

int NSExtensionMain(int argc, char *argv[])
{
    if (!fillClosedStandardDescriptors()) {
        // Without an output no request can be answered.
        return 74;
    }
    // A reader that went away must show up as a failed write, not end the program by a signal.
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("PlaceSelectIntentModule"));

    const QMetaObject &principalClass = ExtensionInfo::principalClass();
    std::unique_ptr<QObject> principal(principalClass.newInstance());
    auto *extension = qobject_cast<Extension *>(principal.get());
    if (!extension) {
        qCCritical(lcExtension) << "cannot make the principal class" << principalClass.className();
        return 70;
    }

    int exitCode = 0;
    ExtensionHost host(extension, ExtensionInfo::intentsSupported(), STDIN_FILENO, STDOUT_FILENO);
    QObject::connect(&host, &ExtensionHost::finished, &app, [&exitCode](int code) {
        exitCode = code;
        QCoreApplication::exit(code);
    });
    host.start();
    app.exec();
    return exitCode;
}
