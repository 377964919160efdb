/*
 * Builds a FeedbackDialog in the class's red colour with the alert shape and passes the text and
 * the button through. Its object name lets style sheets and lookups find it.
 */
#include "animated_error_dialog.h"

AnimatedErrorDialog::AnimatedErrorDialog(const QString& title, const QString& message,
                                         const QString& buttonLabel, std::function<void()> buttonAction,
                                         QWidget* parent)
    : FeedbackDialog(color, StatusIcon::Shape::Alert, title, message, buttonLabel, std::move(buttonAction),
                     parent) {
    setObjectName(QStringLiteral("animatedErrorDialog"));
}
