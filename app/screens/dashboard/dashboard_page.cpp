#include "dashboard_page.h"

#include <QTimer>
#include <QVBoxLayout>

#include "admin_dashboard_view.h"
#include "components/common/dashboard_shimmer_loader.h"
#include "controllers/auth_controller.h"
#include "controllers/dashboard_controller.h"
#include "data_clerk_dashboard_view.h"
#include "framework/controller_registry.h"
#include "screens/main_layout/main_layout.h"
#include "super_admin_dashboard_view.h"

namespace {

const QString kSuperAdmin = QStringLiteral("super_admin");
const QString kAdmin = QStringLiteral("admin");
const QString kDataClerk = QStringLiteral("data_clerk");

// Out of sight and out of the layout at once; deleted once control is back in the event loop, because
// the change that replaces it may be in the middle of notifying it.
void discard(QWidget* widget) {
    if (widget != nullptr) {
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    }
}

}  // namespace

DashboardPage::DashboardPage(QWidget* parent)
    : QWidget(parent),
      _auth(ControllerRegistry::instance().find<AuthController>()),
      _dashboard(ControllerRegistry::instance().find<DashboardController>()),
      _layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("dashboardPage"));
    _layout->setContentsMargins(0, 0, 0, 0);
    connect(&_auth.currentUser, &ObservableBase::changed, this, [this] {
        renderFrame();
        renderBody();
    });
    connect(&_dashboard.isLoading, &ObservableBase::changed, this, &DashboardPage::renderBody);
    renderFrame();
    renderBody();
}

QString DashboardPage::titleForRole(const QString& role) {
    if (role == kSuperAdmin) {
        return QStringLiteral("Super Admin Overview");
    }
    if (role == kAdmin) {
        return QStringLiteral("Admin Overview");
    }
    if (role == kDataClerk) {
        return QStringLiteral("Clerk Attendance Workspace");
    }
    return QStringLiteral("Dashboard Overview");
}

QString DashboardPage::role() const {
    const std::optional<UserModel>& user = _auth.currentUser();
    return user ? user->role : kDataClerk;
}

// The load waits for the first frame, so that the page is on screen before anything is asked.
void DashboardPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_loadScheduled) {
        _loadScheduled = true;
        QTimer::singleShot(0, this, &DashboardPage::startLoad);
    }
}

void DashboardPage::startLoad() {
    _loadPending = false;
    _dashboard.fetchDashboardData();
}

// The frame's title is fixed when it is built, so a new title means a new frame around a new body.
void DashboardPage::renderFrame() {
    const QString title = titleForRole(role());
    if (_frame != nullptr && _frame->title() == title) {
        return;
    }
    discard(_frame);
    _bodyHost = new QWidget;
    _bodyHost->setObjectName(QStringLiteral("dashboardBody"));
    auto* hostLayout = new QVBoxLayout(_bodyHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    _body = nullptr;
    _shown = Body::None;
    _frame = new MainLayout(title, _bodyHost);
    _layout->addWidget(_frame);
}

void DashboardPage::renderBody() {
    // Until its load has begun the page shows the skeleton too, rather than a frame of zeroes.
    const Body wanted = _dashboard.isLoading() || _loadPending ? Body::Loader : bodyFor(role());
    if (wanted == _shown) {
        return;
    }
    discard(_body);
    switch (wanted) {
        case Body::Loader:
            _body = new DashboardShimmerLoader;
            break;
        case Body::Admin:
            _body = new AdminDashboardView;
            break;
        case Body::DataClerk:
            _body = new DataClerkDashboardView;
            break;
        case Body::SuperAdmin:
        case Body::None:
            _body = new SuperAdminDashboardView;
            break;
    }
    _shown = wanted;
    _bodyHost->layout()->addWidget(_body);
}

DashboardPage::Body DashboardPage::bodyFor(const QString& role) const {
    if (role == kAdmin) {
        return Body::Admin;
    }
    if (role == kDataClerk) {
        return Body::DataClerk;
    }
    return Body::SuperAdmin;
}
