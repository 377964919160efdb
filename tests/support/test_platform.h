#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "fake_dialog_service.h"
#include "fake_http_transport.h"
#include "framework/memory_credential_store.h"
#include "framework/widget_navigator.h"
#include "manual_clock.h"
#include "memory_key_value_store.h"
#include "utils/widget_dialog_service.h"

// Everything a controller test needs, installed as the current platform for the harness's lifetime: a
// manual clock, a scripted backend, in-memory credential and key-value stores, a recording dialog service
// (or the real widget one), and a real navigator whose routes are the application's route names on plain
// pages. Dialogs opened by name show a plain widget whose objectName is that name. The controller registry
// is attached to the navigator and emptied again at the end.
class TestPlatform {
public:
    TestPlatform();
    ~TestPlatform();

    // Shows dialogs with the real widgets instead of recording them.
    void useWidgetDialogs();

    // The objectName of the topmost dialog's content; "" when no dialog is open.
    QString topDialogName() const;
    int openDialogCount() const;

    // Lets every ready coroutine and answer on the event loop run (replies arrive a turn after sending).
    static void settle();

    ManualClock clock;
    FakeHttpTransport http;
    MemoryCredentialStore credentials;
    MemoryKeyValueStore keyValues;
    FakeDialogService dialogs;
    WidgetDialogService widgetDialogs;
    std::unique_ptr<WidgetNavigator> navigator;

private:
    std::unique_ptr<QWidget> _window;
};
