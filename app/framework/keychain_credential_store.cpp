#include "keychain_credential_store.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

#include "diagnostic_log.h"

KeychainCredentialStore::KeychainCredentialStore(QString serviceName)
    : _serviceName(std::move(serviceName)) {}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(const QString& key) {
    if (_unavailable) {
        co_return co_await _memory.read(key);
    }
    auto* job = new QKeychain::ReadPasswordJob(_serviceName);
    job->setKey(key);
    if (!co_await run(job)) {
        co_return _unavailable ? co_await _memory.read(key) : std::nullopt;
    }
    co_return job->textData();
}

QCoro::Task<bool> KeychainCredentialStore::write(const QString& key, const QString& value) {
    if (_unavailable) {
        co_return co_await _memory.write(key, value);
    }
    auto* job = new QKeychain::WritePasswordJob(_serviceName);
    job->setKey(key);
    job->setTextData(value);
    if (!co_await run(job)) {
        co_return _unavailable ? co_await _memory.write(key, value) : false;
    }
    co_return true;
}

QCoro::Task<bool> KeychainCredentialStore::remove(const QString& key) {
    if (_unavailable) {
        co_return co_await _memory.remove(key);
    }
    auto* job = new QKeychain::DeletePasswordJob(_serviceName);
    job->setKey(key);
    if (!co_await run(job)) {
        // "Not found" means there was nothing to remove, which is what the caller wanted.
        co_return _unavailable ? co_await _memory.remove(key) : job->error() == QKeychain::EntryNotFound;
    }
    co_return true;
}

// Runs `job` to its end; the job deletes itself later, so its results stay readable in this turn.
QCoro::Task<bool> KeychainCredentialStore::run(QKeychain::Job* job) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() == QKeychain::NoError) {
        co_return true;
    }
    if (!switchToMemoryIfUnavailable(*job) && job->error() != QKeychain::EntryNotFound) {
        DiagnosticLog::write(QStringLiteral("Credential store error: %1").arg(job->errorString()));
    }
    co_return false;
}

bool KeychainCredentialStore::switchToMemoryIfUnavailable(const QKeychain::Job& job) {
    if (job.error() != QKeychain::NoBackendAvailable && job.error() != QKeychain::NotImplemented) {
        return false;
    }
    _unavailable = true;
    DiagnosticLog::write(QStringLiteral(
        "No protected credential store is available; the session is kept in memory for this run."));
    return true;
}
