/*
 * Checks two shared widgets on screen: the table pagination footer, through its named child labels
 * and buttons and the page callback it is given, and the responsive dialog frame, through its
 * geometry and padding once a test harness's dialog navigator has shown it inside a resized
 * window. Each pagination row builds its own footer on the stack. Each dialog test builds its own
 * harness and lets it settle before reading the frame, so the frame's placement is read only after
 * the event loop has run.
 */
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "components/common/responsive_dialog_wrapper.h"
#include "components/common/unified_table_pagination.h"
#include "dialog_test_harness.h"

namespace {

// Content much taller and wider than any window, so that the frame's own limits decide its size.
QWidget* oversizedContent() {
    auto* content = new QWidget;
    content->setMinimumSize(3000, 3000);
    return content;
}

}  // namespace

class SharedComponentsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the footer's inputs and what it must show. The summary starts at (currentPage
    // - 1) * pageSize + 1 and spans itemCount rows: page 2 of size 10 with 10 items gives 11-20.
    void paginationFooter_data() {
        QTest::addColumn<int>("currentPage");
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<int>("totalItems");
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<bool>("isLoading");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<bool>("previousEnabled");
        QTest::addColumn<bool>("nextEnabled");

        QTest::newRow("first of three") << 1 << 3 << 12 << 5 << 5 << false << "Showing 1-5 of 12"
                                        << "1 / 3" << false << true;
        QTest::newRow("last of three") << 3 << 3 << 12 << 2 << 5 << false << "Showing 11-12 of 12"
                                       << "3 / 3" << true << false;
        QTest::newRow("attendees page two") << 2 << 4 << 35 << 10 << 10 << false << "Showing 11-20 of 35"
                                            << "2 / 4" << true << true;
        // A total of 0 pages is shown as 1 / 1, and with a single page neither button is enabled.
        QTest::newRow("no pages reported") << 1 << 0 << 3 << 3 << 5 << false << "Showing 1-3 of 3"
                                           << "1 / 1" << false << false;
        // Page 2 of size 5 would end at 10, but only 7 items exist, so the end is clamped and the
        // summary reads 6-7 of 7.
        QTest::newRow("end clamped to total") << 2 << 2 << 7 << 5 << 5 << false << "Showing 6-7 of 7"
                                              << "2 / 2" << true << false;
        // While loading, both buttons are disabled even though page 2 of 3 has a page on each
        // side.
        QTest::newRow("loading") << 2 << 3 << 12 << 5 << 5 << true << "Showing 6-10 of 12"
                                 << "2 / 3" << false << false;
    }

    void paginationFooter() {
        QFETCH(int, currentPage);
        QFETCH(int, totalPages);
        QFETCH(int, totalItems);
        QFETCH(int, itemCount);
        QFETCH(int, pageSize);
        QFETCH(bool, isLoading);
        QFETCH(QString, summary);
        QFETCH(QString, tile);
        QFETCH(bool, previousEnabled);
        QFETCH(bool, nextEnabled);
        QList<int> requested;
        UnifiedTablePagination footer(
            currentPage, totalPages, totalItems, itemCount, pageSize,
            [&requested](int page) { requested.append(page); }, isLoading);
        footer.resize(800, footer.sizeHint().height());
        footer.show();

        QCOMPARE(footer.findChild<QLabel*>(QStringLiteral("paginationSummary"))->text(), summary);
        QCOMPARE(footer.findChild<QLabel*>(QStringLiteral("pageIndicator"))->text(), tile);
        auto* previous = footer.findChild<QPushButton*>(QStringLiteral("previousPageButton"));
        auto* next = footer.findChild<QPushButton*>(QStringLiteral("nextPageButton"));
        QCOMPARE(previous->toolTip(), QStringLiteral("Previous Page"));
        QCOMPARE(next->toolTip(), QStringLiteral("Next Page"));
        QCOMPARE(previous->isEnabled(), previousEnabled);
        QCOMPARE(next->isEnabled(), nextEnabled);

        // A disabled QPushButton emits no clicked signal, so clicking both buttons records only
        // the pages whose button is enabled, previous before next: the row "attendees page two"
        // expects [1, 3].
        QTest::mouseClick(previous, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        QList<int> expected;
        if (previousEnabled) {
            expected.append(currentPage - 1);
        }
        if (nextEnabled) {
            expected.append(currentPage + 1);
        }
        QCOMPARE(requested, expected);
    }

    // With no items and no pages the footer is an empty zero-size widget with no child widgets at
    // all, not a row of disabled controls.
    void paginationFooterWithoutItemsDrawsNothing() {
        UnifiedTablePagination footer(
            1, 0, 0, 0, 5, [](int) {}, false);
        QCOMPARE(footer.sizeHint(), QSize(0, 0));
        QCOMPARE(footer.maximumSize(), QSize(0, 0));
        QVERIFY(footer.findChildren<QWidget*>().isEmpty());
    }

    // The content is wider and taller than either window and the width limit is 5000, so only the
    // edge distances fix the frame: in the 1024 row the frame runs from x 16 to x 1007. The
    // padding also follows the window width, 18 at 1024 and 28 at 1280.
    void dialogFrameKeepsItsDistanceFromTheWindowEdges_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<int>("sideEdge");
        QTest::addColumn<int>("topBottomEdge");
        QTest::addColumn<int>("padding");
        // Short windows, so that the edge distance and not the 85 % height limit decides.
        QTest::newRow("1024 narrow") << 1024 << 300 << 16 << 24 << 18;
        QTest::newRow("1280 wide") << 1280 << 400 << 40 << 40 << 28;
    }

    void dialogFrameKeepsItsDistanceFromTheWindowEdges() {
        QFETCH(int, windowWidth);
        QFETCH(int, windowHeight);
        QFETCH(int, sideEdge);
        QFETCH(int, topBottomEdge);
        QFETCH(int, padding);
        DialogTestHarness harness;
        harness.window()->resize(windowWidth, windowHeight);
        auto* frame = new ResponsiveDialogWrapper(oversizedContent(), 5000);
        // The dialog's result is never awaited; the test only reads where the frame lands.
        [[maybe_unused]] QCoro::Task<QVariant> shown = harness.navigator().showDialog(frame, false);
        DialogTestHarness::settle();

        const QRect geometry = frame->geometry();
        QCOMPARE(geometry.left(), sideEdge);
        // QRect::right() is left + width - 1, so the gap on the right side is windowWidth -
        // right() - 1.
        QCOMPARE(windowWidth - geometry.right() - 1, sideEdge);
        QCOMPARE(geometry.top(), topBottomEdge);
        QCOMPARE(windowHeight - geometry.bottom() - 1, topBottomEdge);
        QCOMPARE(frame->padding(), padding);
    }

    void dialogFrameIsAtMostItsWidthAndMostOfTheWindowHeight() {
        DialogTestHarness harness;
        harness.window()->resize(1280, 720);
        // With a width limit of 460 and 3000 px content in a 1280 x 720 window, the width stops at
        // 460 and the height at 85 % of 720, which is 612.
        auto* frame = new ResponsiveDialogWrapper(oversizedContent(), 460);
        [[maybe_unused]] QCoro::Task<QVariant> shown = harness.navigator().showDialog(frame, false);
        DialogTestHarness::settle();
        QCOMPARE(frame->width(), 460);
        QCOMPARE(frame->height(), 612);

        // Crossing the width limit re-frames the open dialog.
        harness.window()->resize(390, 844);
        DialogTestHarness::settle();
        // At 390 wide the 460 limit no longer fits, so the open frame falls back to 16 px side
        // edges: a width of 390 - 32 = 358, with the narrow padding of 18.
        QCOMPARE(frame->geometry().left(), 16);
        QCOMPARE(frame->width(), 390 - 32);
        QCOMPARE(frame->padding(), 18);
    }
};

// QTEST_MAIN creates a widget application, which the shown widgets need.
QTEST_MAIN(SharedComponentsTest)
#include "shared_components_test.moc"
