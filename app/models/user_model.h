#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// A staff account as the backend sends it. A value record: screens and controllers replace it as a whole.
// Every field has an initialiser so that designated initialisers may name only the fields they set.
struct UserModel {
    qint64 id = 0;
    QString username{};
    QString email{};
    std::optional<QString> phoneNumber{};
    QString firstName{};
    QString lastName{};
    QString role = QStringLiteral("data_clerk");  // "super_admin", "admin" or "data_clerk"
    bool isActive = false;
    bool mfaEnabled = false;

    // First name, a blank, last name (a single blank when both are empty).
    QString fullName() const;

    // The record, or none with a readable reason in *error when a text field holds another kind of value
    // or the value is not an object.
    static std::optional<UserModel> fromJson(const QJsonValue& json, QString* error = nullptr);

    // "mfa_enabled" is the backend's own business and is not sent back.
    QJsonObject toJson() const;

    bool operator==(const UserModel&) const = default;
};
