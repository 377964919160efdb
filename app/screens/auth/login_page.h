#pragma once

#include <QWidget>

class AuthController;
class BusyButton;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The page of "/login": identifier and password in a card, "Forgot Password?" and the sign-in button.
// The fields' texts and the busy flag live in AuthController, so they survive the page being rebuilt; the
// page keeps only whether the password is hidden. Enter in a field does not sign in: only the button does.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    explicit LoginPage(QWidget* parent = nullptr);

    bool isPasswordHidden() const { return _passwordHidden; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildLogo();
    QLineEdit* buildField(const QString& name, const QString& hint);
    QToolButton* buildVisibilityToggle();
    QPushButton* buildForgotPasswordLink();
    BusyButton* buildLoginButton();
    void setPasswordHidden(bool hidden);
    void placeVisibilityToggle();
    void applyWidthRule();
    void openForgotPassword();

    AuthController& _auth;
    bool _passwordHidden = true;
    QFrame* _card = nullptr;
    QVBoxLayout* _cardLayout = nullptr;
    QLineEdit* _identifier = nullptr;
    QLineEdit* _password = nullptr;
    QToolButton* _visibilityToggle = nullptr;
    BusyButton* _loginButton = nullptr;
};
