/*
 * Reads and writes keys of an INI file through QSettings, syncing after every write or removal so
 * the file is updated at once.
 */
#include "settings_key_value_store.h"

SettingsKeyValueStore::SettingsKeyValueStore(const QString& filePath)
    : _settings(filePath, QSettings::IniFormat) {}

std::optional<qint64> SettingsKeyValueStore::readInt(const QString& key) const {
    bool ok = false;
    // A missing key, or text that is not an integer, fails the conversion and gives nullopt;
    // "12a", for example, yields nothing.
    const qint64 value = _settings.value(key).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

void SettingsKeyValueStore::writeInt(const QString& key, qint64 value) {
    _settings.setValue(key, value);
    _settings.sync();
}

std::optional<QString> SettingsKeyValueStore::readString(const QString& key) const {
    const QVariant value = _settings.value(key);
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

void SettingsKeyValueStore::writeString(const QString& key, const QString& value) {
    _settings.setValue(key, value);
    _settings.sync();
}

void SettingsKeyValueStore::remove(const QString& key) {
    _settings.remove(key);
    _settings.sync();
}
