#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

// Protected storage of secrets (the session tokens), encrypted for the current user.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // No value when nothing is stored under `key` or the store could not be read.
    virtual QCoro::Task<std::optional<QString>> read(const QString& key) = 0;
    virtual QCoro::Task<bool> write(const QString& key, const QString& value) = 0;
    virtual QCoro::Task<bool> remove(const QString& key) = 0;
};
