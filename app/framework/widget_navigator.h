#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "navigator.h"
#include "route_table.h"

class QStackedLayout;
class DialogOverlay;

// The Navigator of the running application: pages fill its root widget, dialogs are overlays with a
// dimmed barrier inside the same window. Everything beneath the topmost entry is disabled, which keeps
// clicks and keyboard focus inside the topmost dialog.
class WidgetNavigator : public Navigator {
    Q_OBJECT
public:
    using DialogFactory = std::function<QWidget*()>;

    explicit WidgetNavigator(RouteTable routes, QObject* parent = nullptr);

    void addNamedDialog(const QString& name, DialogFactory factory);
    ~WidgetNavigator() override;

    // The widget that shows the stack; whoever embeds it owns it.
    QWidget* rootWidget() const { return _root; }

    void toNamed(const QString& route) override;
    void back(const QVariant& result = {}) override;
    void offAllNamed(const QString& route) override;
    QString currentRoute() const override;
    QMap<QString, QString> parameters() const override;
    bool isDialogOpen() const override;
    bool canGoBack() const override;
    QCoro::Task<QVariant> showDialog(QWidget* content, bool barrierDismissible) override;
    QCoro::Task<QVariant> showNamedDialog(const QString& name, bool barrierDismissible) override;
    int topEntryId() const override;

    // The widget of the topmost page, for tests and the window title; null while there is none.
    QWidget* currentPage() const;

private:
    struct Entry;

    void pushPage(const QString& route);
    void removeTop(const QVariant& result);
    void removeAll();
    void updateEnabledState();
    QWidget* buildPage(const QString& route, RouteTable::Parameters* parameters);
    const Entry* topPage() const;

    RouteTable _routes;
    QHash<QString, DialogFactory> _namedDialogs;
    QPointer<QWidget> _root;
    QStackedLayout* _pages = nullptr;
    std::vector<std::unique_ptr<Entry>> _stack;
    int _nextEntryId = 1;
};
