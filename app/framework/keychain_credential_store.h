#pragma once

#include "credential_store.h"
#include "memory_credential_store.h"

namespace QKeychain {
class Job;
}

// CredentialStore on the platform's credential service (Secret Service, Credential Manager) with the
// plaintext fallback off. When no service is available the secrets stay in memory for the run.
class KeychainCredentialStore : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString serviceName);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

private:
    QCoro::Task<bool> run(QKeychain::Job* job);
    bool switchToMemoryIfUnavailable(const QKeychain::Job& job);

    QString _serviceName;
    bool _unavailable = false;
    MemoryCredentialStore _memory;
};
