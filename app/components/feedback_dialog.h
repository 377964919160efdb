#pragma once

#include <QColor>
#include <functional>

#include "dialog_card.h"
#include "status_icon.h"

class QLabel;
class QPushButton;

// The layout shared by the error and success dialogs: a round badge with the status icon, the title,
// the message and one full-width button, all in the status colour where colour carries meaning.
class FeedbackDialog : public DialogCard {
    Q_OBJECT
public:
    static constexpr int maxWidth = 400;

    FeedbackDialog(const QColor& statusColor, StatusIcon::Shape icon, const QString& title,
                   const QString& message, const QString& buttonLabel, std::function<void()> buttonAction,
                   QWidget* parent = nullptr);

    QColor statusColor() const { return _statusColor; }

private:
    QLabel* buildTitle(const QString& title);
    QLabel* buildMessage(const QString& message);
    QPushButton* buildButton(const QString& label);

    QColor _statusColor;
    std::function<void()> _buttonAction;
};
