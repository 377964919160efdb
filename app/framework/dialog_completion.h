#pragma once

#include <QVariant>
#include <coroutine>
#include <memory>

// The awaited end of one dialog. Completing it resumes the awaiting coroutine at the next turn of the
// event loop, never from inside the navigator's own bookkeeping, so that whatever the caller does next
// sees a settled stack.
class DialogCompletion {
public:
    DialogCompletion();

    void complete(const QVariant& result);

    bool await_ready() const noexcept { return _state->done; }
    void await_suspend(std::coroutine_handle<> waiter) { _state->waiter = waiter; }
    QVariant await_resume() const { return _state->result; }

private:
    struct State {
        bool done = false;
        QVariant result;
        std::coroutine_handle<> waiter;
    };
    std::shared_ptr<State> _state;
};
