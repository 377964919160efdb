/*
 * Turns one HTTP reply into either a JSON object or a single failure the user can read.
 * handleApiResponse runs its checks in a fixed order: transport failure, an HTML body, the status,
 * then JSON parsing. The first check that fails is passed through handleNetworkError and returned.
 * bodyText decodes the body afresh for each step and honours a declared charset. A 401 while a
 * user is signed in starts sign-out and is then treated like an accepted status, so its body must
 * still parse as an object; extractErrorMessage gives the final non-empty text for any failure.
 */
#include "api_response_handler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>
#include <cmath>

#include "controllers/auth_controller.h"
#include "framework/controller_registry.h"

namespace {

// Every failure built from these texts is Kind::Message, so extractErrorMessage shows them
// unchanged apart from trimming.
const QString kHtmlResponse =
    QStringLiteral("Server appears offline or unreachable (HTML response received).");
const QString kEmptyResponse = QStringLiteral("Server returned an empty response. Please try again.");
const QString kInvalidFormat =
    QStringLiteral("Server returned invalid response format. Please try again later.");
const QString kUnexpectedFormat = QStringLiteral("Server returned an unexpected response format.");
const QString kUnexpectedError = QStringLiteral("An unexpected error occurred.");

// The fallback for a refused status whose body carries no backend message; unlisted codes name the
// number, e.g. 418 gives "Request failed with status 418."
QString fixedStatusText(int status) {
    switch (status) {
        case 400:
            return QStringLiteral("Bad request. Please check your input and try again.");
        case 401:
            return QStringLiteral("Session expired or unauthenticated. Please log in again.");
        case 403:
            return QStringLiteral("Access forbidden. You do not have permission for this action.");
        case 404:
            return QStringLiteral("Requested resource not found.");
        case 422:
            return QStringLiteral("Validation error. Please review your input.");
        case 429:
            return QStringLiteral("Too many requests. Please wait and try again.");
        case 500:
            return QStringLiteral("Server error. Please try again later.");
        case 502:
        case 503:
        case 504:
            return QStringLiteral("Server temporarily unavailable. Please try again later.");
        default:
            return QStringLiteral("Request failed with status %1.").arg(status);
    }
}

// The charset parameter of a Content-Type value, e.g. "utf-8" from "application/json; charset=utf-8".
QByteArray declaredCharset(const QByteArray& contentType) {
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray parameter = part.trimmed();
        // Matched case-insensitively, so "Charset=" also counts. The value is read from the
        // original bytes after the eight characters of the prefix, and one pair of surrounding
        // double quotes is dropped, e.g. charset="ISO-8859-1" gives ISO-8859-1. Only the first
        // charset parameter is used.
        if (parameter.toLower().startsWith("charset=")) {
            QByteArray value = parameter.mid(int(sizeof("charset=") - 1)).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
                value = value.mid(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}

// A JSON value as text: strings as they are, whole numbers without a fraction, lists and objects as JSON.
QString jsonAsText(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double: {
            const double number = value.toDouble();
            // Whole numbers below 1e15 in size print as integers, e.g. 42.0 gives "42"; every
            // other number uses the shortest form that reads back the same, e.g. 1.5 gives "1.5".
            if (std::trunc(number) == number && std::abs(number) < 1e15) {
                return QString::number(qint64(number));
            }
            return QString::number(number, 'g', QLocale::FloatingPointShortest);
        }
        case QJsonValue::Array:
            return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        case QJsonValue::Object:
            return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            break;
    }
    return {};
}

// The "error" part of an envelope: a non-empty text, or the "message" of an error object.
std::optional<QString> errorPart(const QJsonObject& body) {
    const QJsonValue error = body.value(QLatin1String("error"));
    if (error.isString() && !error.toString().isEmpty()) {
        return error.toString();
    }
    if (error.isObject()) {
        const QJsonValue message = error.toObject().value(QLatin1String("message"));
        // A message of any non-null type is converted to text, e.g. {"error":{"message":404}}
        // gives "404".
        if (!message.isNull() && !message.isUndefined()) {
            return jsonAsText(message);
        }
    }
    return std::nullopt;
}

}  // namespace

std::variant<QJsonObject, ApiFailure> ApiResponseHandler::handleApiResponse(const HttpReply& response) {
    if (response.failure != HttpReply::Failure::None) {
        return handleNetworkError(transportFailure(response));
    }
    const QString text = bodyText(response);
    // This check runs before the status check, so an HTML page gives the same message for any
    // status, a 401 included, and that 401 does not start sign-out.
    if (text.trimmed().startsWith(QLatin1Char('<'))) {
        return handleNetworkError(ApiFailure::message(kHtmlResponse));
    }
    // The backend's own message is read from the raw text even for a refused status; the result
    // itself is parsed only after the status is accepted.
    if (auto refused = validateStatusCode(response, backendMessage(text))) {
        return handleNetworkError(*refused);
    }
    auto parsed = parseJsonResponse(response);
    if (auto* failure = std::get_if<ApiFailure>(&parsed)) {
        return handleNetworkError(*failure);
    }
    return parsed;
}

std::variant<QJsonObject, ApiFailure> ApiResponseHandler::parseJsonResponse(const HttpReply& response) {
    const QString text = bodyText(response);
    if (text.isEmpty()) {
        return ApiFailure::message(kEmptyResponse);
    }
    const QByteArray json = text.toUtf8();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        // QJsonDocument holds only lists and objects; a lone number, text or literal is still valid JSON,
        // which shows when it parses as the single item of a list.
        const QJsonDocument wrapped = QJsonDocument::fromJson('[' + json + ']');
        // E.g. the body 42 parses when wrapped as [42], one item, so it is valid JSON of the wrong
        // shape. The body 1,2 wraps to two items and {"a": still fails, and both give the
        // invalid-format text.
        const bool validScalar = wrapped.isArray() && wrapped.array().size() == 1;
        return ApiFailure::message(validScalar ? kUnexpectedFormat : kInvalidFormat);
    }
    if (!document.isObject()) {
        return ApiFailure::message(kUnexpectedFormat);
    }
    return document.object();
}

std::optional<ApiFailure> ApiResponseHandler::validateStatusCode(
    const HttpReply& response, const std::optional<QString>& backendMessage) {
    const int status = response.status;
    if (status >= 200 && status <= 299) {
        return std::nullopt;
    }
    // Only a 401 with someone signed in is accepted here; with nobody signed in it falls through
    // to the backend message or the fixed 401 text.
    if (status == 401 && startSignOutIfSignedIn()) {
        return std::nullopt;
    }
    // A backend message that is present but empty still replaces the fixed text;
    // extractErrorMessage then shows the general unexpected-error text.
    return ApiFailure::message(backendMessage.value_or(fixedStatusText(status)));
}

ApiFailure ApiResponseHandler::handleNetworkError(const ApiFailure& error) {
    // Every kind reaches these checks, Message included, so a client text containing one of the
    // phrases below is replaced too. Matching uses the lowered copy and so ignores case.
    if (error.kind == ApiFailure::Kind::TimedOut) {
        return ApiFailure::message(
            QStringLiteral("The request timed out while waiting for the server. Please try again."));
    }
    const QString lower = error.text.toLower();
    if (error.kind == ApiFailure::Kind::Socket) {
        if (lower.contains(QLatin1String("failed host lookup"))) {
            return ApiFailure::message(QStringLiteral(
                "The server address could not be reached. Please confirm the server is available and try "
                "again."));
        }
        if (lower.contains(QLatin1String("connection refused"))) {
            return ApiFailure::message(QStringLiteral(
                "The server refused the connection. It may be down or not accepting requests right now."));
        }
        if (lower.contains(QLatin1String("network is unreachable")) ||
            lower.contains(QLatin1String("no route to host"))) {
            return ApiFailure::message(QStringLiteral(
                "The server is unreachable from this network. Please check your connection and try again."));
        }
        return ApiFailure::message(QStringLiteral("Unable to reach the server: %1").arg(error.text));
    }
    if (lower.contains(QLatin1String("no internet connection"))) {
        return ApiFailure::message(
            QStringLiteral("No internet connection. Please check your network and try again."));
    }
    if (lower.contains(QLatin1String("handshake"))) {
        return ApiFailure::message(
            QStringLiteral("A secure connection to the server could not be established. Please try again."));
    }
    return error;
}

QString ApiResponseHandler::extractErrorMessage(const ApiFailure& error) {
    QString text = error.text;
    // Only texts that are not meant for the user lose their first "Exception: " marker, e.g.
    // "Exception: bad cert" becomes "bad cert". Texts of kind Message are kept as written.
    if (error.kind != ApiFailure::Kind::Message) {
        const qsizetype marker = text.indexOf(QLatin1String("Exception: "));
        if (marker >= 0) {
            text.remove(marker, int(sizeof("Exception: ") - 1));
        }
    }
    text = text.trimmed();
    // A blank result falls back to the general text, so the returned text is never empty.
    return text.isEmpty() ? kUnexpectedError : text;
}

ApiFailure ApiResponseHandler::transportFailure(const HttpReply& response) {
    // None is mapped like Other, so a reply without a transport failure still yields a failure of
    // kind Other.
    switch (response.failure) {
        case HttpReply::Failure::TimedOut:
            return {ApiFailure::Kind::TimedOut, response.failureMessage};
        case HttpReply::Failure::Socket:
            return {ApiFailure::Kind::Socket, response.failureMessage};
        case HttpReply::Failure::Other:
        case HttpReply::Failure::None:
            break;
    }
    return ApiFailure::other(response.failureMessage);
}

QString ApiResponseHandler::bodyText(const HttpReply& response) {
    const QByteArray charset = declaredCharset(response.contentType);
    if (!charset.isEmpty()) {
        // An unknown charset name gives an invalid decoder and falls back to UTF-8, the same as a
        // reply without a charset.
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            return decoder.decode(response.body);
        }
    }
    return QString::fromUtf8(response.body);
}

std::optional<QString> ApiResponseHandler::backendMessage(const QString& text) {
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject body = document.object();
    const QJsonValue messageValue = body.value(QLatin1String("message"));
    // A message of another type (a number, an object or a list) yields no backend message at all,
    // so the error part is ignored as well.
    if (!messageValue.isString() && !messageValue.isNull() && !messageValue.isUndefined()) {
        return std::nullopt;
    }
    const std::optional<QString> message =
        messageValue.isString() ? std::optional<QString>(messageValue.toString()) : std::nullopt;
    const std::optional<QString> error = errorPart(body);
    if (error && !error->isEmpty()) {
        // E.g. {"message":"Invalid input","error":"name missing"} gives "Invalid input: name
        // missing". An empty or absent message leaves the error part alone, and with no error part
        // the message is returned even when it is empty.
        return message && !message->isEmpty() ? *message + QStringLiteral(": ") + *error : *error;
    }
    return message;
}

bool ApiResponseHandler::startSignOutIfSignedIn() {
    AuthController* auth = ControllerRegistry::instance().tryFind<AuthController>();
    if (!auth || !auth->isLoggedIn()) {
        return false;
    }
    // A sign-out already under way ends the session; its own request, and every other one refused
    // meanwhile, must not start another.
    if (!auth->isSigningOut()) {
        // logout is started but not awaited; the caller goes on treating the request as accepted.
        auth->logout();
    }
    return true;
}
