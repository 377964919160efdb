/*
 * Declares the registrar that adds the auth endpoints to a router.
 */
#pragma once

class AuthService;
class Router;

// The "/api/auth/..." endpoints.
class AuthRoutes {
public:
    explicit AuthRoutes(AuthService& auth);
    void install(Router& router);

private:
    AuthService& m_auth;
};
