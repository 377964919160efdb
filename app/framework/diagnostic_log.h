#pragma once

#include <QString>
#include <functional>

// The developers' log: free text lines, never shown to users and never holding a token, password or code.
// Lines go to standard error unless a sink is installed (tests install one to read them).
class DiagnosticLog {
public:
    using Sink = std::function<void(const QString& line)>;

    static void write(const QString& line);
    static void setSink(Sink sink);
};
