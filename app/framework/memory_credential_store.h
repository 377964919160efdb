#pragma once

#include <QHash>

#include "credential_store.h"

// Keeps secrets in memory for the run only; nothing is written anywhere.
class MemoryCredentialStore : public CredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

private:
    QHash<QString, QString> _values;
};
