/*
 * Sends each log line to the installed sink or, with none installed, to standard error, flushed at
 * once; the sink lives in a function-local static.
 */
#include "diagnostic_log.h"

#include <cstdio>

namespace {

DiagnosticLog::Sink& installedSink() {
    static DiagnosticLog::Sink sink;
    return sink;
}

}  // namespace

void DiagnosticLog::write(const QString& line) {
    if (installedSink()) {
        installedSink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

void DiagnosticLog::setSink(Sink sink) {
    installedSink() = std::move(sink);
}
