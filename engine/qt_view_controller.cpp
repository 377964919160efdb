#include "qt_view_controller.h"

#include <QApplication>
#include <QFont>
#include <QTimer>
#include <QVBoxLayout>

#ifdef _WIN32
#include "qt_engine_windows.h"
#endif

QtViewController::QtViewController(QWidget* root, QSize size) : _view(std::make_unique<QWidget>()) {
    _view->setObjectName(QStringLiteral("engineView"));
    _view->setWindowTitle(root->windowTitle());
    auto* layout = new QVBoxLayout(_view.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root);
    _view->resize(size);
}

QtViewController::~QtViewController() = default;

std::uintptr_t QtViewController::nativeWindow() {
    return static_cast<std::uintptr_t>(_view->winId());
}

std::optional<std::intptr_t> QtViewController::handleTopLevelWindowMessage(
    [[maybe_unused]] std::uintptr_t window, [[maybe_unused]] unsigned message,
    [[maybe_unused]] std::uintptr_t wparam, [[maybe_unused]] std::intptr_t lparam) {
#ifdef _WIN32
    return handleWindowsTopLevelMessage(*this, window, message, wparam, lparam);
#else
    return std::nullopt;
#endif
}

void QtViewController::reloadSystemFonts() {
    // Re-resolving the application font picks up fonts installed or removed since start.
    QApplication::setFont(QApplication::font());
    forceRedraw();
}

// The frame is drawn into an off-screen image at the next turn of the event loop, which works whether or
// not the host has shown the view yet; the callback runs once that frame exists.
void QtViewController::setNextFrameCallback(std::function<void()> callback) {
    QTimer::singleShot(0, _view.get(),
                       [view = QPointer<QWidget>(_view.get()), callback = std::move(callback)] {
                           if (view) {
                               view->grab();
                           }
                           callback();
                       });
}

void QtViewController::forceRedraw() {
    _view->repaint();
}
