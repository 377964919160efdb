#pragma once

#include <QPushButton>

class ProgressSpinner;

// A button that, while busy, is disabled and shows a small progress indicator instead of its label.
class BusyButton : public QPushButton {
    Q_OBJECT
public:
    BusyButton(const QString& label, const QColor& spinnerColor, QWidget* parent = nullptr);

    void setBusy(bool busy);
    void setLabel(const QString& label);
    bool isBusy() const { return _busy; }
    // The label shown whenever the button is not busy.
    QString label() const { return _label; }

    // A long label is cut with an ellipsis rather than widening its dialog past a narrow window.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void centreSpinner();
    QString shownLabel() const;

    QString _label;
    bool _busy = false;
    ProgressSpinner* _spinner;
};
