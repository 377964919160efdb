/*
 * Declares the INI-file KeyValueStore; status exposes the QSettings error state so its creator can
 * warn when the file cannot be used.
 */
#pragma once

#include <QSettings>

#include "key_value_store.h"

// KeyValueStore on an INI file in the application-data folder.
class SettingsKeyValueStore : public KeyValueStore {
public:
    explicit SettingsKeyValueStore(const QString& filePath);

    std::optional<qint64> readInt(const QString& key) const override;
    void writeInt(const QString& key, qint64 value) override;
    std::optional<QString> readString(const QString& key) const override;
    void writeString(const QString& key, const QString& value) override;
    void remove(const QString& key) override;

    QSettings::Status status() const { return _settings.status(); }

private:
    // mutable so that the const read methods can query it.
    mutable QSettings _settings;
};
