/*
 * Builds the widgets and style-sheet strings that the sign-in dialogs share, all derived from the
 * three class colours, so one colour change reaches every dialog. Each widget factory creates its
 * widget under the given parent, which then owns it, and returns it already styled. The string
 * functions only return style sheets; callers apply them.
 */
#include "auth_dialog_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel* AuthDialogStyle::badge(LineIcon::Shape icon, int size, QWidget* parent) {
    auto* badge = new QLabel(parent);
    badge->setFixedSize(size, size);
    badge->setAlignment(Qt::AlignCenter);
    // The icon is half the badge size and the corner radius is half the size, so the badge is a
    // circle: size 44 gives a 22px icon and a 22px radius.
    badge->setPixmap(LineIcon::pixmap(icon, brand, size / 2));
    badge->setStyleSheet(
        QStringLiteral("background: rgba(30, 58, 138, 0.10); border-radius: %1px;").arg(size / 2));
    return badge;
}

QPushButton* AuthDialogStyle::closeButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(QStringLiteral("Close"));
    button->setAccessibleName(QStringLiteral("Close"));
    button->setIcon(LineIcon::icon(LineIcon::Shape::Close, mutedText, 20));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(36, 36);
    button->setCursor(Qt::PointingHandCursor);
    // A radius of 18px on the 36px button makes the hover and focus background a circle.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 18px; }"
                       "QPushButton:hover, QPushButton:focus { background: #F1F5F9; }"
                       "QPushButton:pressed { background: #E2E8F0; }"));
    return button;
}

QLabel* AuthDialogStyle::title(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain-text format stops the label from interpreting the given text as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(titleStyle(20));
    return label;
}

QLabel* AuthDialogStyle::message(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(mutedText.name()));
    return label;
}

QLabel* AuthDialogStyle::fieldLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: #334155; font-size: 13px; font-weight: 600;"));
    return label;
}

QWidget* AuthDialogStyle::separator(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    // A bare QWidget paints its style-sheet background only with WA_StyledBackground; without it
    // the one-pixel line would not appear.
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: #E2E8F0;"));
    return line;
}

QString AuthDialogStyle::titleStyle(int pixelSize) {
    return QStringLiteral("color: %1; font-size: %2px; font-weight: 700;")
        .arg(titleColor.name())
        .arg(pixelSize);
}

QString AuthDialogStyle::filledButtonStyle() {
    return QStringLiteral(
               "QPushButton { background: %1; color: white; border: none; border-radius: 10px;"
               " font-size: 15px; font-weight: 600; padding: 0 12px; }"
               "QPushButton:hover { background: %2; }"
               "QPushButton:pressed { background: %3; }"
               "QPushButton:focus { border: 2px solid #93C5FD; }"
               "QPushButton:disabled { background: %4; }")
        .arg(brand.name(), brand.lighter(120).name(), brand.darker(120).name(), brand.lighter(135).name());
}

QString AuthDialogStyle::outlinedButtonStyle() {
    return QStringLiteral(
               "QPushButton { background: white; color: %1; border: 1.5px solid %1; border-radius: 10px;"
               " font-size: 15px; font-weight: 600; padding: 0 12px; }"
               "QPushButton:hover, QPushButton:focus { background: #EFF6FF; }"
               "QPushButton:pressed { background: #DBEAFE; }"
               "QPushButton:disabled { color: #94A3B8; border-color: #CBD5E1; }")
        .arg(brand.name());
}

QString AuthDialogStyle::linkStyle() {
    return QStringLiteral(
               "QPushButton { background: transparent; color: %1; border: none; padding: 0;"
               " font-size: 14px; font-weight: 700; }"
               "QPushButton:hover, QPushButton:focus { text-decoration: underline; }"
               "QPushButton:disabled { color: #94A3B8; }")
        .arg(brand.name());
}

QString AuthDialogStyle::fieldStyle() {
    return QStringLiteral(
        "QLineEdit { background: white; color: #0F172A; border: 1px solid #CBD5E1;"
        " border-radius: 10px; padding: 0 12px; font-size: 14px; min-height: 46px;"
        " lineedit-password-character: 8226; }"
        "QLineEdit:focus { border: 2px solid #1E3A8A; padding: 0 11px; }");
}

void AuthDialogStyle::styleCodeField(QLineEdit* field) {
    // Six characters at most. The digits-only hint only guides on-screen keyboards; it does not
    // reject letters.
    field->setMaxLength(6);
    field->setAlignment(Qt::AlignCenter);
    field->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; color: #0F172A; border: 1px solid #CBD5E1;"
                       " border-radius: 12px; min-height: 58px; }"
                       "QLineEdit:focus { border: 2px solid #1E3A8A; }"));
    QFont font = field->font();
    font.setPixelSize(26);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 10);
    field->setFont(font);
}
