#pragma once

#include <QString>
#include <QWidget>

class AuthController;
class QLabel;
class QPushButton;

// The top bar of the page frame: an optional menu button that opens the drawer, the page title on the
// left, and on the right the signed-in user's role badge and full name.
class CustomAppBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int preferredHeight = 60;

    CustomAppBar(const QString& title, bool showMenuButton, QWidget* parent = nullptr);

    void setShowMenuButton(bool show);
    bool showMenuButton() const { return _showMenuButton; }

    QSize sizeHint() const override;

signals:
    void menuRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void renderUser();
    void fitTexts();

    AuthController& _auth;
    bool _showMenuButton;
    QString _title;
    QString _fullName;
    QPushButton* _menuButton;
    QLabel* _titleLabel;
    QLabel* _roleBadge;
    QLabel* _userName;
};
