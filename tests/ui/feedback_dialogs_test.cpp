/*
 * Drives the success, error and snack-bar feedback helpers of DialogUtils through
 * DialogTestHarness and checks what they show and how they end. Small coroutine wrappers set a
 * flag once the awaited dialog returns, so a test can tell a suspended caller from a finished one.
 * A click is followed by settle() before finished is checked, because a dialog can close at once
 * while its awaiting caller resumes only on a later event-loop turn. Tests keep every returned
 * Task alive in a local so the dialog and its caller last until the test ends.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "components/animated_error_dialog.h"
#include "components/animated_success_dialog.h"
#include "components/success_snack_bar.h"
#include "dialog_test_harness.h"
#include "utils/dialog_utils.h"

namespace {

// Message and title are taken by value so they live in the coroutine frame across the suspension;
// finished is a reference and must outlive the Task.
QCoro::Task<> awaitSuccessDialog(bool& finished, QString message, QString title) {
    co_await DialogUtils::showSuccessDialog(message, title);
    finished = true;
}

// An empty onPressed is the plain case; a non-empty one replaces closing on the button, as the
// onPressed test checks.
QCoro::Task<> awaitErrorDialog(bool& finished, QString message, QString title,
                               std::function<void()> onPressed = {}) {
    co_await DialogUtils::showErrorDialog(message, title, std::move(onPressed));
    finished = true;
}

// An empty string for a null dialog or a missing label makes absent content fail on comparison
// instead of crashing.
QString labelText(QWidget* dialog, const QString& name) {
    auto* label = dialog ? dialog->findChild<QLabel*>(name) : nullptr;
    return label ? label->text() : QString();
}

}  // namespace

class FeedbackDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void awaitedSuccessDialogHoldsCallerUntilOk() {
        DialogTestHarness harness;
        bool finished = false;
        QCoro::Task<> caller = awaitSuccessDialog(finished, QStringLiteral("Meeting created successfully"),
                                                  QStringLiteral("Success"));
        harness.settle();

        QWidget* dialog = harness.topDialog();
        QVERIFY(qobject_cast<AnimatedSuccessDialog*>(dialog));
        QCOMPARE(labelText(dialog, QStringLiteral("dialogTitle")), QStringLiteral("Success"));
        QCOMPARE(labelText(dialog, QStringLiteral("dialogMessage")),
                 QStringLiteral("Meeting created successfully"));
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("dialogOkButton"))->text(),
                 QStringLiteral("OK"));
        // Still false after settle(), so the caller is held by the open dialog and not just by a
        // pending event.
        QVERIFY(!finished);

        harness.clickInTopDialog(QStringLiteral("dialogOkButton"));
        // The dialog is already gone right after the click, yet finished is only expected after
        // settle() below.
        QVERIFY(!harness.navigator().isDialogOpen());
        harness.settle();
        QVERIFY(finished);
        // Closing the dialog pops only the dialog; the home page stays current.
        QCOMPARE(harness.navigator().currentRoute(), DialogTestHarness::homeRoute);
    }

    void outsideTapAndEscapeLeaveTheDialogOpen_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("error") << QStringLiteral("error");
        QTest::newRow("success") << QStringLiteral("success");
    }

    void outsideTapAndEscapeLeaveTheDialogOpen() {
        QFETCH(QString, kind);
        DialogTestHarness harness;
        bool finished = false;
        QCoro::Task<> caller = kind == QStringLiteral("error")
                                   ? awaitErrorDialog(finished, QStringLiteral("m"), QStringLiteral("t"))
                                   : awaitSuccessDialog(finished, QStringLiteral("m"), QStringLiteral("t"));

        // Both a tap on the barrier and Escape are expected to leave the dialog up; settle() lets
        // any queued completion arrive before finished is checked.
        harness.tapOutsideTopDialog();
        QTest::keyClick(harness.topDialog(), Qt::Key_Escape);
        harness.settle();

        QVERIFY(harness.navigator().isDialogOpen());
        QVERIFY(!finished);
    }

    void twoErrorsStackAndFirstOkRevealsTheEarlierOne() {
        DialogTestHarness harness;
        bool firstFinished = false;
        bool secondFinished = false;
        QCoro::Task<> first =
            awaitErrorDialog(firstFinished, QStringLiteral("Network down"), QStringLiteral("Load Failed"));
        QCoro::Task<> second = awaitErrorDialog(secondFinished, QStringLiteral("Name is required"),
                                                QStringLiteral("Creation Failed"));
        // Both overlays count, though only the second one, shown last, is the top dialog.
        QCOMPARE(harness.openDialogCount(), 2);
        QVERIFY(qobject_cast<AnimatedErrorDialog*>(harness.topDialog()));
        QCOMPARE(labelText(harness.topDialog(), QStringLiteral("dialogTitle")),
                 QStringLiteral("Creation Failed"));

        harness.clickInTopDialog(QStringLiteral("dialogOkButton"));
        harness.settle();
        QCOMPARE(harness.openDialogCount(), 1);
        QCOMPARE(labelText(harness.topDialog(), QStringLiteral("dialogTitle")),
                 QStringLiteral("Load Failed"));
        // Only the newer caller resumes; the first stays suspended behind its own dialog.
        QVERIFY(secondFinished);
        QVERIFY(!firstFinished);

        harness.clickInTopDialog(QStringLiteral("dialogOkButton"));
        harness.settle();
        QCOMPARE(harness.openDialogCount(), 0);
        QVERIFY(firstFinished);
    }

    void errorButtonRunsOnPressedInsteadOfClosing() {
        DialogTestHarness harness;
        // Going to otherRoute first makes offAllNamed(homeRoute) below a real route change.
        harness.navigator().toNamed(DialogTestHarness::otherRoute);
        int pressed = 0;
        bool finished = false;
        QCoro::Task<> caller = awaitErrorDialog(finished, QStringLiteral("Meeting not found"),
                                                QStringLiteral("Error"), [&pressed] { ++pressed; });

        harness.clickInTopDialog(QStringLiteral("dialogOkButton"));
        harness.settle();
        QCOMPARE(pressed, 1);
        // With onPressed set, the button runs the callback once and the dialog stays open.
        QVERIFY(harness.navigator().isDialogOpen());
        QVERIFY(!finished);

        // The action a page passes: leave the dialog and the page together.
        harness.navigator().offAllNamed(DialogTestHarness::homeRoute);
        harness.settle();
        QVERIFY(finished);
        QVERIFY(!harness.navigator().isDialogOpen());
    }

    void emptyMessageShowsOnlyTitleAndOk() {
        DialogTestHarness harness;
        QCoro::Task<> shown = DialogUtils::showErrorDialog(QString(), QStringLiteral("Login Failed"));
        QWidget* dialog = harness.topDialog();
        QVERIFY(dialog);
        QCOMPARE(labelText(dialog, QStringLiteral("dialogTitle")), QStringLiteral("Login Failed"));
        // An empty message leaves out the message label entirely rather than showing an empty one.
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("dialogMessage")));
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("dialogOkButton"))->isVisible());
    }

    void dialogsKeepToTheirWidthAndStayInsideSmallWindows() {
        DialogTestHarness harness;
        // Six repeats make the message wide enough that the card is capped at
        // FeedbackDialog::maxWidth.
        QCoro::Task<> shown = DialogUtils::showErrorDialog(
            QStringLiteral("The server could not be reached. ").repeated(6), QStringLiteral("Error"));
        QCOMPARE(harness.topDialog()->width(), FeedbackDialog::maxWidth);

        // At 320 px the card must shrink to fit inside the window and stay horizontally centred.
        harness.window()->resize(320, 600);
        const QRect card = harness.topDialog()->geometry();
        QVERIFY(card.left() > 0);
        QVERIFY(card.right() < 320);
        QCOMPARE(card.center().x(), harness.window()->rect().center().x());
    }

    void snackBarShowsTitleAboveMessageWithoutBlockingAndHidesItself() {
        DialogTestHarness harness;
        DialogUtils::showSuccessSnackBar(QStringLiteral("Attendee registered"), QStringLiteral("Success"));

        auto* snackBar = harness.window()->findChild<SuccessSnackBar*>();
        QVERIFY(snackBar);
        QVERIFY(snackBar->isVisible());
        // The snack bar opens no dialog and keeps the current page enabled, so it does not block
        // input.
        QVERIFY(!harness.navigator().isDialogOpen());
        QVERIFY(harness.navigator().currentPage()->isEnabled());
        auto* title = snackBar->findChild<QLabel*>(QStringLiteral("snackBarTitle"));
        auto* message = snackBar->findChild<QLabel*>(QStringLiteral("snackBarMessage"));
        QCOMPARE(title->text(), QStringLiteral("Success"));
        QCOMPARE(message->text(), QStringLiteral("Attendee registered"));
        QVERIFY(title->geometry().bottom() < message->geometry().top());

        // At visibleFor minus 1 ms the bar is still shown; the last millisecond hides it, so
        // hiding happens exactly at visibleFor.
        harness.clock().advance(SuccessSnackBar::visibleFor - std::chrono::milliseconds(1));
        QVERIFY(snackBar->isVisible());
        harness.clock().advance(std::chrono::milliseconds(1));
        QVERIFY(!snackBar->isVisible());
    }
};

// QTEST_MAIN supplies main() and the application object; the moc include is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(FeedbackDialogsTest)
#include "feedback_dialogs_test.moc"
