// Toolbar buttons as a main window has them: clicks reach ButtonClick with the button's number
// only when the button can be clicked, and the toolbar takes its height from the client area.

#include <gtest/gtest.h>

#include <vector>

#include "platform/text.h"
#include "ui/controls.h"
#include "ui/headless.h"

namespace ui {
namespace {

using namespace platform::literals;

// An MDI window whose toolbar has four entries, the separator counting as number 2. The handler
// keeps the number of each click that gets through, so the tests can tell a refused click from a
// fired one.
class ToolWindow : public Form {
  public:
    explicit ToolWindow(Application& app) : Form(app, "tools") {
        Toolbar1.onButtonClick = [this](int button) { clicked.push_back(button); };
    }
    ImageList ImageList1{*this, "ImageList1"};
    Toolbar Toolbar1{*this, "Toolbar1"};
    std::vector<int> clicked;

  protected:
    void design() override {
        setMdiContainer(true);
        ImageList1.add("kassa");
        Toolbar1.setImageList("ImageList1");
        Toolbar1.addButton("Kassa", "Kassamyynti", "kassa");
        Toolbar1.addSeparator();
        Toolbar1.addButton("Sulje", "Sulje Kassa");
        Toolbar1.addButton("Ohjeet", "Käyttöohjeet"_w);
    }
};

// Button 1 is clicked before the window is shown, while everything is enabled, and after the whole
// toolbar is disabled; only the middle click fires. Buttons 2, 3 and 4 are refused as separator,
// disabled and hidden, which leaves a single 1 in the list.
TEST(Toolbar, OnlyClickableButtonsFireButtonClick) {
    HeadlessUi ui;
    ToolWindow& window = ui.app.form<ToolWindow>();
    EXPECT_FALSE(ui.clickButton(window.Toolbar1, 1)) << "the window is not shown";
    window.show();
    window.Toolbar1.button(3).setEnabled(false);
    window.Toolbar1.button(4).setVisible(false);
    EXPECT_TRUE(ui.clickButton(window.Toolbar1, 1));
    EXPECT_FALSE(ui.clickButton(window.Toolbar1, 2));
    EXPECT_FALSE(ui.clickButton(window.Toolbar1, 3));
    EXPECT_FALSE(ui.clickButton(window.Toolbar1, 4));
    window.Toolbar1.setEnabled(false);
    EXPECT_FALSE(ui.clickButton(window.Toolbar1, 1));
    EXPECT_EQ(window.clicked, (std::vector<int>{1}));
    // One past the four entries, so the lookup throws.
    EXPECT_THROW(window.Toolbar1.button(5), std::out_of_range);
}

TEST(Toolbar, TakesItsHeightFromTheClientArea) {
    HeadlessUi ui;
    ToolWindow& window = ui.app.form<ToolWindow>();
    window.move(0, 0, 11950, 8710);
    // Taken while the toolbar is visible. Comparing two client heights keeps the window's own
    // frame out of the sum, and the hidden toolbar must still report its height.
    const int withToolbar = window.scaleHeight();
    window.Toolbar1.setVisible(false);
    EXPECT_EQ(window.scaleHeight() - withToolbar, window.Toolbar1.height());
}

}  // namespace
}  // namespace ui
