/*
 * Keeps values in one in-memory hash per instance. Each read returns a value only when the stored
 * variant holds the requested type, so a key written with writeString reads back as empty from
 * readInt, and the reverse.
 */
#pragma once

#include <QHash>
#include <QVariant>

#include "framework/key_value_store.h"

// Key-value storage that lives in memory for one test.
class MemoryKeyValueStore : public KeyValueStore {
public:
    std::optional<qint64> readInt(const QString& key) const override {
        const auto found = _values.constFind(key);
        return found != _values.cend() && found->typeId() == QMetaType::LongLong
                   ? std::optional<qint64>(found->toLongLong())
                   : std::nullopt;
    }
    // insert replaces any earlier value under the key, even one written with the other type.
    void writeInt(const QString& key, qint64 value) override { _values.insert(key, QVariant(value)); }
    std::optional<QString> readString(const QString& key) const override {
        const auto found = _values.constFind(key);
        return found != _values.cend() && found->typeId() == QMetaType::QString
                   ? std::optional<QString>(found->toString())
                   : std::nullopt;
    }
    void writeString(const QString& key, const QString& value) override { _values.insert(key, value); }
    void remove(const QString& key) override { _values.remove(key); }

private:
    QHash<QString, QVariant> _values;
};
