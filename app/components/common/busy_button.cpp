#include "busy_button.h"

#include "progress_spinner.h"

namespace {

constexpr int kSpinnerSize = 20;

}  // namespace

BusyButton::BusyButton(const QString& label, const QColor& spinnerColor, QWidget* parent)
    : QPushButton(parent), _label(label), _spinner(new ProgressSpinner(spinnerColor, kSpinnerSize, this)) {
    setText(shownLabel());
    _spinner->setObjectName(QStringLiteral("busyIndicator"));
    _spinner->hide();
}

void BusyButton::setBusy(bool busy) {
    _busy = busy;
    setEnabled(!busy);
    setText(busy ? QString() : shownLabel());
    _spinner->setVisible(busy);
    centreSpinner();
}

void BusyButton::setLabel(const QString& label) {
    _label = label;
    if (!_busy) {
        setText(shownLabel());
    }
}

// A single "&" would be taken as a shortcut marker and vanish from "Verify & Proceed".
QString BusyButton::shownLabel() const {
    return QString(_label).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void BusyButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    centreSpinner();
}

void BusyButton::centreSpinner() {
    _spinner->move((width() - _spinner->width()) / 2, (height() - _spinner->height()) / 2);
}
