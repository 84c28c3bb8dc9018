/*
 * Checks the goods receipt window as the operator meets it: its layout, captions and field lengths
 * right after loading, the pick-up notice form, and how the focus moves colours, arrows and help
 * texts about. The fixture holds a test till with a headless driver. Every test first calls
 * loadWithVariant, which stores the variant, reads the options and loads the window afresh, and
 * only then takes hold of the window and looks at its controls. Expected places and colours are
 * written out as figures, so a change of the design has to be followed here.
 */
#include "goodsin/goods_receipt_window.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/installation_options.h"
#include "core/till.h"
#include "goodsin/goodsin_state.h"
#include "platform/text.h"
#include "tests/support/till_fixture.h"
#include "ui/headless.h"
#include "ui/key_codes.h"

namespace goodsin {
namespace {

using namespace platform::literals;

// The caption colour of whichever of the two frames is not being worked in; the other one takes
// the installation's colour.
constexpr ui::Color kDarkBlue = ui::rgb(0, 0, 128);

// The goods receipt window as the installation's "Sovitus" loads it.
class GoodsReceiptForm : public testing::Test {
  protected:
    // Runs before each test body, so the till knows its application before w() first asks for the
    // window.
    void SetUp() override {
        t->app = &t.app;
        t->currentModule = '2';
    }
    // Asks the application on each call rather than keeping a reference, since loadWithVariant
    // unloads the window. A test that holds a reference takes it after that call.
    GoodsReceiptWindow& w() { return t.app.form<GoodsReceiptWindow>(*t); }
    // The order matters: the registry value is set before the options are read from it, and the
    // window is unloaded so that show loads it again. The variant is applied at load, so a window
    // left loaded would keep the layout of the variant before.
    void loadWithVariant(const std::string& variant) {
        t->registry.set("Asiakas", "Sovitus", variant);
        core::readInstallationOptions(*t);
        w().unload();
        w().show();
    }
    std::string focused() { return t.driver.focusedName(); }
    // Asks for both colours, as blackOnWhite does. The two are not opposites: a field with only
    // one of its colours changed fails both.
    static bool whiteOnBlack(const ui::TextBox& field) {
        return field.backColor() == ui::kBlack && field.foreColor() == ui::kWhite;
    }
    static bool blackOnWhite(const ui::TextBox& field) {
        return field.backColor() == ui::kWhite && field.foreColor() == ui::kBlack;
    }

    // The arrow reaches the till itself (t->registry, t->goodsin), the dot what surrounds it: the
    // application, the driver and the message boxes shown.
    testing_support::TestTill t;
};

TEST_F(GoodsReceiptForm, LoadsWithItsPanelsFramesCaptionsAndLengths) {
    loadWithVariant("");
    GoodsReceiptWindow& window = w();
    EXPECT_EQ(window.left(), 75);
    EXPECT_EQ(window.top(), 90);
    EXPECT_EQ(window.width(), 11535);
    EXPECT_EQ(window.height(), 6825);
    EXPECT_EQ(window.borderStyle(), ui::kBorderNone);
    EXPECT_TRUE(window.keyPreview());

    // One control's expected place. A left, top or width of -1 is not compared, as in the row of
    // mpanot, where only the height of 780 counts; the container and the height are compared in
    // every row. A null container is expected of the panels that lie on the window itself.
    struct Place {
        const ui::Control* control;
        const ui::Control* container;
        int left, top, width, height;
    };
    // The figures hang together: ostpic ends at 90 + 5920 = 6010, just left of piFrame at 6030.
    // The closed toFrame ends at 60 + 1150 = 1210, ten units over the top of inframe at 1200, and
    // inframe ends at 1200 + 5160 = 6360, inside the 6400 of ostpic.
    for (const Place& p : {Place{&window.ostpic, nullptr, 90, 0, 5920, 6400},
                           Place{&window.toFrame, &window.ostpic, 0, 60, 5835, 1150},
                           Place{&window.inframe, &window.ostpic, 0, 1200, 5835, 5160},
                           Place{&window.piFrame, nullptr, 6030, 45, 5520, 6330},
                           Place{&window.mpanot, &window.inframe, -1, -1, -1, 780}}) {
        const std::string name = ui::controlLabel(p.control);
        EXPECT_EQ(p.control->container(), p.container) << name;
        if (p.left >= 0) {
            EXPECT_EQ(p.control->left(), p.left) << name;
        }
        if (p.top >= 0) {
            EXPECT_EQ(p.control->top(), p.top) << name;
        }
        if (p.width >= 0) {
            EXPECT_EQ(p.control->width(), p.width) << name;
        }
        EXPECT_EQ(p.control->height(), p.height) << name;
    }
    EXPECT_EQ(window.frohje.left(), 90);
    EXPECT_EQ(window.frohje.top(), 6390);
    EXPECT_EQ(window.ohje.container(), &window.frohje);
    EXPECT_EQ(window.ostkuitti.container(), &window.piFrame);
    EXPECT_EQ(window.ostkuitti.fontName(), "Courier New");
    EXPECT_EQ(window.ostkuitti.fontSize(), 9.75);
    EXPECT_TRUE(window.ostkuitti.autoRedraw());
    // One expectation for both lists: it fails as soon as either is visible.
    EXPECT_FALSE(window.ostlista.visible() || window.ostlistb.visible());
    EXPECT_FALSE(window.osto[5].visible());
    EXPECT_EQ(window.osto[5].left(), 3825);
    EXPECT_EQ(window.osto[5].top(), 180);
    // 7000 is more than the window's height of 6825, which keeps the two boxes out of sight while
    // they can still take the focus.
    EXPECT_EQ(window.Chkp[1].top(), 7000);
    EXPECT_EQ(window.Chkp[2].top(), 7000);
    EXPECT_TRUE(window.torek[0].multiLine() && window.torek[1].multiLine());
    EXPECT_TRUE(window.mpanot.multiLine());
    // The indexes of Nuoli have gaps (0, 1, 9, 10, 22), so the loop goes over the controls and
    // asks each for its index to name it in a failure.
    for (ui::Label& arrow : window.Nuoli) {
        EXPECT_EQ(arrow.caption(), ">") << arrow.index();
        EXPECT_EQ(arrow.backColor(), *ui::qbColor(11)) << arrow.index();
        EXPECT_EQ(arrow.foreColor(), *ui::qbColor(0)) << arrow.index();
    }

    struct Caption {
        const ui::Control* control;
        const char* caption;
        bool shown;
    };
    // The table holds plain controls, so the caption is fetched by the actual type. Labels and
    // frames are tried first and the rest is taken as a check box; a control of a fourth kind
    // needs its own branch here before it gets a row.
    const auto captionOf = [](const ui::Control* control) {
        if (const auto* label = dynamic_cast<const ui::Label*>(control)) return label->caption();
        if (const auto* frame = dynamic_cast<const ui::Frame*>(control)) return frame->caption();
        return dynamic_cast<const ui::CheckBox*>(control)->caption();
    };
    // The captions of hidden controls are compared too: ova(1) to ova(3) hold "eur" though they
    // are not shown. Line1 has no caption, so its row is there for its visibility.
    for (const Caption& c : {Caption{&window.toFrame, "Toimittaja", true},
                             Caption{&window.inframe, "Toimittaa", true},
                             Caption{&window.piFrame, "Kuitti", true},
                             Caption{&window.labtoreki, "Toimittajatunniste", true},
                             Caption{&window.Label1, "Osoitetiedot", true},
                             Caption{&window.Label17, "Vuosiostoalennus", true},
                             Caption{&window.Label18, "%", true},
                             Caption{&window.Label15, "Toimittajaryhmä", true},
                             Caption{&window.Label4, "Toimittajaluokka", true},
                             Caption{&window.Chkp[0], "Passiivinen, ei näytetä hakemistossa", true},
                             Caption{&window.Label3, "Muistiinpanot", true},
                             Caption{&window.Label5, "Muistiinpanot", true},
                             Caption{&window.Label2, "Tuotekoodi", true},
                             Caption{&window.Labtnimi2, "Tuotenimitys", true},
                             Caption{&window.intxt[2], "Yksikköhinta", true},
                             Caption{&window.Label19, "./. ostoalennus", true},
                             Caption{&window.intxt[3], "./. vuosialennus", true},
                             Caption{&window.intxt[4], "./. arvonlisävero", true},
                             Caption{&window.intxt[5], "Hankintahinta", true},
                             Caption{&window.intxt[0], "Mhinta", true},
                             Caption{&window.intxt[6], "Ostomäärä", true},
                             Caption{&window.intxt[1], "Vsaldo", true},
                             Caption{&window.intxt[7], "Yhteensä", true},
                             Caption{&window.ova[4], "0 %", true},
                             Caption{&window.ova[5], "0 %", true},
                             Caption{&window.ova[6], "0 %", true},
                             Caption{&window.ova[0], "kpl", true},
                             Caption{&window.ova[1], "eur", false},
                             Caption{&window.ova[2], "eur", false},
                             Caption{&window.ova[3], "eur", false},
                             Caption{&window.Line1, "", true}}) {
        const std::string name = ui::controlLabel(c.control);
        EXPECT_EQ(captionOf(c.control), platform::w(c.caption)) << name;
        EXPECT_EQ(c.control->visible(), c.shown) << name;
    }

    struct Length {
        const ui::TextBox* field;
        int length;
    };
    // Tkoodi2 and osto(5) have no row, so this test says nothing about their lengths.
    for (const Length& l :
         {Length{&window.akoodi2, 25}, Length{&window.tryhma[11], 25},
          Length{&window.torek[0], 120}, Length{&window.torek[1], 180},
          Length{&window.tryhma[10], 5}, Length{&window.TNIMI2, 36}, Length{&window.mpanot, 200},
          Length{&window.osto[3], 9}, Length{&window.osto[6], 9}, Length{&window.osto[4], 9},
          Length{&window.osto[7], 9}, Length{&window.osto[1], 9}, Length{&window.osto[2], 9},
          Length{&window.osto[0], 15}}) {
        EXPECT_EQ(l.field->maxLength(), l.length) << ui::controlLabel(l.field);
    }
}

TEST_F(GoodsReceiptForm, ThePickUpNoticeVariantTakesItsLabelsAndTallerFields) {
    // Both spellings must give the same form: the variant is recognised whatever its case.
    for (const char* variant : {"ZUZEDIZ", "zuzediz"}) {
        loadWithVariant(variant);
        GoodsReceiptWindow& window = w();
        EXPECT_EQ(window.labtoreki.caption(), "Noutoilmoitus") << variant;
        EXPECT_EQ(window.Label15.caption(), "Toimeksiantaja") << variant;
        EXPECT_EQ(window.Label1.caption(),
                  "Nouto-osoite, puhelin ja gsm, vy:nro edustaja, tavaraluettelo, lasku");
        EXPECT_EQ(window.Label1.top(), 1340);
        EXPECT_EQ(window.Label1.height(), 2000);
        EXPECT_EQ(window.Label3.caption(), "Nouto-ohjeet ja rahtikirjan numero");
        EXPECT_EQ(window.Label3.top(), 4430);
        EXPECT_EQ(window.Label3.height(), 2000);
        // The address box ends at 1265 + 2050 = 3315 and the notes box runs from 4350 to 4350 +
        // 1850 = 6200, within the opened frame's height of 6330. The group field has to fit in the
        // gap between them.
        EXPECT_EQ(window.torek[0].top(), 1265);
        EXPECT_EQ(window.torek[0].height(), 2050);
        EXPECT_EQ(window.torek[1].top(), 4350);
        EXPECT_EQ(window.torek[1].height(), 1850);
        // The list's type is spelled out because it mixes labels with a text box, and pointers to
        // different types give no common type by themselves.
        for (const ui::Control* hidden :
             std::initializer_list<const ui::Control*>{&window.Line1, &window.Line2, &window.Line3,
                                                       &window.Label17, &window.tryhma[10]}) {
            EXPECT_FALSE(hidden->visible()) << ui::controlLabel(hidden) << " " << variant;
        }
        // The fields below the address stay clear of its taller box.
        EXPECT_GE(window.tryhma[11].top(), window.torek[0].top() + window.torek[0].height());
    }

    // One letter more than the variant's name: the whole value must match, not just its beginning.
    // Loaded straight after the notice form, it also shows that a reload brings the ordinary
    // captions and fields back.
    loadWithVariant("ZUZEDIZZ");
    EXPECT_EQ(w().labtoreki.caption(), "Toimittajatunniste");
    EXPECT_TRUE(w().tryhma[10].visible());
    // Only an upper bound, so the ordinary heights may change as long as they stay below those of
    // the notice form.
    EXPECT_LT(w().torek[0].height(), 2050);
    EXPECT_LT(w().torek[1].height(), 1850);
}

TEST_F(GoodsReceiptForm, TheFieldWithTheFocusIsWhiteOnBlackFirstInTheTabOrderAndShowsItsHelp) {
    // Set before loadWithVariant, which reads the options; the 12 comes back below as qbColor(12)
    // on the frame worked in.
    t->registry.set("Asiakas", "Väri"_w, "12");
    loadWithVariant("");
    GoodsReceiptWindow& window = w();
    window.setFocus();
    // Stops the test here if the focus is elsewhere, as the colour and help checks that follow
    // build on this field.
    ASSERT_EQ(focused(), "akoodi2");
    EXPECT_TRUE(whiteOnBlack(window.akoodi2));
    EXPECT_EQ(window.toFrame.foreColor(), *ui::qbColor(12));
    EXPECT_EQ(window.inframe.foreColor(), kDarkBlue);
    EXPECT_TRUE(window.Nuoli[10].visible());
    EXPECT_NE(window.ohje.caption().find("Anna toimittaja tai hae nimi hakemistosta"),
              std::string::npos);
    // The line fields wait for a product.
    EXPECT_FALSE(window.osto[3].enabled() || window.TNIMI2.enabled() || window.mpanot.enabled());

    // The supplier's details open (the frame at its full height), as for a new supplier.
    window.toFrame.setHeight(6330);
    // Leaving is checked as well as entering: the field left must get its ordinary colours back
    // and lose its arrow.
    window.torek[0].setFocus();
    EXPECT_TRUE(blackOnWhite(window.akoodi2));
    EXPECT_FALSE(window.Nuoli[10].visible());
    window.tryhma[10].setFocus();
    EXPECT_NE(window.ohje.caption().find("Anna asiakaskohtainen alennusprosentti"),
              std::string::npos);
    // The field worked in stands first in the tab order, for a return to the window; Tab itself
    // means nothing in the fields and leaves the focus where it is.
    EXPECT_EQ(window.tryhma[10].tabIndex(), 0);
    t.driver.pressKey(ui::kKeyTab);
    t.driver.pressKey(ui::kKeyTab, ui::kShiftMask);
    EXPECT_EQ(focused(), "tryhma(10)");
    EXPECT_TRUE(whiteOnBlack(window.tryhma[10]));
    EXPECT_TRUE(blackOnWhite(window.torek[0]));

    // The redirectors below the visible area pass the focus on.
    window.Chkp[1].setFocus();
    EXPECT_EQ(focused(), "tryhma(11)");
    // This arrow goes with tryhma(11) alone, so it must be gone once Chkp(2) has sent the focus on
    // to torek(1).
    EXPECT_TRUE(window.Nuoli[22].visible());
    window.Chkp[2].setFocus();
    EXPECT_EQ(focused(), "torek(1)");
    EXPECT_FALSE(window.Nuoli[22].visible());

    // The product code colours its own frame and asks whether more comes while a voucher is open.
    window.Tkoodi2.setFocus();
    EXPECT_EQ(window.inframe.foreColor(), *ui::qbColor(12));
    EXPECT_EQ(window.toFrame.foreColor(), kDarkBlue);
    EXPECT_NE(window.ohje.caption().find("Anna tuotekoodi tai hae se hakemistosta"),
              std::string::npos);
    // The help text is chosen when the field gets the focus. Tkoodi2 has it already, so the focus
    // goes to akoodi2 and back for the flag to have its effect.
    t->goodsin.supplierLinePosted = true;
    window.akoodi2.setFocus();
    window.Tkoodi2.setFocus();
    EXPECT_NE(window.ohje.caption().find("Tuleeko vielä ostoja vai tehdäänkö kuitti ?"_w),
              std::string::npos);

    // Back to the window: the field used last.
    window.hide();
    // Hidden and shown, not unloaded as in loadWithVariant: the tab order that remembers the field
    // belongs to the loaded window.
    window.show();
    window.setFocus();
    EXPECT_EQ(focused(), "Tkoodi2");
    EXPECT_TRUE(whiteOnBlack(window.Tkoodi2));
}

// The arrows of the net price and the quantity belong to their fields: hidden, and so not
// clickable, until the field has the focus.
TEST_F(GoodsReceiptForm, ThePriceAndQuantityArrowsShowOnlyWithTheirFields) {
    loadWithVariant("");
    w().Tkoodi2.setFocus();
    for (const int arrow : {0, 1}) {
        EXPECT_FALSE(w().Nuoli[arrow].visible()) << arrow;
        EXPECT_FALSE(t.driver.click(w().Nuoli[arrow])) << arrow;
    }
    // With the refused clicks above, this shows that nothing ran behind them: no message came up
    // and the focus stayed where it was.
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_EQ(focused(), "Tkoodi2");
}

}  // namespace
}  // namespace goodsin
