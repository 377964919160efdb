/*
 * Builds a status card from top to bottom: a round status badge, a wrapped title, an optional
 * message and one full-width button whose colours derive from the status colour. A click on the
 * button runs the action given to the constructor, and the card does nothing else in response.
 */
#include "feedback_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kTitleColor(0x1E, 0x29, 0x3B);
const QColor kMessageColor(0x64, 0x74, 0x8B);
constexpr int kBadgeSize = 72;
constexpr int kButtonHeight = 44;

}  // namespace

// Every feedback card passes the class-wide maxWidth of 400 to DialogCard as its width cap.
FeedbackDialog::FeedbackDialog(const QColor& statusColor, StatusIcon::Shape icon, const QString& title,
                               const QString& message, const QString& buttonLabel,
                               std::function<void()> buttonAction, QWidget* parent)
    : DialogCard(maxWidth, parent), _statusColor(statusColor), _buttonAction(std::move(buttonAction)) {
    auto* badge = new StatusIcon(icon, statusColor, kBadgeSize, true, this);
    badge->setObjectName(QStringLiteral("statusBadge"));

    // Layout spacing is zero, so each addSpacing call below is the exact gap in pixels.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 32, 28, 28);
    layout->setSpacing(0);
    layout->addWidget(badge, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(buildTitle(title));
    // An empty message adds neither the label nor the 10 px gap above it, so the title is followed
    // directly by the 28 px gap before the button.
    if (!message.isEmpty()) {
        layout->addSpacing(10);
        layout->addWidget(buildMessage(message));
    }
    layout->addSpacing(28);
    layout->addWidget(buildButton(buttonLabel));
}

QLabel* FeedbackDialog::buildTitle(const QString& title) {
    auto* label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("dialogTitle"));
    // Plain text, so any markup in a title is shown literally rather than rendered.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 20px; font-weight: 700;").arg(kTitleColor.name()));
    return label;
}

// Error texts often come from the backend; letting the user select them makes them easy to pass on.
QLabel* FeedbackDialog::buildMessage(const QString& message) {
    auto* label = new QLabel(message, this);
    label->setObjectName(QStringLiteral("dialogMessage"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(kMessageColor.name()));
    return label;
}

QPushButton* FeedbackDialog::buildButton(const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QStringLiteral("dialogOkButton"));
    button->setFixedHeight(kButtonHeight);
    button->setAutoDefault(true);
    button->setCursor(Qt::PointingHandCursor);
    // Hover and pressed backgrounds are the status colour darkened with factors 108 and 120, so
    // any status colour gets matching states.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 10px; font-size: 15px; font-weight: 600; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:pressed { background: %3; }"
                       "QPushButton:focus { outline: none; }")
            .arg(_statusColor.name(), _statusColor.darker(108).name(), _statusColor.darker(120).name()));
    connect(button, &QPushButton::clicked, this, [this] {
        // A copy: the action may close this dialog.
        const std::function<void()> action = _buttonAction;
        // An empty action makes the button do nothing.
        if (action) {
            action();
        }
    });
    return button;
}
