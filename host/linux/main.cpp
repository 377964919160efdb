// rollvane_desk on Linux: builds the project paths from data/ beside the program, starts the engine with
// the command-line arguments and shows its view as the top-level window once the first frame is drawn.
#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine.h"

namespace {

std::filesystem::path programFolder(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0).parent_path() : self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    const ProjectPaths paths = ProjectPaths::fromDataFolder(programFolder(argv[0]) / "data");
    std::vector<std::string> arguments(argv + 1, argv + argc);

    std::unique_ptr<Engine> engine = Engine::create(paths, std::move(arguments));
    std::unique_ptr<ViewController> view = engine ? engine->createViewController(1280, 720) : nullptr;
    if (!view) {
        std::fprintf(stderr, "Failed to create view controller.\n");
        return 1;
    }

    QWidget* window = QWidget::find(static_cast<WId>(view->nativeWindow()));
    window->setWindowTitle(QStringLiteral("Rollvane"));
    view->setNextFrameCallback([window] { window->show(); });
    QApplication::exec();

    view.reset();
    engine.reset();
    return 0;
}
