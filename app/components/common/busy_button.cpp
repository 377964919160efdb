/*
 * Turns a QPushButton into one with two states: idle shows `_label`, fitted to the width, and busy
 * disables the button, blanks the text and shows a centred spinner. The label is re-fitted on
 * every resize while idle. The tooltip carries the full label only when the shown text had to be
 * cut.
 */
#include "busy_button.h"

#include "progress_spinner.h"

namespace {

constexpr int kSpinnerSize = 20;
constexpr int kLabelInset = 14;

}  // namespace

BusyButton::BusyButton(const QString& label, const QColor& spinnerColor, QWidget* parent)
    : QPushButton(parent), _label(label), _spinner(new ProgressSpinner(spinnerColor, kSpinnerSize, this)) {
    setText(shownLabel());
    _spinner->setObjectName(QStringLiteral("busyIndicator"));
    _spinner->hide();
}

void BusyButton::setBusy(bool busy) {
    // Blanking the text leaves only the spinner visible while busy.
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
    // Polishing first makes `fontMetrics()` measure the style-sheet font. `room` leaves 14 on each
    // side, so a width of 100 gives 72. Before the button has any width, `room` is not positive
    // and the label is kept whole.
    ensurePolished();
    const int room = width() - 2 * kLabelInset;
    const QString fitted = room > 0 && fontMetrics().horizontalAdvance(_label) > room
                               ? fontMetrics().elidedText(_label, Qt::ElideRight, room)
                               : _label;
    return QString(fitted).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QSize BusyButton::minimumSizeHint() const {
    // A minimum width of only the two insets (28) lets a layout shrink the button and elide the
    // label instead of widening the dialog.
    return {2 * kLabelInset, QPushButton::minimumSizeHint().height()};
}

void BusyButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    if (!_busy) {
        setText(shownLabel());
    }
    // Undoing the `&&` escaping before comparing means the tooltip appears only when the label was
    // actually elided.
    setToolTip(text().replace(QStringLiteral("&&"), QStringLiteral("&")) == _label ? QString() : _label);
    centreSpinner();
}

void BusyButton::centreSpinner() {
    _spinner->move((width() - _spinner->width()) / 2, (height() - _spinner->height()) / 2);
}
