/*
 * Registers the development-only endpoints on the router. The routes are marked public, so no
 * sign-in is needed, and instead each handler begins with a loopback check. The outbox route
 * returns the stored message list, and the clock route moves server time forward by a whole number
 * of seconds.
 */
#include "dev_routes.h"

#include "api_error.h"
#include "body_reader.h"
#include "outbox.h"
#include "router.h"
#include "server_clock.h"

namespace {

// Throws a forbidden error for any caller whose remote address is not loopback. Each handler calls
// it first, so nothing is read or changed for a remote caller.
void requireLoopback(const RequestContext& ctx) {
    if (!ctx.remoteAddress.isLoopback())
        throw ApiError::forbidden(QStringLiteral("Development endpoints answer only to this machine."));
}

}  // namespace

DevRoutes::DevRoutes(Outbox& outbox, ServerClock& clock) : m_outbox(outbox), m_clock(clock) {}

void DevRoutes::install(Router& router, bool outbox, bool clock) {
    if (outbox) {
        router.add(QStringLiteral("GET"), QStringLiteral("/dev/outbox"), Router::Access::Public,
                   [this](RequestContext& ctx) {
                       requireLoopback(ctx);
                       return ApiReply::ok(QStringLiteral("Outbox"), m_outbox.entries());
                   });
    }
    if (clock) {
        router.add(
            QStringLiteral("POST"), QStringLiteral("/dev/clock/advance"), Router::Access::Public,
            [this](RequestContext& ctx) {
                requireLoopback(ctx);
                const QJsonValue seconds = ctx.body.value(QStringLiteral("seconds"));
                // Rejects a missing, non-numeric or negative "seconds" value. Fractions pass this
                // check and are truncated toward zero by the cast below, so 2.9 advances the clock
                // by two seconds.
                if (!seconds.isDouble() || seconds.toDouble() < 0) {
                    const QString message = QStringLiteral("seconds must be a number of at least 0");
                    throw ApiError::unprocessable(message, QJsonObject{{QStringLiteral("seconds"), message}});
                }
                m_clock.advance(static_cast<qint64>(seconds.toDouble()));
                return ApiReply::ok(
                    QStringLiteral("Clock advanced"),
                    QJsonObject{{QStringLiteral("now"), m_clock.now().toString(Qt::ISODate)}});
            });
    }
}
