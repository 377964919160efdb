/*
 * Completes a dialog once and ignores later calls; the waiter resumes from a zero-delay timer
 * whose lambda holds the shared state, keeping it alive.
 */
#include "dialog_completion.h"

#include <QCoreApplication>
#include <QTimer>

DialogCompletion::DialogCompletion() : _state(std::make_shared<State>()) {}

void DialogCompletion::complete(const QVariant& result) {
    if (_state->done) {
        return;
    }
    _state->done = true;
    _state->result = result;
    QTimer::singleShot(0, QCoreApplication::instance(), [state = _state] {
        if (state->waiter) {
            std::exchange(state->waiter, nullptr).resume();
        }
    });
}
