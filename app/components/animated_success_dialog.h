#pragma once

#include "feedback_dialog.h"

// Tells the user that a change was made: green, with a tick.
class AnimatedSuccessDialog : public FeedbackDialog {
    Q_OBJECT
public:
    static inline const QColor color = QColor::fromRgba(0xFF10B981);

    AnimatedSuccessDialog(const QString& title, const QString& message, const QString& buttonLabel,
                          std::function<void()> buttonAction, QWidget* parent = nullptr);
};
