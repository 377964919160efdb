// The shipped engine with the real app module from data/: the view holds the app's first page, the frame
// callback comes before the host shows anything, and closing the window ends the run.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "engine.h"
#include "qt_view_controller.h"

namespace {

std::unique_ptr<Engine> engine;

std::filesystem::path dataFolder() {
    return std::filesystem::path(qgetenv("ROLLVANE_BIN_DIR").toStdString()) / "data";
}

}  // namespace

class EngineStartTest : public QObject {
    Q_OBJECT

private slots:
    void viewShowsTheLoginPageAfterTheFirstFrameAndClosingEndsTheLoop() {
        std::unique_ptr<ViewController> view = engine->createViewController(1280, 720);
        QVERIFY(view);
        QWidget* window = QWidget::find(static_cast<WId>(view->nativeWindow()));
        QVERIFY(window);
        QCOMPARE(window->size(), QSize(1280, 720));
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("loginPage")));

        bool framed = false;
        view->setNextFrameCallback([&] {
            framed = true;
            window->show();
        });
        QVERIFY(!window->isVisible());
        QTRY_VERIFY(framed);
        QVERIFY(window->isVisible());

        QTimer::singleShot(0, window, &QWidget::close);
        QCOMPARE(QApplication::exec(), 0);
    }
};

int main(int argc, char** argv) {
    engine = Engine::create(ProjectPaths::fromDataFolder(dataFolder()), {"-platform", "offscreen"});
    if (!engine) {
        return 1;
    }
    EngineStartTest test;
    const int failures = QTest::qExec(&test, argc, argv);
    engine.reset();
    return failures;
}

#include "engine_start_test.moc"
