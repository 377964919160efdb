#pragma once

#include <QString>

// Why a backend operation failed, carried from the transport and the response checks to the one message
// that the caller shows. This is how the backend client "raises": failures are values, never exceptions.
struct ApiFailure {
    enum class Kind {
        // Raised by the client with a message meant for the user (status texts, body checks, the
        // translations of transport failures). Shown as it is, trimmed.
        Message,
        // The request timed out while waiting for the server.
        TimedOut,
        // The connection itself failed; `text` is the socket's own description.
        Socket,
        // Any other failure (TLS, protocol, a body of the wrong shape); `text` is its description.
        Other,
    };

    Kind kind = Kind::Message;
    QString text;

    static ApiFailure message(QString text) { return {Kind::Message, std::move(text)}; }
    static ApiFailure other(QString description) { return {Kind::Other, std::move(description)}; }

    bool operator==(const ApiFailure&) const = default;
};
