/*
 * Parses the command line, opens the database and seeds demo data when asked. It then builds the
 * shared services and every route group, registers all routes on one router, and serves them over
 * HTTP until the event loop ends. All of these objects are stack locals in one try block, so the
 * references they hold to each other stay valid for as long as exec() runs. Bad arguments exit
 * with status 2, and setup failures exit with status 1.
 */
#include "access_policy.h"
#include "api_error.h"
#include "attendee_routes.h"
#include "auth_routes.h"
#include "auth_service.h"
#include "dashboard_routes.h"
#include "database.h"
#include "dev_http_server.h"
#include "dev_routes.h"
#include "meeting_routes.h"
#include "outbox.h"
#include "router.h"
#include "secure_random.h"
#include "seeder.h"
#include "server_clock.h"
#include "server_options.h"
#include "sign_in_throttle.h"
#include "station_routes.h"
#include "user_routes.h"

#include <QCoreApplication>
#include <QTextStream>
#include <exception>
#include <optional>

namespace {

// Wraps an IPv6 address in brackets so the printed URL is usable, for example ::1 becomes [::1].
// An IPv4 address is printed unchanged.
QString urlHost(const QHostAddress& address) {
    return address.protocol() == QAbstractSocket::IPv6Protocol
               ? QLatin1Char('[') + address.toString() + QLatin1Char(']')
               : address.toString();
}

// Returns at once when no seed set was named. When no demo password was given, a random one is
// generated, and it is printed only if seeding actually happens.
void seedIfAsked(Database& db, const ServerOptions& options, const ServerClock& clock) {
    if (options.seed.isEmpty())
        return;
    QTextStream out(stdout);
    const QString password = options.demoPassword.isEmpty() ? SecureRandom::password() : options.demoPassword;
    // The seeder receives today's local date and the current time as ISO text, both read from the
    // server clock.
    Seeder seeder(db, clock.now().toLocalTime().date(), clock.now().toString(Qt::ISODate));
    // A false result means accounts already exist. In that case nothing is seeded and no password
    // is shown.
    if (!seeder.seed(options.seed, password)) {
        out << "The database already holds accounts; seeding skipped." << Qt::endl;
        return;
    }
    out << "Seeded " << options.seed << " data. Demo sign-in names: superadmin, admin, clerk, clerk2"
        << Qt::endl;
    if (options.demoPassword.isEmpty())
        out << "Demo password (shown only now): " << password << Qt::endl;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rollvane_devserver"));
    QTextStream err(stderr);

    QString problem;
    const std::optional<ServerOptions> options =
        ServerOptions::parse(QCoreApplication::arguments(), &problem);
    if (!options) {
        err << problem << Qt::endl;
        return 2;
    }
    // This only warns: a non-loopback address is still used as given.
    if (!options->listenAddress.isLoopback()) {
        err << "Warning: listening on " << options->listenAddress.toString()
            << ", which other machines can reach. This server speaks plain HTTP: use it only on a trusted "
               "network."
            << Qt::endl;
    }

    try {
        Database db(options->dataFile);
        ServerClock clock;
        seedIfAsked(db, *options, clock);

        // Each object is built after everything it takes by reference. Because all of them are
        // declared before the server, they are destroyed after it.
        Outbox outbox(clock);
        SignInThrottle throttle(clock);
        AuthService auth(db, clock, outbox, throttle, options->accessTtlSeconds);
        AccessPolicy policy(db);
        Router router;
        AuthRoutes authRoutes(auth);
        DashboardRoutes dashboardRoutes(db, policy);
        MeetingRoutes meetingRoutes(db, policy, clock);
        AttendeeRoutes attendeeRoutes(db, policy, clock);
        StationRoutes stationRoutes(db, policy, clock);
        UserRoutes userRoutes(db, policy, clock);
        DevRoutes devRoutes(outbox, clock);
        authRoutes.install(router);
        dashboardRoutes.install(router);
        meetingRoutes.install(router);
        attendeeRoutes.install(router);
        stationRoutes.install(router);
        userRoutes.install(router);
        // Dev routes are added only for the flags set on the command line. With both flags off,
        // this call adds nothing.
        devRoutes.install(router, options->devOutbox, options->devClock);

        DevHttpServer server(router, auth);
        // listen returns 0 on failure. Otherwise it returns the port actually bound, which is the
        // value printed below, so a requested port of 0 shows the real one.
        const quint16 port = server.listen(options->listenAddress, options->port);
        if (port == 0) {
            err << "Cannot listen on " << options->listenAddress.toString() << " port " << options->port
                << Qt::endl;
            return 1;
        }
        QTextStream(stdout) << "Listening on http://" << urlHost(options->listenAddress) << ':' << port
                            << Qt::endl;
        return QCoreApplication::exec();
    } catch (const ApiError& e) {
        err << "rollvane_devserver: " << e.message() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        err << "rollvane_devserver: " << e.what() << Qt::endl;
        return 1;
    }
}
