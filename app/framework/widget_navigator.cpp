/*
 * Keeps the page and dialog stack as owned Entry records. Pages are widgets in a stacked layout on
 * the root widget, and dialogs are overlays parented to the root. Each entry gets an increasing
 * id. Entries are added through pushPage or showDialog and removed only through removeTop.
 * removeTop hides the widgets and schedules their deletion, emits entryRemoved and completes a
 * dialog's awaited result. After each change updateEnabledState enables only the top entry's
 * widget, and currentRoute and parameters look past dialogs to the topmost page.
 */
#include "widget_navigator.h"

#include <QLabel>
#include <QStackedLayout>
#include <optional>

#include "dialog_completion.h"

#include "dialog_overlay.h"

struct WidgetNavigator::Entry {
    int id = 0;
    QString route;
    RouteTable::Parameters parameters;
    QPointer<QWidget> page;
    QPointer<DialogOverlay> dialog;
    std::optional<DialogCompletion> completion;
};

WidgetNavigator::WidgetNavigator(RouteTable routes, QObject* parent)
    : Navigator(parent), _routes(std::move(routes)), _root(new QWidget) {
    _root->setObjectName(QStringLiteral("navigatorRoot"));
    _pages = new QStackedLayout(_root);
    _pages->setContentsMargins(0, 0, 0, 0);
}

WidgetNavigator::~WidgetNavigator() = default;

void WidgetNavigator::toNamed(const QString& route) {
    pushPage(route);
    emit currentRouteChanged();
}

void WidgetNavigator::back(const QVariant& result) {
    if (_stack.empty()) {
        return;
    }
    // Read before removal: closing a dialog leaves the current page as it was, so only a page's
    // removal reports a route change.
    const bool wasPage = _stack.back()->page != nullptr;
    removeTop(result);
    if (wasPage) {
        emit currentRouteChanged();
    }
}

void WidgetNavigator::offAllNamed(const QString& route) {
    removeAll();
    pushPage(route);
    emit currentRouteChanged();
}

QString WidgetNavigator::currentRoute() const {
    const Entry* page = topPage();
    return page ? page->route : QString();
}

QMap<QString, QString> WidgetNavigator::parameters() const {
    const Entry* page = topPage();
    return page ? page->parameters : RouteTable::Parameters{};
}

bool WidgetNavigator::isDialogOpen() const {
    return !_stack.empty() && _stack.back()->dialog != nullptr;
}

bool WidgetNavigator::canGoBack() const {
    // The bottom page alone cannot be left, but a dialog over it can be closed.
    return _stack.size() > 1 || isDialogOpen();
}

QCoro::Task<QVariant> WidgetNavigator::showDialog(QWidget* content, bool barrierDismissible) {
    auto overlay = new DialogOverlay(content, barrierDismissible, _root);
    auto entry = std::make_unique<Entry>();
    // Ids only increase, so an id held by a dismiss handler or the registry does not match a newer
    // entry.
    entry->id = _nextEntryId++;
    entry->dialog = overlay;
    entry->completion.emplace();
    // The completion is copied out before the entry moves into the stack, so the await below does
    // not reach into the entry that removeTop destroys.
    DialogCompletion completion = *entry->completion;
    const int entryId = entry->id;
    _stack.push_back(std::move(entry));
    connect(overlay, &DialogOverlay::dismissRequested, this, [this, entryId] {
        // A request to close is honoured only while this dialog is on top.
        if (!_stack.empty() && _stack.back()->id == entryId) {
            back();
        }
    });
    updateEnabledState();
    overlay->show();
    overlay->raise();
    overlay->focusContent();
    // Suspends until removeTop completes this entry, with the value passed to back or with an
    // empty value from removeAll.
    co_return co_await completion;
}

void WidgetNavigator::addNamedDialog(const QString& name, DialogFactory factory) {
    _namedDialogs.insert(name, std::move(factory));
}

QCoro::Task<QVariant> WidgetNavigator::showNamedDialog(const QString& name, bool barrierDismissible) {
    const auto found = _namedDialogs.constFind(name);
    if (found == _namedDialogs.cend()) {
        // An unknown name still opens a barrier-dismissible dialog naming it, so the caller's
        // await can finish when it is tapped away.
        auto* missing = new QLabel(QStringLiteral("Dialog not found: %1").arg(name));
        missing->setObjectName(QStringLiteral("dialogNotFound"));
        return showDialog(missing, true);
    }
    return showDialog((*found)(), barrierDismissible);
}

int WidgetNavigator::topEntryId() const {
    return _stack.empty() ? -1 : _stack.back()->id;
}

QWidget* WidgetNavigator::currentPage() const {
    const Entry* page = topPage();
    return page ? page->page.data() : nullptr;
}

// The entry is on top before its page is built, so that a controller the page looks up while it is being
// built attaches to this route and not to the one beneath.
void WidgetNavigator::pushPage(const QString& route) {
    auto pushed = std::make_unique<Entry>();
    pushed->id = _nextEntryId++;
    pushed->route = route;
    Entry& entry = *pushed;
    _stack.push_back(std::move(pushed));
    // buildPage fills entry.parameters: "/meeting-details/42" against "/meeting-details/:id" gives
    // {"id": "42"}. The reference stays valid because the vector holds unique_ptrs.
    entry.page = buildPage(route, &entry.parameters);
    _pages->addWidget(entry.page);
    _pages->setCurrentWidget(entry.page);
    updateEnabledState();
}

QWidget* WidgetNavigator::buildPage(const QString& route, RouteTable::Parameters* parameters) {
    const std::optional<RouteTable::Match> match = _routes.match(route);
    if (!match) {
        auto* missing = new QLabel(QStringLiteral("Page not found: %1").arg(route));
        missing->setObjectName(QStringLiteral("pageNotFound"));
        missing->setAlignment(Qt::AlignCenter);
        // A route without a pattern gets a centred label page, and its parameters stay empty.
        return missing;
    }
    *parameters = match->parameters;
    return match->factory(match->parameters);
}

// The entry leaves the stack before anything is told, so that whoever reacts (an awaiting caller, the
// controller registry) already sees the new top.
void WidgetNavigator::removeTop(const QVariant& result) {
    std::unique_ptr<Entry> entry = std::move(_stack.back());
    _stack.pop_back();
    if (entry->dialog) {
        entry->dialog->hide();
        entry->dialog->deleteLater();
    }
    if (entry->page) {
        _pages->removeWidget(entry->page);
        entry->page->deleteLater();
    }
    updateEnabledState();
    // A dialog that is uncovered was disabled while it was covered, so focus is put back into it.
    if (!_stack.empty() && _stack.back()->dialog) {
        _stack.back()->dialog->focusContent();
    }
    // entryRemoved goes out before the dialog's result is delivered.
    emit entryRemoved(entry->id);
    if (entry->completion) {
        entry->completion->complete(result);
    }
}

void WidgetNavigator::removeAll() {
    while (!_stack.empty()) {
        // Entries are removed from the top, each with an empty result, so entryRemoved fires once
        // per entry and every open dialog's await ends empty.
        removeTop({});
    }
}

void WidgetNavigator::updateEnabledState() {
    for (std::size_t i = 0; i < _stack.size(); ++i) {
        const bool isTop = i + 1 == _stack.size();
        // A dialog entry has no page, so its overlay is the widget; a page entry whose widget is
        // already gone is skipped.
        QWidget* widget =
            _stack[i]->dialog ? static_cast<QWidget*>(_stack[i]->dialog) : _stack[i]->page.data();
        if (widget) {
            widget->setEnabled(isTop);
        }
    }
}

const WidgetNavigator::Entry* WidgetNavigator::topPage() const {
    // Walks down from the top past dialog entries, which carry no page.
    for (auto it = _stack.rbegin(); it != _stack.rend(); ++it) {
        if ((*it)->page) {
            return it->get();
        }
    }
    return nullptr;
}
