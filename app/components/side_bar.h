#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "line_icon.h"

class AuthController;
class NavigationController;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The navigation column: product header, the signed-in user, the menu for the user's role with the active
// entry highlighted, and "Log Out". Used as a fixed column on wide windows and inside the drawer on
// narrow ones; it finds AuthController and NavigationController itself.
class SideBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int fixedWidth = 260;

    struct MenuItem {
        QString title;
        LineIcon::Shape icon;
        QString route;
    };

    explicit SideBar(QWidget* parent = nullptr);

    // The menu for the current user's role; with no user the role counts as "data_clerk".
    static QList<MenuItem> _getMenuItems(const AuthController& auth);

signals:
    // Asked before a menu row or "Log Out" acts, so that a drawer holding this side bar closes first.
    void drawerCloseRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildUserBlock();
    QPushButton* buildLogoutButton();
    QPushButton* buildMenuRow(const MenuItem& item);
    static void styleMenuRow(QPushButton* row, LineIcon::Shape icon, bool active);
    void renderUser();
    void renderMenu();
    void onMenuRowTapped(const QString& route);
    void onLogoutTapped();

    AuthController& _auth;
    NavigationController& _navigation;
    QLabel* _avatar = nullptr;
    QLabel* _userName = nullptr;
    QLabel* _userRole = nullptr;
    QVBoxLayout* _menu = nullptr;
    QList<QPushButton*> _menuRows;
    QList<MenuItem> _shownItems;
};
