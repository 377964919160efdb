#pragma once

#include "components/common/responsive_dialog_wrapper.h"

class AuthController;
class BusyButton;
class QLabel;
class QPushButton;

// The first step of the second factor: where the 6-digit code should go, e-mail or SMS. Everything it
// shows comes from AuthController and re-renders when that changes. Closing it abandons the second factor.
class MfaChannelSelectionDialog : public ResponsiveDialogWrapper {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("MfaChannelSelectionDialog");
    static constexpr int maxWidth = 460;

    explicit MfaChannelSelectionDialog(QWidget* parent = nullptr);

    // A masked destination counts only when it has text and is not the word "null" in any letter case.
    static bool isAvailable(const QString& maskedValue);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void renderTitleSize(bool isDesktop);
    void requestCode(const QString& channel);
    void closeDialog();

    AuthController& _auth;
    QLabel* _title;
    BusyButton* _emailButton;
    BusyButton* _smsButton;
    QLabel* _notice;
};
