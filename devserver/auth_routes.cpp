/*
 * Maps each authentication endpoint to one AuthService call and holds no logic of its own. Only
 * logout and profile are registered as SignedIn, and they receive the authenticated user from the
 * request context. The other six are Public and pass the raw JSON body, so AuthService does all of
 * their validation. The AuthService reference is captured through this, so it must outlive the
 * router's handlers.
 */
#include "auth_routes.h"

#include "auth_service.h"
#include "router.h"

AuthRoutes::AuthRoutes(AuthService& auth) : m_auth(auth) {}

void AuthRoutes::install(Router& router) {
    using Access = Router::Access;
    const QString post = QStringLiteral("POST");
    router.add(post, QStringLiteral("/api/auth/login"), Access::Public,
               [this](RequestContext& ctx) { return m_auth.login(ctx.body); });
    router.add(post, QStringLiteral("/api/auth/mfa/request-code"), Access::Public,
               [this](RequestContext& ctx) { return m_auth.requestMfaCode(ctx.body); });
    router.add(post, QStringLiteral("/api/auth/mfa/verify"), Access::Public,
               [this](RequestContext& ctx) { return m_auth.verifyMfa(ctx.body); });
    router.add(post, QStringLiteral("/api/auth/refresh"), Access::Public,
               [this](RequestContext& ctx) { return m_auth.refresh(ctx.body); });
    // Logout needs the signed-in user because it revokes the session named in that user's access
    // token.
    router.add(post, QStringLiteral("/api/auth/logout"), Access::SignedIn,
               [this](RequestContext& ctx) { return m_auth.logout(ctx.user); });
    router.add(QStringLiteral("GET"), QStringLiteral("/api/auth/profile"), Access::SignedIn,
               [this](RequestContext& ctx) { return m_auth.profile(ctx.user); });
    router.add(post, QStringLiteral("/api/auth/forgot-password"), Access::Public,
               [this](RequestContext& ctx) { return m_auth.forgotPassword(ctx.body); });
    router.add(post, QStringLiteral("/api/auth/reset-password"), Access::Public,
               [this](RequestContext& ctx) { return m_auth.resetPassword(ctx.body); });
}
