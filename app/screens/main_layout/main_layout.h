#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class CustomAppBar;
class QHBoxLayout;
class SideBar;

// The frame of every signed-in page: the top bar over the page body, with the side bar as a fixed column
// on wide windows and as a drawer opened from the top bar's menu button on narrow ones. The choice follows
// the width rule whenever the window is resized. An optional floating action button sits bottom right.
class MainLayout : public QWidget {
    Q_OBJECT
public:
    MainLayout(const QString& title, QWidget* child, QWidget* floatingActionButton = nullptr,
               QWidget* parent = nullptr);

    QString title() const { return _title; }
    QWidget* child() const { return _child; }
    CustomAppBar* appBar() const { return _appBar; }
    bool isDesktopFrame() const { return _desktop; }
    // The side bar of the wide frame; null on narrow windows.
    SideBar* desktopSideBar() const;
    // The side bar inside the drawer while the drawer is open; null otherwise.
    SideBar* drawerSideBar() const;
    bool isDrawerOpen() const;

    void openDrawer();
    void closeDrawer();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyWidthRule();
    void placeOverlays();

    QString _title;
    QWidget* _child;
    QPointer<QWidget> _floatingActionButton;
    CustomAppBar* _appBar;
    QHBoxLayout* _body;
    QPointer<SideBar> _sideBar;
    QWidget* _drawer;
    QPointer<SideBar> _drawerSideBar;
    bool _desktop = true;
};
