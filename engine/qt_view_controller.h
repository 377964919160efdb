/*
 * Adapts a Qt widget to the engine's view interface: each override works on one owned container
 * widget, sized at construction, whose native id is what hosts take as the view's window.
 */
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "view_controller.h"

// A frameless native widget holding the app's root widget; hosts place it in their window.
class QtViewController : public ViewController {
public:
    QtViewController(QWidget* root, QSize size);
    ~QtViewController() override;

    std::uintptr_t nativeWindow() override;
    std::optional<std::intptr_t> handleTopLevelWindowMessage(std::uintptr_t window, unsigned message,
                                                             std::uintptr_t wparam,
                                                             std::intptr_t lparam) override;
    void reloadSystemFonts() override;
    void setNextFrameCallback(std::function<void()> callback) override;
    void forceRedraw() override;

    QWidget* view() const { return _view.get(); }

private:
    // Destroying it also deletes the root widget, which the layout made its child.
    std::unique_ptr<QWidget> _view;
};
