#pragma once

#include <QString>
#include <optional>

// Local, unprotected key-value storage that survives restarts. Never used for secrets.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::optional<qint64> readInt(const QString& key) const = 0;
    virtual void writeInt(const QString& key, qint64 value) = 0;
    virtual std::optional<QString> readString(const QString& key) const = 0;
    virtual void writeString(const QString& key, const QString& value) = 0;
    virtual void remove(const QString& key) = 0;
};
