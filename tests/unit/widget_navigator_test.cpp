/*
 * Exercises WidgetNavigator over a route table of label pages. Named routes push pages onto a
 * stack under rootWidget, and back closes either the top dialog, with a result, or the top page.
 * showDialog returns a task that hands that result to its awaiter on a later turn of the event
 * loop. Dialogs live in a DialogOverlay, which disables the page beneath. Each test starts from a
 * shown 800x600 root at the login page. cleanup deletes the root widget itself before dropping the
 * navigator.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "framework/dialog_overlay.h"
#include "framework/widget_navigator.h"
#include "routes/routes.h"

namespace {

RouteTable pages() {
    RouteTable routes;
    // Each page is a label holding its route name, with the "id" parameter as a property, so tests
    // can see which route built a page and which parameter reached it. The name is captured by
    // value because the loop variable does not outlive the loop.
    for (const QString& name : {Routes::login, Routes::meetings, Routes::meetingDetailsPattern}) {
        routes.add(name, [name](const RouteTable::Parameters& parameters) {
            auto* page = new QLabel(name);
            page->setProperty("id", parameters.value(QStringLiteral("id")));
            return page;
        });
    }
    return routes;
}

QWidget* formDialog() {
    auto* content = new QWidget;
    // The fixed small size leaves the content well inside the 800x600 root, so a tap near the
    // overlay's corner falls outside it.
    content->setFixedSize(200, 120);
    auto* layout = new QVBoxLayout(content);
    auto* field = new QLineEdit(content);
    field->setObjectName(QStringLiteral("field"));
    layout->addWidget(field);
    return content;
}

// Awaits a dialog in a coroutine of its own, so the test can see whether and how it finished.
struct DialogWatch {
    bool finished = false;
    QVariant result;
};

QCoro::Task<> watch(QCoro::Task<QVariant> dialog, DialogWatch* into) {
    // finished is set only after the awaited dialog has resumed this coroutine, so it stays false
    // until the event loop turns.
    into->result = co_await std::move(dialog);
    into->finished = true;
}

// Awaiting callers resume at the next turn of the event loop.
void settle() {
    QCoreApplication::processEvents();
}

}  // namespace

class WidgetNavigatorTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        _navigator = std::make_unique<WidgetNavigator>(pages());
        _navigator->rootWidget()->resize(800, 600);
        _navigator->rootWidget()->show();
        _navigator->toNamed(Routes::login);
    }

    void cleanup() {
        // The root widget is deleted here by the test; resetting the navigator below does not do
        // it.
        delete _navigator->rootWidget();
        _navigator.reset();
    }

    void routeParameterIsTheSegmentAfterThePattern() {
        // The id is the segment after the pattern: 42 reaches both the navigator's parameters and
        // the page built by the factory.
        QCOMPARE(Routes::meetingDetails(7), QStringLiteral("/meeting-details/7"));
        _navigator->toNamed(Routes::meetingDetails(42));
        QCOMPARE(_navigator->currentRoute(), QStringLiteral("/meeting-details/42"));
        QCOMPARE(_navigator->parameters().value(QStringLiteral("id")), QStringLiteral("42"));
        QCOMPARE(_navigator->currentPage()->property("id").toString(), QStringLiteral("42"));
    }

    void backClosesTheTopmostPageAndUnknownRoutesShowAPlaceholder() {
        _navigator->toNamed(Routes::meetings);
        QVERIFY(_navigator->canGoBack());
        _navigator->back();
        QCOMPARE(_navigator->currentRoute(), Routes::login);
        QVERIFY(!_navigator->canGoBack());

        // An unknown route still pushes a page, the placeholder named "pageNotFound".
        _navigator->toNamed(QStringLiteral("/nowhere"));
        QCOMPARE(_navigator->currentPage()->objectName(), QStringLiteral("pageNotFound"));
    }

    void dialogResultIsDeliveredToItsAwaiterAndThePageBeneathIsDisabled() {
        DialogWatch watched;
        // The watching task is held in a local for the rest of the test.
        auto task = watch(_navigator->showDialog(formDialog(), false), &watched);
        QVERIFY(_navigator->isDialogOpen());
        QVERIFY(!_navigator->currentPage()->isEnabled());
        QCOMPARE(_navigator->currentRoute(), Routes::login);

        // With a dialog open, back closes the dialog and carries "chosen" as its result, while the
        // page stays at login.
        _navigator->back(QStringLiteral("chosen"));
        // The result is not delivered during back itself, only when settle turns the event loop.
        QVERIFY(!watched.finished);
        settle();

        QVERIFY(watched.finished);
        QCOMPARE(watched.result.toString(), QStringLiteral("chosen"));
        QVERIFY(!_navigator->isDialogOpen());
        QVERIFY(_navigator->currentPage()->isEnabled());
    }

    void focusGoesIntoTheDialog() {
        auto task = _navigator->showDialog(formDialog(), false);
        // Focus only moves inside an active window, and it arrives through events, so qWaitFor
        // polls for up to 1000 ms.
        QApplication::setActiveWindow(_navigator->rootWidget());
        auto* field = _navigator->rootWidget()->findChild<QLineEdit*>(QStringLiteral("field"));
        QVERIFY(QTest::qWaitFor([&] { return field->hasFocus(); }, 1000));
    }

    void outsideTapAndEscapeCloseOnlyADismissibleDialog_data() {
        QTest::addColumn<bool>("dismissible");
        QTest::addColumn<bool>("useEscape");
        QTest::newRow("tap, dismissible") << true << false;
        QTest::newRow("tap, not dismissible") << false << false;
        QTest::newRow("escape, dismissible") << true << true;
        QTest::newRow("escape, not dismissible") << false << true;
    }

    void outsideTapAndEscapeCloseOnlyADismissibleDialog() {
        QFETCH(bool, dismissible);
        QFETCH(bool, useEscape);
        DialogWatch watched;
        auto task = watch(_navigator->showDialog(formDialog(), dismissible), &watched);
        auto* overlay = _navigator->rootWidget()->findChild<DialogOverlay*>();
        if (useEscape) {
            QTest::keyClick(overlay->content()->findChild<QLineEdit*>(), Qt::Key_Escape);
        } else {
            // A tap at (5,5) lands on the overlay outside the dialog content.
            QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
        }
        settle();
        // Only a dismissible dialog finishes; a non-dismissible one stays open and its awaiter
        // keeps waiting.
        QCOMPARE(watched.finished, dismissible);
        QCOMPARE(_navigator->isDialogOpen(), !dismissible);
    }

    void namedDialogIsBuiltFromItsFactory() {
        // The factory is stored under the name and called when the dialog is shown.
        _navigator->addNamedDialog(QStringLiteral("form"), formDialog);
        auto task = _navigator->showNamedDialog(QStringLiteral("form"), false);
        QVERIFY(_navigator->isDialogOpen());
        QVERIFY(_navigator->rootWidget()->findChild<QLineEdit*>(QStringLiteral("field")));
    }

    void replacingAllRoutesClosesOpenDialogs() {
        DialogWatch first;
        DialogWatch second;
        auto a = watch(_navigator->showDialog(formDialog(), false), &first);
        auto b = watch(_navigator->showDialog(formDialog(), false), &second);

        // Replacing all routes ends every open dialog, so both awaiters finish, and leaves a
        // single page with nothing to go back to.
        _navigator->offAllNamed(Routes::meetings);
        settle();

        QVERIFY(first.finished && second.finished);
        QVERIFY(!_navigator->isDialogOpen());
        QCOMPARE(_navigator->currentRoute(), Routes::meetings);
        QVERIFY(!_navigator->canGoBack());
    }

private:
    std::unique_ptr<WidgetNavigator> _navigator;
};

QTEST_MAIN(WidgetNavigatorTest)
#include "widget_navigator_test.moc"
