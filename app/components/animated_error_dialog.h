#pragma once

#include "feedback_dialog.h"

// Tells the user that something failed: red, with an alert sign.
class AnimatedErrorDialog : public FeedbackDialog {
    Q_OBJECT
public:
    static inline const QColor color = QColor::fromRgba(0xFFEF4444);

    AnimatedErrorDialog(const QString& title, const QString& message, const QString& buttonLabel,
                        std::function<void()> buttonAction, QWidget* parent = nullptr);
};
