#include "search/calling_field.h"

#include <gtest/gtest.h>

#include "tests/support/till_fixture.h"
#include "ui/controls.h"

namespace search {
namespace {

// A window that opens a list: its calling field, arrow, party frame and receipt frame.
class CallingWindow : public ui::Form {
  public:
    explicit CallingWindow(ui::Application& app) : Form(app, "cfcall") {}
    ui::TextBox code{*this, "code"};
    ui::Label arrow{*this, "arrow"};
    ui::Frame party{*this, "party"};
    ui::Frame receipt{*this, "receipt"};

    CallingField calling(const char* caption) { return {&code, &arrow, &party, &receipt, caption}; }
};

TEST(CallingField, TheMarksComeOffAndTheReceiptFrameGetsItsOwnCaptionBack) {
    testing_support::TestTill t;
    CallingWindow& w = t.app.form<CallingWindow>();
    w.receipt.setCaption("Tapahtumaloki");
    KeptFrameCaptions kept;

    markCallingField(w.calling("Asiakashaku"), kept);
    EXPECT_EQ(w.code.backColor(), ui::kBlack);
    EXPECT_EQ(w.code.foreColor(), ui::kWhite);
    EXPECT_EQ(w.arrow.caption(), "<");
    EXPECT_TRUE(w.arrow.visible());
    EXPECT_EQ(w.party.height(), 6330);
    EXPECT_EQ(w.receipt.caption(), "Asiakashaku");

    unmarkCallingField(w.calling(nullptr), kept);
    EXPECT_EQ(w.code.backColor(), ui::kWhite);
    EXPECT_EQ(w.code.foreColor(), ui::kBlack);
    EXPECT_EQ(w.arrow.caption(), ">");
    EXPECT_FALSE(w.arrow.visible());
    EXPECT_EQ(w.party.height(), 1150);
    EXPECT_EQ(w.receipt.caption(), "Tapahtumaloki");

    // What was kept stays kept: a closing without a new opening gives it back again.
    w.receipt.setCaption("Kuitti");
    unmarkCallingField(w.calling(nullptr), kept);
    EXPECT_EQ(w.receipt.caption(), "Tapahtumaloki");
}

TEST(CallingField, AFrameWithNothingKeptKeepsItsCaption) {
    testing_support::TestTill t;
    CallingWindow& w = t.app.form<CallingWindow>();
    KeptFrameCaptions kept;
    w.receipt.setCaption("Kuitti");
    unmarkCallingField(w.calling(nullptr), kept);
    EXPECT_EQ(w.receipt.caption(), "Kuitti");

    // An opener that names no caption leaves the frame as it is and keeps nothing.
    markCallingField(w.calling(nullptr), kept);
    EXPECT_EQ(w.receipt.caption(), "Kuitti");
    w.receipt.setCaption("Tapahtumaloki");
    unmarkCallingField(w.calling(nullptr), kept);
    EXPECT_EQ(w.receipt.caption(), "Tapahtumaloki");

    // A frame that showed no caption of its own gets none back.
    w.receipt.setCaption("");
    markCallingField(w.calling("Tuotehaku"), kept);
    unmarkCallingField(w.calling(nullptr), kept);
    EXPECT_EQ(w.receipt.caption(), "Tuotehaku");
}

}  // namespace
}  // namespace search
