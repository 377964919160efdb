/*
 * Builds user records from backend JSON through one JsonFieldReader, joins the display name and
 * writes the account back. Flags use the strict flag rule, and a missing role becomes the clerk
 * role.
 */
#include "user_model.h"

#include "json_field_reader.h"

QString UserModel::fullName() const {
    // Missing parts are empty strings, so only a first name "Ann" gives "Ann " with a trailing
    // blank.
    return firstName + QLatin1Char(' ') + lastName;
}

std::optional<UserModel> UserModel::fromJson(const QJsonValue& json, QString* error) {
    JsonFieldReader reader(json, QStringLiteral("user"));
    // A non-text value in username, email, phone_number, first_name, last_name or role fails the
    // record. A malformed id only falls back to 0.
    UserModel user{
        .id = reader.integer(QStringLiteral("id"), 0),
        .username = reader.text(QStringLiteral("username")),
        .email = reader.text(QStringLiteral("email")),
        .phoneNumber = reader.optionalText(QStringLiteral("phone_number")),
        .firstName = reader.text(QStringLiteral("first_name")),
        .lastName = reader.text(QStringLiteral("last_name")),
        .role = reader.text(QStringLiteral("role"), QStringLiteral("data_clerk")),
        .isActive = reader.flag(QStringLiteral("is_active")),
        .mfaEnabled = reader.flag(QStringLiteral("mfa_enabled")),
    };
    return reader.finish(std::move(user), error);
}

QJsonObject UserModel::toJson() const {
    // A missing phone number is written as null.
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("username"), username},
        {QStringLiteral("email"), email},
        {QStringLiteral("phone_number"), phoneNumber ? QJsonValue(*phoneNumber) : QJsonValue()},
        {QStringLiteral("first_name"), firstName},
        {QStringLiteral("last_name"), lastName},
        {QStringLiteral("role"), role},
        {QStringLiteral("is_active"), isActive},
    };
}
