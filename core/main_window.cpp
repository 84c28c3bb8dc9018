#include "core/main_window.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/till.h"
#include "platform/text.h"

namespace core {

using namespace platform::literals;

namespace {

constexpr int kWidth = 11950;
constexpr int kHeight = 8710;
// The window is centred as if it were 12000 x 8600 twips, and stays at the top of a screen too
// low to leave it 500 twips of room above.
constexpr int kCentringWidth = 12000;
constexpr int kCentringHeight = 8600;
constexpr int kLowestCentredTop = 500;

constexpr int kChildLeft = 75;
constexpr int kChildTop = 90;
constexpr int kChildMargin = 150;

}  // namespace

MainWindow::MainWindow(ui::Application& app) : Form(app, "MF") {
    onLoad = [this] {
        const ui::Screen& screen = this->app().screen();
        const int left = std::max(0, (screen.width() - kCentringWidth) / 2);
        int top = static_cast<int>(std::nearbyint((screen.height() - kCentringHeight) / 2.0));
        if (top < kLowestCentredTop) top = 0;
        move(left, top, kWidth, kHeight);
    };
}

void MainWindow::design() {
    setCaption("NoxWin myymäläkassajärjestelmä"_w);
    setMdiContainer(true);
    move(0, 0, kWidth, kHeight);
    struct Button {
        const char* caption;
        const char* toolTip;
    };
    for (const Button& button :
         {Button{"Kassa", "Kassamyynti"}, Button{"Tuotetiedot", "Tuotetiedot"},
          Button{"Tavarantulo", "Tavarantulo"}, Button{"Laskutus", "Laskutus"},
          Button{"Raportointi", "Raportointi"}, Button{"Asiakasedut", "Asiakasedut"},
          Button{"Käyttöluvat", "Käyttöluvat"}, Button{"Määrittelyt", "Määrittelyt"},
          Button{nullptr, nullptr}, Button{"Salasana", "Salasana"}, Button{"Sulje", "Sulje Kassa"},
          Button{nullptr, nullptr}, Button{"Ohjeet", "Käyttöohjeet"}}) {
        if (button.caption == nullptr) {
            Toolbar1.addSeparator();
        } else {
            Toolbar1.addButton(platform::w(button.caption), platform::w(button.toolTip));
        }
    }
}

void MainWindow::placeActiveChild() {
    ui::Form* child = app().activeForm();
    if (child == nullptr || child->mdiParent() != this) return;
    child->move(kChildLeft, kChildTop, scaleWidth() - kChildMargin, scaleHeight() - kChildMargin);
}

MainWindow& mainWindow(Till& till) {
    if (till.app == nullptr) throw std::logic_error("the main window needs the till's windows");
    return till.app->form<MainWindow>();
}

void attachToMainWindow(ui::Form& window) {
    ui::Form* main = window.app().findForm("MF");
    if (main != nullptr && main->isLoaded() && main->isMdiContainer()) window.setMdiParent(*main);
}

}  // namespace core
