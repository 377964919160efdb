/*
 * Reports the DPI of Qt's primary screen, ignoring the monitor argument, and resyncs the output
 * streams by flushing them.
 */
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

#include "engine.h"

unsigned Engine::monitorDpi(std::uintptr_t) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<unsigned>(screen->logicalDotsPerInch()) : 96U;
}

void Engine::resyncOutputStreams() {
    std::fflush(stdout);
    std::fflush(stderr);
}
