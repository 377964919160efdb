#pragma once

#include <QString>
#include <QWidget>

class AuthController;
class DashboardController;
class MainLayout;
class QVBoxLayout;

// The page of "/dashboard": the page frame titled by the user's role around either the loading skeleton
// or the role's view. It starts one load, once its first frame has been drawn; the skeleton shows from the
// start until that load has ended. The title and the view
// follow the current user; with no user the role counts as "data_clerk".
class DashboardPage : public QWidget {
    Q_OBJECT
public:
    explicit DashboardPage(QWidget* parent = nullptr);

    static QString titleForRole(const QString& role);

    QString role() const;
    MainLayout* frame() const { return _frame; }
    // The skeleton or the role view shown now.
    QWidget* body() const { return _body; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Body { None, Loader, SuperAdmin, Admin, DataClerk };

    void renderFrame();
    void renderBody();
    Body bodyFor(const QString& role) const;
    void startLoad();

    AuthController& _auth;
    DashboardController& _dashboard;
    QVBoxLayout* _layout;
    MainLayout* _frame = nullptr;
    QWidget* _bodyHost = nullptr;
    QWidget* _body = nullptr;
    Body _shown = Body::None;
    bool _loadScheduled = false;
    bool _loadPending = true;
};
