#pragma once

class Clock;
class CredentialStore;
class DialogService;
class HttpTransport;
class KeyValueStore;
class Navigator;

// The platform services of this run. `main` installs the real ones; tests install fakes. Not owned here.
struct Platform {
    Clock* clock = nullptr;
    KeyValueStore* keyValueStore = nullptr;
    CredentialStore* credentialStore = nullptr;
    HttpTransport* http = nullptr;
    Navigator* navigator = nullptr;
    DialogService* dialogs = nullptr;

    static Platform& current();
};
