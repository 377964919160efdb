/*
 * Checks the controller registry's lifecycle rules through a real navigator. Lazily registered
 * controllers are built at first lookup and initialized before they are returned. They are tied to
 * the route or dialog on top when they were built, closed when that leaves the stack, and rebuilt
 * fresh at the next lookup. Each test starts from zeroed counters, a new navigator with three
 * named pages and three lazy registrations. Cleanup clears the singleton registry before the
 * navigator goes away. Controllers built before any route exists, and ones put in directly,
 * survive full route replacement.
 */
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "framework/controller_registry.h"
#include "framework/widget_navigator.h"

namespace {

// Per-type tallies of constructions, onInit calls and onClose calls that the tests compare against
// expected lifecycle counts.
struct Counts {
    int built = 0;
    int inits = 0;
    int closes = 0;
};

// The int tag makes each alias a distinct type, so each gets its own static counts and a separate
// registry key.
template <int Tag>
class CountingController : public Controller {
public:
    // One Counts per instantiation; it outlives every test, so init zeroes it before each one.
    static inline Counts counts;
    CountingController() { ++counts.built; }
    void onInit() override { ++counts.inits; }
    void onClose() override { ++counts.closes; }
    // Set by a test to tell a surviving instance from a rebuilt one, which starts at 0.
    int state = 0;
};

using PageController = CountingController<1>;
using OtherPageController = CountingController<2>;
using RunController = CountingController<3>;
using PermanentController = CountingController<4>;

// Three named routes whose pages are plain labels, giving the navigator something to push and pop.
RouteTable pages() {
    RouteTable routes;
    for (const char* name : {"/login", "/meetings", "/users"}) {
        routes.add(QString::fromLatin1(name),
                   [](const RouteTable::Parameters&) { return new QLabel(QStringLiteral("page")); });
    }
    return routes;
}

template <typename T>
void registerLazy() {
    // Registers a factory without building anything; PermanentController is never registered this
    // way, so it is unknown until put.
    ControllerRegistry::instance().lazyPut<T>([] { return std::make_unique<T>(); });
}

}  // namespace

class ControllerRegistryTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        PageController::counts = {};
        OtherPageController::counts = {};
        RunController::counts = {};
        PermanentController::counts = {};
        _navigator = std::make_unique<WidgetNavigator>(pages());
        // The navigator is attached before any lookup so a controller found during a test can be
        // tied to the current route.
        ControllerRegistry::instance().setNavigator(_navigator.get());
        registerLazy<PageController>();
        registerLazy<OtherPageController>();
        registerLazy<RunController>();
    }

    void cleanup() {
        // The registry is a singleton that outlives each test, so its entries and instances are
        // cleared before the next init re-registers.
        ControllerRegistry::instance().reset();
        ControllerRegistry::instance().setNavigator(nullptr);
        delete _navigator->rootWidget();
        _navigator.reset();
    }

    // The second lookup must return the same address and construct nothing new, so built stays at
    // 1.
    void lazyEntryIsBuiltOnceAtFirstLookupWithInitBeforeReturn() {
        QVERIFY(!ControllerRegistry::instance().isLive<PageController>());
        PageController& first = ControllerRegistry::instance().find<PageController>();
        QCOMPARE(PageController::counts.inits, 1);
        QCOMPARE(&ControllerRegistry::instance().find<PageController>(), &first);
        QCOMPARE(PageController::counts.built, 1);
    }

    // Stack is /login, /meetings, /users, with the controller found while /meetings was on top.
    // The first back pops only /users, so nothing closes. The second pops /meetings and closes it
    // once.
    void controllerIsDisposedWhenItsRouteLeavesAndRebuiltFreshAtNextLookup() {
        _navigator->toNamed(QStringLiteral("/login"));
        _navigator->toNamed(QStringLiteral("/meetings"));
        ControllerRegistry::instance().find<PageController>().state = 7;

        _navigator->toNamed(QStringLiteral("/users"));
        QCOMPARE(PageController::counts.closes, 0);
        _navigator->back();
        QCOMPARE(PageController::counts.closes, 0);  // "/meetings", its route, is still there
        _navigator->back();
        QCOMPARE(PageController::counts.closes, 1);
        QVERIFY(!ControllerRegistry::instance().isLive<PageController>());

        // state 0 and a second onInit show that the closed object was dropped, not reused.
        PageController& fresh = ControllerRegistry::instance().find<PageController>();
        QCOMPARE(fresh.state, 0);
        QCOMPARE(PageController::counts.inits, 2);
    }

    // offAllNamed clears /meetings and /users together and pushes /login; each controller found
    // under them closes exactly once.
    void replacingAllRoutesDisposesEveryRouteAttachedController() {
        _navigator->toNamed(QStringLiteral("/meetings"));
        ControllerRegistry::instance().find<PageController>();
        _navigator->toNamed(QStringLiteral("/users"));
        ControllerRegistry::instance().find<OtherPageController>();

        _navigator->offAllNamed(QStringLiteral("/login"));

        QCOMPARE(PageController::counts.closes, 1);
        QCOMPARE(OtherPageController::counts.closes, 1);
    }

    // RunController is found before any route is pushed, so it has no route to leave with. put
    // builds and initializes PermanentController at once. Neither closes across two full route
    // replacements.
    void controllerBuiltBeforeAnyRouteAndPermanentOnesLiveForTheRun() {
        ControllerRegistry::instance().find<RunController>();
        ControllerRegistry::instance().put(std::make_unique<PermanentController>());
        QCOMPARE(PermanentController::counts.inits, 1);

        _navigator->toNamed(QStringLiteral("/meetings"));
        _navigator->offAllNamed(QStringLiteral("/login"));
        _navigator->offAllNamed(QStringLiteral("/users"));

        QCOMPARE(RunController::counts.closes, 0);
        QCOMPARE(PermanentController::counts.closes, 0);
        QVERIFY(ControllerRegistry::instance().isLive<RunController>());
    }

    // The controller is found while the dialog is on top, so the back that closes the dialog also
    // closes the controller, though /meetings remains.
    void controllerBuiltUnderADialogIsDisposedWithTheDialog() {
        _navigator->toNamed(QStringLiteral("/meetings"));
        auto dialog = _navigator->showDialog(new QLabel(QStringLiteral("dialog")), true);
        ControllerRegistry::instance().find<PageController>();
        _navigator->back();
        QCOMPARE(PageController::counts.closes, 1);
    }

    // tryFind returns null for a type with neither registration nor instance, and non-null for a
    // lazily registered one.
    void unregisteredTypeIsNotFoundByTryFind() {
        QVERIFY(ControllerRegistry::instance().tryFind<PermanentController>() == nullptr);
        QVERIFY(ControllerRegistry::instance().tryFind<RunController>() != nullptr);
    }

private:
    // Recreated in every init and released in cleanup.
    std::unique_ptr<WidgetNavigator> _navigator;
};

QTEST_MAIN(ControllerRegistryTest)
#include "controller_registry_test.moc"
