/*
 * Builds a FeedbackDialog in the class's green colour with the tick shape and passes the text and
 * the button through. Its object name lets style sheets and lookups find it.
 */
#include "animated_success_dialog.h"

AnimatedSuccessDialog::AnimatedSuccessDialog(const QString& title, const QString& message,
                                             const QString& buttonLabel, std::function<void()> buttonAction,
                                             QWidget* parent)
    : FeedbackDialog(color, StatusIcon::Shape::Tick, title, message, buttonLabel, std::move(buttonAction),
                     parent) {
    setObjectName(QStringLiteral("animatedSuccessDialog"));
}
