#pragma once

#include <QColor>
#include <QString>

#include "components/line_icon.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The pieces the sign-in dialogs share, so that the channel choice, the code entry and the password reset
// look alike: the round badge, the close "X", the title, the buttons and the code field.
class AuthDialogStyle {
public:
    static inline const QColor brand = QColor::fromRgba(0xFF1E3A8A);
    static inline const QColor titleColor = QColor(0x0F, 0x17, 0x2A);
    static inline const QColor mutedText = QColor(0x64, 0x74, 0x8B);

    static QLabel* badge(LineIcon::Shape icon, int size, QWidget* parent);
    static QPushButton* closeButton(const QString& name, QWidget* parent);
    static QLabel* title(const QString& text, const QString& name, QWidget* parent);
    static QLabel* message(const QString& text, const QString& name, QWidget* parent);
    static QLabel* fieldLabel(const QString& text, const QString& name, QWidget* parent);
    static QWidget* separator(QWidget* parent);
    static QString titleStyle(int pixelSize);
    static QString filledButtonStyle();
    static QString outlinedButtonStyle();
    static QString linkStyle();
    static QString fieldStyle();
    // Large centred characters with wide spacing, for six-character codes.
    static void styleCodeField(QLineEdit* field);
};
