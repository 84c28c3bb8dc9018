/*
 * Sets up a small square window with "..." in it and ties the hourglass pointer to its being
 * active. waitWindow only hands out the application's instance; showing and hiding it is left to
 * the caller.
 */
#include "core/wait_window.h"

#include <stdexcept>

#include "core/main_window.h"
#include "core/till.h"

namespace core {

namespace {
constexpr int kSize = 495;
constexpr int kLeft = 2800;
constexpr int kTop = 5100;
}  // namespace

WaitWindow::WaitWindow(ui::Application& app) : Form(app, "cdodo") {
    onLoad = [this] { move(kLeft, kTop, kSize, kSize); };
    // The window takes no control focus of its own: it has the focus while it is active.
    onActivate = [this] { this->app().screen().setMousePointer(ui::kPointerHourglass); };
    // Sets the default pointer, not the one that stood before activation.
    onDeactivate = [this] { this->app().screen().setMousePointer(ui::kPointerDefault); };
}

void WaitWindow::design() {
    attachToMainWindow(*this);
    move(kLeft, kTop, kSize, kSize);
    // A border of 45 on each side: 495 - 90 leaves 405 by 405.
    Image1.move(45, 45, kSize - 90, kSize - 90);
    Image1.setEnabled(false);
    Image1.setBackColor(ui::rgb(255, 204, 0));
    Image1.setFontName("Arial");
    Image1.setFontSize(14);
    Image1.setFontBold(true);
    Image1.print("...");
}

WaitWindow& waitWindow(Till& till) {
    if (till.app == nullptr) throw std::logic_error("the wait window needs the till's windows");
    return till.app->form<WaitWindow>();
}

}  // namespace core
