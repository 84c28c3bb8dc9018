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

}  // namespace
}  // namespace ui
