// Lines printed into a picture box: at the print position, over what stood there, with the
// colour and boldness of the moment.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "ui/controls.h"
#include "ui/headless.h"

namespace ui {
namespace {

using namespace platform::literals;

class ReceiptWindow : public Form {
  public:
    explicit ReceiptWindow(Application& app) : Form(app, "receipt") {}
    PictureBox view{*this, "view"};

  protected:
    void design() override {
        view.setFontName("Courier New");
        view.setFontSize(9.75);
    }
};

TEST(PictureBox, PrintingOverwritesAtThePrintPosition) {
    HeadlessUi ui;
    PictureBox& view = ui.app.form<ReceiptWindow>().view;
    view.print("MAITO          1,20");
    view.print(" ------------------------------------ ");
    view.printPart(" VÄLISUMMA"_w);  // stays on the line
    view.print("   1,20");
    for (int i = 0; i < 4; ++i) view.print(std::string(38, ' '));
    // The receipt view steps back six lines to print the next sale line over the subtotal.
    view.setCurrentY(view.currentY() - 1620);
    EXPECT_EQ(view.currentY(), view.textHeight());
    view.setFontBold(true);
    view.setForeColor(rgb(0, 0, 128));
    view.print("LEIPÄ          2,50"_w);

    const std::vector<std::string> lines = view.lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "MAITO          1,20");
    EXPECT_EQ(lines[1], "LEIPÄ          2,50"_w + std::string(18, '-') + " ");
    EXPECT_EQ(lines[2], " VÄLISUMMA   1,20"_w);
    EXPECT_EQ(lines[6], std::string(38, ' '));
    EXPECT_TRUE(view.row(1)->bold);
    EXPECT_EQ(view.row(1)->foreColor, rgb(0, 0, 128));
    EXPECT_FALSE(view.row(0)->bold);

    view.cls();
    EXPECT_TRUE(view.lines().empty());
    EXPECT_EQ(view.currentY(), 0);
}

// A window with two fields and, between them in the tab order, a preview that only shows and a
// page that reads keys; and a panel out of the walk that passes the focus on.
class PicturesWindow : public Form {
  public:
    explicit PicturesWindow(Application& app) : Form(app, "pictures") {
        page.onKeyDown = [this](int& keyCode, int&) { pageKeys.push_back(keyCode); };
        panel.onGotFocus = [this] { second.setFocus(); };
    }
    TextBox first{*this, "first"};
    PictureBox preview{*this, "preview"};
    PictureBox page{*this, "page"};
    TextBox second{*this, "second"};
    PictureBox panel{*this, "panel"};
    std::vector<int> pageKeys;

  protected:
    void design() override {
        first.move(0, 0, 1200, 300);
        preview.move(0, 400, 2000, 2000);
        page.move(2100, 400, 2000, 2000);
        second.move(0, 2500, 1200, 300);
        panel.move(4200, 400, 2000, 2000);
        panel.setTabStop(false);
    }
};

TEST(PictureBox, OnlyAPictureThatReadsKeysOrPassesTheFocusOnTakesIt) {
    HeadlessUi ui;
    PicturesWindow& window = ui.app.form<PicturesWindow>();
    window.show();
    ASSERT_TRUE(window.first.setFocus());
    // The preview is no stop, either way round; the page is, and reads the keys.
    ui.pressKey(kKeyTab);
    EXPECT_EQ(ui.focusedName(), "page");
    ui.pressKey(kKeyDown);
    EXPECT_EQ(window.pageKeys, std::vector<int>{kKeyDown});
    ui.pressKey(kKeyTab);
    EXPECT_EQ(ui.focusedName(), "second");
    ui.pressKey(kKeyTab, kShiftMask);
    EXPECT_EQ(ui.focusedName(), "page");
    ui.pressKey(kKeyTab, kShiftMask);
    EXPECT_EQ(ui.focusedName(), "first");

    // A click on the preview leaves the focus where it was, and the preview takes none from code.
    EXPECT_TRUE(ui.click(window.preview));
    EXPECT_EQ(ui.focusedName(), "first");
    EXPECT_FALSE(window.preview.canFocus());
    EXPECT_FALSE(window.preview.setFocus());
    EXPECT_EQ(ui.focusedName(), "first");
    // The panel takes the focus to pass it on.
    EXPECT_TRUE(ui.click(window.panel));
    EXPECT_EQ(ui.focusedName(), "second");
}

}  // namespace
}  // namespace ui
