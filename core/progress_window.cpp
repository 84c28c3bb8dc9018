#include "core/progress_window.h"

#include <algorithm>
#include <cstdlib>

namespace core {

namespace {

constexpr int kProgressWidth = 6300;
constexpr int kProgressHeight = 1200;
constexpr int kProgressMargin = 240;
constexpr int kProgressBarHeight = 360;

}  // namespace

ProgressWindow::ProgressWindow(ui::Application& app) : Form(app, "cdsal") {
    // Whatever run shows it, it stands in the middle of the screen, over the login window.
    onLoad = [this] {
        const ui::Screen& screen = this->app().screen();
        move(std::max(0, (screen.width() - kProgressWidth) / 2),
             std::max(0, (screen.height() - kProgressHeight) / 2), kProgressWidth, kProgressHeight);
    };
}

void ProgressWindow::design() {
    move(0, 0, kProgressWidth, kProgressHeight);
    bar.move(kProgressMargin, kProgressMargin, kProgressWidth - 2 * kProgressMargin,
             kProgressBarHeight);
}

void ProgressWindow::start(const std::string& caption, int steps) {
    setCaption(caption);
    bar.setMin(0);
    bar.setValue(0);
    bar.setMax(std::max(steps, 0));
    show();
    // Once on the screen it can be drawn while the run goes on without serving events.
    app().doEvents();
    refresh();
    drawnAt_ = 0;
}

void ProgressWindow::step(int value) {
    bar.setValue(value);
    if (std::abs(value - drawnAt_) * 100 < bar.max()) return;
    drawnAt_ = value;
    refresh();
}

}  // namespace core
