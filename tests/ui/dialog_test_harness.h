#pragma once

#include <QString>
#include <memory>

#include "framework/widget_navigator.h"
#include "manual_clock.h"
#include "utils/widget_dialog_service.h"

class DialogOverlay;
class QPushButton;

// A shown window with a real navigator on one page, the real dialog service and a manual clock, all
// installed as the current platform for the lifetime of the harness.
class DialogTestHarness {
public:
    static inline const QString homeRoute = QStringLiteral("/home");
    static inline const QString otherRoute = QStringLiteral("/other");

    DialogTestHarness();
    ~DialogTestHarness();

    WidgetNavigator& navigator() { return *_navigator; }
    ManualClock& clock() { return _clock; }
    QWidget* window() const { return _navigator->rootWidget(); }

    // The dialog content on top of the stack, or null when no dialog is open.
    QWidget* topDialog() const;
    int openDialogCount() const;
    // Clicks the named button of the topmost dialog; fails the test when there is none.
    void clickInTopDialog(const QString& buttonName);
    // Presses on the dimmed barrier, outside the topmost dialog.
    void tapOutsideTopDialog();
    // Lets awaiting coroutines resume; dialog completions arrive on the next turn of the event loop.
    static void settle();

private:
    QList<DialogOverlay*> visibleOverlays() const;

    ManualClock _clock;
    WidgetDialogService _dialogs;
    std::unique_ptr<WidgetNavigator> _navigator;
    std::unique_ptr<QWidget> _window;
};
