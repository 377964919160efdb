/*
 * Serves credential reads, writes and removals from a hash held in this object, so values last
 * only as long as it does, and every write and removal reports success.
 */
#include "memory_credential_store.h"

QCoro::Task<std::optional<QString>> MemoryCredentialStore::read(QString key) {
    auto found = _values.constFind(key);
    co_return found == _values.cend() ? std::nullopt : std::optional<QString>(*found);
}

QCoro::Task<bool> MemoryCredentialStore::write(QString key, QString value) {
    _values.insert(key, value);
    co_return true;
}

QCoro::Task<bool> MemoryCredentialStore::remove(QString key) {
    _values.remove(key);
    co_return true;
}
