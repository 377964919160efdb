/*
 * Tests the session expiry warning shown through DialogUtils: its time format, its countdown on
 * the manual clock, its two buttons, its refusal when another dialog is open, closing from outside
 * and its static registration. Actions counts how often each callback ran and notes whether a
 * dialog was still open when it ran, so a test can check that the warning is closed before its
 * action runs. Every countdown step is driven by ManualClock::advance, so the tests control each
 * tick.
 */
#include <QLabel>
#include <QTest>

#include "components/session_expiry_dialog.h"
#include "dialog_test_harness.h"
#include "utils/dialog_utils.h"

using namespace std::chrono_literals;

namespace {

// What the warning's actions saw when they ran.
struct Actions {
    int logouts = 0;
    int stays = 0;
    bool dialogOpenAtAction = false;

    // Both lambdas capture this and the navigator by reference, so Actions and the harness must
    // outlive the dialog.
    std::function<void()> logout(Navigator& navigator) {
        return [this, &navigator] {
            ++logouts;
            dialogOpenAtAction = navigator.isDialogOpen();
        };
    }
    std::function<void()> stay(Navigator& navigator) {
        return [this, &navigator] {
            ++stays;
            dialogOpenAtAction = navigator.isDialogOpen();
        };
    }
};

// finished is set once the awaited warning returns; when showing is refused, that already happens
// on the first call.
QCoro::Task<> awaitExpiryDialog(bool& finished, std::chrono::milliseconds timeLeft,
                                std::function<void()> onLogout, std::function<void()> onStay) {
    co_await DialogUtils::showSessionExpiryDialog(timeLeft, std::move(onLogout), std::move(onStay));
    finished = true;
}

// Empty when no dialog is open or it has no sessionExpiryMessage label.
QString expiryText(const DialogTestHarness& harness) {
    QWidget* dialog = harness.topDialog();
    auto* label = dialog ? dialog->findChild<QLabel*>(QStringLiteral("sessionExpiryMessage")) : nullptr;
    return label ? label->text() : QString();
}

QString expectedText(const QString& time) {
    return QStringLiteral("Your session will expire in %1. Would you like to stay logged in?").arg(time);
}

}  // namespace

class SessionExpiryDialogTest : public QObject {
    Q_OBJECT

private slots:
    void formatTime_data() {
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<QString>("expected");
        // Fractions of a second are cut off (59700 ms gives "59s", 125900 ms gives "2m 5s");
        // minutes appear from 60000 ms on, and seconds are never zero-padded.
        QTest::newRow("zero") << 0 << QStringLiteral("0s");
        QTest::newRow("fraction dropped") << 59700 << QStringLiteral("59s");
        QTest::newRow("under a minute") << 45000 << QStringLiteral("45s");
        QTest::newRow("one minute") << 60000 << QStringLiteral("1m 0s");
        QTest::newRow("seconds not padded") << 65000 << QStringLiteral("1m 5s");
        QTest::newRow("minutes and fraction") << 125900 << QStringLiteral("2m 5s");
        QTest::newRow("ten minutes") << 600000 << QStringLiteral("10m 0s");
    }

    void formatTime() {
        QFETCH(int, milliseconds);
        QFETCH(QString, expected);
        QCOMPARE(SessionExpiryDialog::_formatTime(std::chrono::milliseconds(milliseconds)), expected);
    }

    void countsDownFromAFractionAndSignsOutAtZero() {
        DialogTestHarness harness;
        Actions actions;
        bool finished = false;
        // 59.7 s shows "59s" and each second drops it by one, so after 58 s it reads "1s"; the
        // 59th second signs out even though 0.7 s would nominally remain.
        QCoro::Task<> warning = awaitExpiryDialog(finished, 59700ms, actions.logout(harness.navigator()),
                                                  actions.stay(harness.navigator()));
        QWidget* dialog = harness.topDialog();
        QVERIFY(qobject_cast<SessionExpiryDialog*>(dialog));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("sessionExpiryTitle"))->text(),
                 QStringLiteral("Session Expiring Soon"));
        QCOMPARE(expiryText(harness), expectedText(QStringLiteral("59s")));

        harness.clock().advance(1s);
        QCOMPARE(expiryText(harness), expectedText(QStringLiteral("58s")));
        // A tap on the barrier is expected not to close the warning or stop the countdown.
        harness.tapOutsideTopDialog();
        harness.clock().advance(57s);
        QCOMPARE(expiryText(harness), expectedText(QStringLiteral("1s")));
        QCOMPARE(actions.logouts, 0);

        harness.clock().advance(1s);
        QCOMPARE(actions.logouts, 1);
        // The warning is already closed when logout runs, and stay never runs.
        QVERIFY(!actions.dialogOpenAtAction);
        QCOMPARE(actions.stays, 0);
        harness.settle();
        QVERIFY(finished);
        // No timer remains once the warning has ended.
        QCOMPARE(harness.clock().activeTimerCount(), 0);
    }

    void aFullMinuteReadsOneMinuteThenSeconds() {
        DialogTestHarness harness;
        QCoro::Task<> warning = DialogUtils::showSessionExpiryDialog(
            60s, [] {}, [] {});
        // Exactly 60 s reads "1m 0s", and one second later it reads only seconds.
        QCOMPARE(expiryText(harness), expectedText(QStringLiteral("1m 0s")));
        harness.clock().advance(1s);
        QCOMPARE(expiryText(harness), expectedText(QStringLiteral("59s")));
    }

    void buttonsCloseAtOnceAndRunTheirAction_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("logouts");
        QTest::addColumn<int>("stays");
        QTest::newRow("stay") << QStringLiteral("stayLoggedInButton") << 0 << 1;
        QTest::newRow("logout") << QStringLiteral("logoutButton") << 1 << 0;
    }

    void buttonsCloseAtOnceAndRunTheirAction() {
        QFETCH(QString, button);
        QFETCH(int, logouts);
        QFETCH(int, stays);
        DialogTestHarness harness;
        Actions actions;
        bool finished = false;
        QCoro::Task<> warning = awaitExpiryDialog(finished, 45s, actions.logout(harness.navigator()),
                                                  actions.stay(harness.navigator()));

        harness.clickInTopDialog(button);
        // Either button closes at once, before its action runs, and exactly one matching action
        // runs.
        QVERIFY(!harness.navigator().isDialogOpen());
        QVERIFY(!actions.dialogOpenAtAction);
        QCOMPARE(actions.logouts, logouts);
        QCOMPARE(actions.stays, stays);

        // Two more minutes run no further logout, so the countdown stopped with the close.
        harness.clock().advance(2min);
        QCOMPARE(actions.logouts, logouts);
        harness.settle();
        QVERIFY(finished);
    }

    void refusedWhileAnyDialogIsOpen() {
        DialogTestHarness harness;
        QCoro::Task<> error = DialogUtils::showErrorDialog(QStringLiteral("m"), QStringLiteral("Error"));
        bool finished = false;
        QCoro::Task<> refused = awaitExpiryDialog(
            finished, 30s, [] {}, [] {});
        // With an error open, the call returns at once without adding an overlay or registering a
        // warning.
        QVERIFY(finished);
        QCOMPARE(harness.openDialogCount(), 1);
        QVERIFY(!SessionExpiryDialog::registered());

        // No settle() follows: the next show expects the closed error to be out of the way at
        // once.
        harness.clickInTopDialog(QStringLiteral("dialogOkButton"));
        QCoro::Task<> first = DialogUtils::showSessionExpiryDialog(
            30s, [] {}, [] {});
        bool secondFinished = false;
        QCoro::Task<> second = awaitExpiryDialog(
            secondFinished, 30s, [] {}, [] {});
        // A second warning is refused while the first is open, leaving only one
        // SessionExpiryDialog in the window.
        QVERIFY(secondFinished);
        QCOMPARE(harness.openDialogCount(), 1);
        QCOMPARE(harness.window()->findChildren<SessionExpiryDialog*>().size(), 1);
    }

    void closedFromOutsideRunsNoAction_data() {
        QTest::addColumn<bool>("byReplacingAllRoutes");
        QTest::newRow("closeSessionExpiryDialog") << false;
        QTest::newRow("replace all routes") << true;
    }

    void closedFromOutsideRunsNoAction() {
        QFETCH(bool, byReplacingAllRoutes);
        DialogTestHarness harness;
        // Going to otherRoute first shows that closeSessionExpiryDialog does not navigate, while
        // replacing all routes does.
        harness.navigator().toNamed(DialogTestHarness::otherRoute);
        Actions actions;
        bool finished = false;
        QCoro::Task<> warning = awaitExpiryDialog(finished, 30s, actions.logout(harness.navigator()),
                                                  actions.stay(harness.navigator()));
        QVERIFY(SessionExpiryDialog::registered());

        if (byReplacingAllRoutes) {
            harness.navigator().offAllNamed(DialogTestHarness::homeRoute);
        } else {
            DialogUtils::closeSessionExpiryDialog();
            QCOMPARE(harness.navigator().currentRoute(), DialogTestHarness::otherRoute);
        }
        QVERIFY(!harness.navigator().isDialogOpen());
        // Both ways of closing clear the registration.
        QVERIFY(!SessionExpiryDialog::registered());

        // Ticks that were already due find the dialog gone.
        harness.clock().advance(1min);
        // The late minute of clock time runs neither action.
        QCOMPARE(actions.logouts + actions.stays, 0);
        harness.settle();
        QVERIFY(finished);
    }

    void closeWithNoneRegisteredClosesTheTopmostDialogOnly() {
        DialogTestHarness harness;
        harness.navigator().toNamed(DialogTestHarness::otherRoute);
        QCoro::Task<> first = DialogUtils::showErrorDialog(QStringLiteral("a"), QStringLiteral("First"));
        QCoro::Task<> second = DialogUtils::showErrorDialog(QStringLiteral("b"), QStringLiteral("Second"));

        // With no warning registered, each call closes only the topmost dialog, one per call.
        DialogUtils::closeSessionExpiryDialog();
        QCOMPARE(harness.openDialogCount(), 1);
        DialogUtils::closeSessionExpiryDialog();
        QCOMPARE(harness.openDialogCount(), 0);
        // With no dialog at all, the page stays.
        DialogUtils::closeSessionExpiryDialog();
        // With no dialog left, the call leaves the current page in place.
        QCOMPARE(harness.navigator().currentRoute(), DialogTestHarness::otherRoute);
    }

    // A late error can cover the warning. Closing the warning then must not close the error in its place
    // and leave the warning counting down to a sign-out of a user who has come back.
    void closingACoveredWarningStopsItAndClosesItOnceUncovered() {
        DialogTestHarness harness;
        Actions actions;
        QCoro::Task<> warning = DialogUtils::showSessionExpiryDialog(30s, actions.logout(harness.navigator()),
                                                                     actions.stay(harness.navigator()));
        QCoro::Task<> error =
            DialogUtils::showErrorDialog(QStringLiteral("Timed out"), QStringLiteral("Error"));

        // The covered warning is stopped but stays open, and the error stays on top.
        DialogUtils::closeSessionExpiryDialog();
        QCOMPARE(harness.openDialogCount(), 2);
        QVERIFY(!qobject_cast<SessionExpiryDialog*>(harness.topDialog()));
        harness.clock().advance(1min);
        // A minute past its 30 s, the stopped warning has not signed out.
        QCOMPARE(actions.logouts, 0);

        harness.clickInTopDialog(QStringLiteral("dialogOkButton"));
        // Dismissing the error leaves no overlay at all, so the stopped warning was closed once it
        // was uncovered, still without running an action.
        QCOMPARE(harness.openDialogCount(), 0);
        QCOMPARE(actions.logouts + actions.stays, 0);
    }

    void registrationClearedOnlyByTheDialogItPointsTo() {
        DialogTestHarness harness;
        // Constructed directly; the one built last becomes the registered warning.
        auto older = std::make_unique<SessionExpiryDialog>(
            30s, [] {}, [] {});
        auto newer = std::make_unique<SessionExpiryDialog>(
            30s, [] {}, [] {});
        QCOMPARE(SessionExpiryDialog::registered(), newer.get());
        // Destroying the older dialog leaves the newer one's registration alone; only the newer
        // one clears it.
        older.reset();
        QCOMPARE(SessionExpiryDialog::registered(), newer.get());
        newer.reset();
        QVERIFY(!SessionExpiryDialog::registered());
    }
};

// QTEST_MAIN supplies main(); the moc include is needed for the Q_OBJECT class declared in this
// file.
QTEST_MAIN(SessionExpiryDialogTest)
#include "session_expiry_dialog_test.moc"
