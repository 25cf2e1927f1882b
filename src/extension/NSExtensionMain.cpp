#include "NSExtensionMain.h"

#include "ExtensionHost.h"
#include "ExtensionInfo.h"
#include "companions/Intent.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <csignal>
#include <memory>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcExtension, "cirranel.extension")

int NSExtensionMain(int argc, char *argv[])
{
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
