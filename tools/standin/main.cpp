// cirranel-standin: serves the app's web endpoints on 127.0.0.1 for offline development and tests.
#include "RadarRoutes.h"
#include "StandinServer.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QDateTime>

#include <cstdio>

// Turns the command line into a configured StandinServer, then hands control to the Qt event loop.
// The port, cyclone and clock values are checked before the server starts listening; a bad one
// ends the program with exit code 2, a failed listen with 1, both with a message on stderr. Once
// listening succeeds, one line with the port goes to stdout.
int main(int argc, char **argv)
{
    // A GUI application (offscreen) so that base-map tiles can draw city names.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads QT_QPA_PLATFORM while constructing this object, so the variable has to be set
    // before it.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cirranel-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Local stand-in for the weather, air-quality and map services. Listens on 127.0.0.1 only."));
    parser.addHelpOption();
    const QCommandLineOption portOption(
        QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one (default %1).").arg(StandinServer::kDefaultPort),
        QStringLiteral("N"), QString::number(StandinServer::kDefaultPort));
    const QCommandLineOption nowOption(
        QStringLiteral("now"), QStringLiteral("Fixed clock as an ISO 8601 date-time, e.g. 2026-06-21T12:00:00Z."),
        QStringLiteral("datetime"));
    const QCommandLineOption allAlertsOption(
        QStringLiteral("all-alerts"), QStringLiteral("Give every place three alerts: an expired, a running and a future one."));
    const QCommandLineOption animationsOption(
        QStringLiteral("animations-dir"), QStringLiteral("Directory of the /animations/<folder>/<condition>.mp4 clips."),
        QStringLiteral("dir"));
    const QCommandLineOption cyclonesOption(
        QStringLiteral("cyclones"), QStringLiteral("\"none\" serves a cyclone feed without storms (default: \"some\")."),
        QStringLiteral("some|none"), QStringLiteral("some"));
    parser.addOption(portOption);
    parser.addOption(nowOption);
    parser.addOption(allAlertsOption);
    parser.addOption(animationsOption);
    parser.addOption(cyclonesOption);
    // Exits the process itself for --help or an unknown option, so options must be added before
    // this call.
    parser.process(app);

    bool ok = false;
    // Text such as "abc" or "-1" clears ok. 70000 parses, so the range test has to catch it: the
    // later quint16 cast would turn it into 4464.
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        std::fprintf(stderr, "cirranel-standin: --port must be a number from 0 to 65535\n");
        return 2;
    }

    const QString cyclones = parser.value(cyclonesOption);
    if (cyclones != QLatin1String("some") && cyclones != QLatin1String("none")) {
        std::fprintf(stderr, "cirranel-standin: --cyclones must be \"some\" or \"none\"\n");
        return 2;
    }
    // Static setting, made on the class and not on the server object below.
    CycloneRoute::setServeStorms(cyclones == QLatin1String("some"));

    StandinServer server;
    if (parser.isSet(nowOption)) {
        // A date-time without "Z" or an offset is taken as local time.
        const QDateTime now = QDateTime::fromString(parser.value(nowOption), Qt::ISODateWithMs);
        if (!now.isValid()) {
            std::fprintf(stderr, "cirranel-standin: --now must be an ISO 8601 date-time\n");
            return 2;
        }
        server.setNow(now);
    }

    server.setAllAlerts(parser.isSet(allAlertsOption));
    if (parser.isSet(animationsOption))
        server.setAnimationsDirectory(parser.value(animationsOption));

    if (!server.listen(quint16(port))) {
        std::fprintf(stderr, "cirranel-standin: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    // Prints the server's own port, because the requested one may be 0.
    std::printf("%s%u\n", StandinServer::kListeningLinePrefix, unsigned(server.port()));
    // Piped stdout is normally block-buffered, so without the flush a reader could wait for this
    // line while exec() runs.
    std::fflush(stdout);
    return app.exec();
}
