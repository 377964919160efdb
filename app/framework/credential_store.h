#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

// Protected storage of secrets (the session tokens), encrypted for the current user.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // Arguments are taken by value: a caller may start an operation without waiting for it.
    // No value when nothing is stored under `key` or the store could not be read.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    virtual QCoro::Task<bool> remove(QString key) = 0;
};
