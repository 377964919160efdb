#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>
#include <variant>

#include "framework/http_reply.h"
#include "utils/api_failure.h"

// Checks one backend answer and turns every way it can fail into a single readable message. Stateless.
// Where a step "raises", it returns an ApiFailure instead.
class ApiResponseHandler {
public:
    // The decoded JSON object of an accepted answer, or the final failure (transport failures included).
    static std::variant<QJsonObject, ApiFailure> handleApiResponse(const HttpReply& response);
    // The body as a JSON object, or a failure saying why it is not one.
    static std::variant<QJsonObject, ApiFailure> parseJsonResponse(const HttpReply& response);
    // Nothing for an accepted status; otherwise the failure for it. `backendMessage`, when present (even
    // empty), replaces the fixed text of the status.
    static std::optional<ApiFailure> validateStatusCode(const HttpReply& response,
                                                        const std::optional<QString>& backendMessage);
    // Translates time-outs, socket failures and TLS failures into user texts; other failures pass as
    // they are.
    static ApiFailure handleNetworkError(const ApiFailure& error);
    // The text to show for a failure; never empty.
    static QString extractErrorMessage(const ApiFailure& error);

    // The failure that a transport reply without an HTTP answer stands for (untranslated).
    static ApiFailure transportFailure(const HttpReply& response);

private:
    static QString bodyText(const HttpReply& response);
    static std::optional<QString> backendMessage(const QString& text);
    // Starts sign-out when a user is signed in, without waiting for it; false when nobody is signed in
    // or there is no AuthController to ask.
    static bool startSignOutIfSignedIn();
};
