#pragma once

#include <QHash>

#include "credential_store.h"

// Keeps secrets in memory for the run only; nothing is written anywhere.
class MemoryCredentialStore : public CredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(const QString& key) override;
    QCoro::Task<bool> write(const QString& key, const QString& value) override;
    QCoro::Task<bool> remove(const QString& key) override;

private:
    QHash<QString, QString> _values;
};
