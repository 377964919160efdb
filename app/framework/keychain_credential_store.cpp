#include "keychain_credential_store.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>
#include <QScopedPointer>

#include "diagnostic_log.h"

KeychainCredentialStore::KeychainCredentialStore(QString serviceName)
    : _serviceName(std::move(serviceName)) {}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString key) {
    if (_unavailable) {
        co_return co_await _memory.read(key);
    }
    QScopedPointer<QKeychain::ReadPasswordJob, QScopedPointerDeleteLater> job(
        new QKeychain::ReadPasswordJob(_serviceName));
    job->setKey(key);
    if (!co_await run(job.get())) {
        if (_unavailable) {
            co_return co_await _memory.read(key);
        }
        co_return std::nullopt;
    }
    co_return job->textData();
}

QCoro::Task<bool> KeychainCredentialStore::write(QString key, QString value) {
    if (_unavailable) {
        co_return co_await _memory.write(key, value);
    }
    QScopedPointer<QKeychain::WritePasswordJob, QScopedPointerDeleteLater> job(
        new QKeychain::WritePasswordJob(_serviceName));
    job->setKey(key);
    job->setTextData(value);
    if (!co_await run(job.get())) {
        if (_unavailable) {
            co_return co_await _memory.write(key, value);
        }
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> KeychainCredentialStore::remove(QString key) {
    if (_unavailable) {
        co_return co_await _memory.remove(key);
    }
    QScopedPointer<QKeychain::DeletePasswordJob, QScopedPointerDeleteLater> job(
        new QKeychain::DeletePasswordJob(_serviceName));
    job->setKey(key);
    if (!co_await run(job.get())) {
        // "Not found" means there was nothing to remove, which is what the caller wanted.
        co_return job->error() == QKeychain::EntryNotFound;
    }
    co_return true;
}

// Runs `job` to its end. The caller owns the job: one that deleted itself could be gone before this
// coroutine resumes, and the resumption would be lost with it.
QCoro::Task<bool> KeychainCredentialStore::run(QKeychain::Job* job) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    // Started on the next turn, once this coroutine is listening for the end.
    QMetaObject::invokeMethod(job, &QKeychain::Job::start, Qt::QueuedConnection);
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() == QKeychain::NoError) {
        co_return true;
    }
    if (!switchToMemoryIfUnavailable(*job) && job->error() != QKeychain::EntryNotFound) {
        DiagnosticLog::write(QStringLiteral("Credential store error: %1").arg(job->errorString()));
    }
    co_return false;
}

// A store that cannot be read or written (no service, no session bus, no usable keyring, access refused)
// counts as no store at all: the session then lives in memory for this run rather than failing sign-in
// or being written anywhere else. A failed removal does not switch, since the entry may still be there.
bool KeychainCredentialStore::switchToMemoryIfUnavailable(const QKeychain::Job& job) {
    if (job.error() == QKeychain::EntryNotFound || qobject_cast<const QKeychain::DeletePasswordJob*>(&job)) {
        return false;
    }
    _unavailable = true;
    DiagnosticLog::write(
        QStringLiteral("No protected credential store is available (%1); the session is kept in "
                       "memory for this run.")
            .arg(job.errorString()));
    return true;
}
