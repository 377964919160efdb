#pragma once

class Outbox;
class Router;
class ServerClock;

// Development aids, installed only when asked for on the command line and answered only to
// callers on the same machine: the outbox of sent codes and a way to move server time forward.
class DevRoutes {
public:
    DevRoutes(Outbox& outbox, ServerClock& clock);
    void install(Router& router, bool outbox, bool clock);

private:
    Outbox& m_outbox;
    ServerClock& m_clock;
};
