/*
 * Builds the signed-in page frame: the app bar stacked over a horizontal body whose stretching
 * slot holds the page, with the side bar inserted at the front of that body once the window counts
 * as desktop. The drawer is a barrier widget that no layout manages. It covers the page and gets
 * its own side bar the first time it opens. placeOverlays positions the barrier and the floating
 * action button by hand after every resize or show. applyWidthRule moves the frame between its two
 * forms and closes the drawer when the window becomes wide enough for the fixed side bar.
 */
#include "main_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/custom_app_bar.h"
#include "components/side_bar.h"
#include "responsive.h"

namespace {

constexpr int kFloatingButtonMargin = 24;
// The drawer leaves a strip of the dimmed page visible, so that a tap beside it closes it.
constexpr int kDrawerVisibleStrip = 56;

}  // namespace

MainLayout::MainLayout(const QString& title, QWidget* child, QWidget* floatingActionButton, QWidget* parent)
    : QWidget(parent), _title(title), _child(child), _floatingActionButton(floatingActionButton) {
    setObjectName(QStringLiteral("mainLayout"));
    // _desktop is set before the app bar exists so the bar is built with or without its menu
    // button. The applyWidthRule call at the end still creates the side bar, because its guard
    // lets a desktop width through while _sideBar is null.
    _desktop = Responsive::isDesktop(this);

    _appBar = new CustomAppBar(title, !_desktop, this);
    connect(_appBar, &CustomAppBar::menuRequested, this, &MainLayout::openDrawer);

    _body = new QHBoxLayout;
    _body->setContentsMargins(0, 0, 0, 0);
    _body->setSpacing(0);
    _child->setParent(this);
    _body->addWidget(_child, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_appBar);
    layout->addLayout(_body, 1);

    // The drawer is a dimmed barrier over the whole page with the side bar along its left edge.
    _drawer = new QWidget(this);
    _drawer->setObjectName(QStringLiteral("drawerBarrier"));
    _drawer->setAttribute(Qt::WA_StyledBackground);
    _drawer->setStyleSheet(QStringLiteral("#drawerBarrier { background: rgba(0, 0, 0, 0.54); }"));
    _drawer->installEventFilter(this);
    _drawer->hide();

    if (_floatingActionButton) {
        _floatingActionButton->setParent(this);
        _floatingActionButton->show();
    }
    applyWidthRule();
}

SideBar* MainLayout::desktopSideBar() const {
    return _desktop ? _sideBar.data() : nullptr;
}

SideBar* MainLayout::drawerSideBar() const {
    return isDrawerOpen() ? _drawerSideBar.data() : nullptr;
}

bool MainLayout::isDrawerOpen() const {
    return !_drawer->isHidden();
}

void MainLayout::openDrawer() {
    if (_desktop) {
        return;
    }
    // The drawer's side bar is created on the first open and kept as a child of the barrier, so
    // later opens reuse it.
    if (!_drawerSideBar) {
        _drawerSideBar = new SideBar(_drawer);
        _drawerSideBar->setObjectName(QStringLiteral("drawerSideBar"));
        connect(_drawerSideBar, &SideBar::drawerCloseRequested, this, &MainLayout::closeDrawer);
    }
    // What lies under the drawer takes no clicks or keyboard focus until it closes.
    _appBar->setEnabled(false);
    _child->setEnabled(false);
    _drawer->show();
    _drawer->raise();
    placeOverlays();
    // Focus moves to the first menu row so keyboard users start inside the drawer. If no row with
    // that object name exists, focus stays where it was.
    const auto rows = _drawerSideBar->findChildren<QPushButton*>(QStringLiteral("sideBarMenuItem"));
    if (!rows.isEmpty()) {
        rows.first()->setFocus(Qt::PopupFocusReason);
    }
}

void MainLayout::closeDrawer() {
    if (!isDrawerOpen()) {
        return;
    }
    _drawer->hide();
    _appBar->setEnabled(true);
    _child->setEnabled(true);
    _appBar->setFocus(Qt::PopupFocusReason);
}

// The frame is re-decided on every resize, so that a window dragged across a width limit switches
// between the side bar and the drawer at once.
bool MainLayout::event(QEvent* event) {
    // The base class handles the event first, so the new size is in place before the frame and
    // overlays are recomputed from it.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        applyWidthRule();
        placeOverlays();
    }
    return handled;
}

bool MainLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _drawer && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // A press on the dimmed area outside the side bar's rectangle closes the drawer and is
        // consumed, so nothing underneath reacts to it.
        if (!_drawerSideBar || !_drawerSideBar->geometry().contains(press->position().toPoint())) {
            closeDrawer();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainLayout::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && isDrawerOpen()) {
        closeDrawer();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainLayout::applyWidthRule() {
    const bool desktop = Responsive::isDesktop(this);
    if (desktop == _desktop && (_sideBar || !desktop)) {
        return;
    }
    _desktop = desktop;
    _appBar->setShowMenuButton(!desktop);
    if (desktop) {
        closeDrawer();
        if (!_sideBar) {
            _sideBar = new SideBar(this);
            _body->insertWidget(0, _sideBar);
        }
        _sideBar->show();
    } else if (_sideBar) {
        _sideBar->hide();
    }
}

void MainLayout::placeOverlays() {
    _drawer->setGeometry(rect());
    if (_drawerSideBar) {
        // Example: a 300-pixel window gives min(SideBar::fixedWidth, 244). A 40-pixel window gives
        // 0 rather than -16, so the width never goes negative.
        const int drawerWidth = std::min(SideBar::fixedWidth, std::max(0, width() - kDrawerVisibleStrip));
        _drawerSideBar->setFixedWidth(drawerWidth);
        _drawerSideBar->setGeometry(0, 0, drawerWidth, height());
    }
    if (_floatingActionButton) {
        const QSize size = _floatingActionButton->sizeHint();
        _floatingActionButton->setGeometry(width() - size.width() - kFloatingButtonMargin,
                                           height() - size.height() - kFloatingButtonMargin, size.width(),
                                           size.height());
        // The button is raised above the page, and then an open drawer is raised again so that the
        // barrier still covers the button.
        _floatingActionButton->raise();
        if (isDrawerOpen()) {
            _drawer->raise();
        }
    }
}
