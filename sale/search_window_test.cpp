/*
 * Checks how the search window is laid out and how closing one of its lists gives the calling
 * window back its normal look. A test first puts the marks of an open search on the caller by
 * hand, fills a list with browse(), names the caller with openedFrom() and then closes with
 * poistun() for the register list haen or poistux() for the limit list haex. expectClosed() checks
 * what the search itself must drop or keep, and each test checks the arrow, field and frame of its
 * caller.
 */
#include "search/search_window.h"

#include <gtest/gtest.h>

#include <string>

#include "cards/card_window.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "customers/benefit_window.h"
#include "goodsin/goods_receipt_window.h"
#include "products/product_window.h"
#include "reports/report_window.h"
#include "sale/sale_window.h"
#include "search/search_state.h"
#include "tests/support/register_data_set.h"
#include "tests/support/till_fixture.h"
#include "users/personnel_window.h"

namespace search {
namespace {

using testing_support::TestTill;

class SearchWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The data set has to be in the till's folder before manageDataFiles runs. The module
        // windows are made here because the helpers below look up forms that already exist, by
        // name or by type.
        testing_support::RegisterDataSet{}.write(t.folder->path());
        core::manageDataFiles(*t, 0);
        core::mainWindow(*t).show();
        t.app.form<sale::SaleWindow>(*t);
        t.app.form<products::ProductWindow>(*t);
        t.app.form<goodsin::GoodsReceiptWindow>(*t);
        t.app.form<reports::ReportWindow>(*t);
        t.app.form<customers::BenefitWindow>(*t);
        t.app.form<users::PersonnelWindow>(*t);
        t.app.form<cards::CardWindow>(*t);
    }

    ui::Control& control(const std::string& form, const std::string& name, int index = -1) {
        // An index of -1 asks for a control that stands alone, any other for that member of a
        // control array.
        ui::Control* found = t.app.findForm(form)->findControl(name, index);
        EXPECT_NE(found, nullptr) << form << "." << name << "(" << index << ")";
        return *found;
    }
    ui::Label& arrow(const std::string& form, int index) {
        return dynamic_cast<ui::Label&>(control(form, "Nuoli", index));
    }
    ui::Frame& receiptFrame(const std::string& form) {
        return dynamic_cast<ui::Frame&>(control(form, "piFrame"));
    }
    template <class Window>
    Window& window() {
        // Works only for a window type that SetUp has made, since existingForm's pointer is
        // followed directly.
        return *t.app.existingForm<Window>();
    }
    // What the module's window passes when it opens the register list of the kind. The report
    // window opens none; its report name field takes the same marks from its pick list.
    RegisterListCaller callerOf(char module, const std::string& kind) {
        switch (module) {
            case '0':
                return window<sale::SaleWindow>().registerListCaller(kind);
            case '1':
                return window<products::ProductWindow>().registerListCaller(kind);
            case '2':
                return window<goodsin::GoodsReceiptWindow>().registerListCaller(kind);
            case '3': {
                auto& report = window<reports::ReportWindow>();
                // Built by hand to match the other callers: the name field, its arrow, no frame to
                // shrink and the receipt frame.
                RegisterListCaller caller;
                caller.field = {&report.akoodi3, &report.Nuoli[15], nullptr, &report.piFrame};
                return caller;
            }
            case '4':
                return window<customers::BenefitWindow>().campaignListCaller(*t);
            case '5':
                return window<users::PersonnelWindow>().registerListCaller();
            default:
                return window<cards::CardWindow>().registerListCaller();
        }
    }
    LimitListCaller limitCallerOf(char module) {
        // Only modules 3 and 4 are asked for here; every module other than 3 gets the benefit
        // window's caller.
        if (module == '3') return window<reports::ReportWindow>().limitListCaller();
        return window<customers::BenefitWindow>().limitListCaller(*t);
    }

    // The search as it stands while a list has the focus.
    // The list gets the focus as the module window opened it.
    void browse(ui::ListBox& list, const std::string& kind = "A") {
        SearchWindow& window = searchWindow(*t);
        // One row and a visible list give the close something to undo, as the lists start out
        // hidden.
        list.addItem("RIVI");
        list.setVisible(true);
        // Only haen counts as the register list. For the limit list just the general focus mark is
        // set.
        if (&list == &window.haen) window.setRegisterListFocused(true);
        window.setListFocused(true);
        t->search.searchFieldText = "ABC";
        t->search.searchKind = kind;
        window.show();
        // Set after show(), so that the values are sure to stand when the list is closed. They
        // differ from each other and from zero, which lets expectClosed() tell a kept value from a
        // reset or swapped one.
        t->search.searchShiftState = 1;
        t->search.searchRangeFirst = 4;
        t->search.searchRangeLast = 9;
    }
    // Closing hides the window, empties and hides the list and clears the search text and kind,
    // but leaves the shift state and the range alone.
    void expectClosed(const ui::ListBox& list) {
        const SearchWindow& window = searchWindow(*t);
        EXPECT_FALSE(window.visible());
        EXPECT_FALSE(window.browsingList());
        EXPECT_FALSE(list.visible());
        EXPECT_EQ(list.listCount(), 0);
        EXPECT_EQ(t->search.searchFieldText, "");
        EXPECT_EQ(t->search.searchKind, "");
        // What the next opening by a click reuses.
        EXPECT_EQ(t->search.searchShiftState, 1);
        EXPECT_EQ(t->search.searchRangeFirst, 4);
        EXPECT_EQ(t->search.searchRangeLast, 9);
    }

    TestTill t;
};

TEST_F(SearchWindowTest, TheWindowHoldsThreeHiddenFixedPitchListsAndStandsOverTheMainWindow) {
    // Moved before the search window is first asked for in this test, so its place has to be
    // worked out from here: 900 + 6360 = 7260 and 600 + 1600 = 2200.
    core::mainWindow(*t).move(900, 600, 11950, 8710);
    const SearchWindow& window = searchWindow(*t);
    EXPECT_EQ(window.left(), 900 + 6360);
    EXPECT_EQ(window.top(), 600 + 1600);
    EXPECT_EQ(window.width(), 5100);
    EXPECT_EQ(window.height(), 5790);
    EXPECT_EQ(window.borderStyle(), ui::kBorderFixedSingle);
    EXPECT_FALSE(window.controlBox());
    EXPECT_FALSE(window.minButton());
    EXPECT_FALSE(window.maxButton());
    EXPECT_EQ(window.mdiParent(), nullptr);
    for (const ui::ListBox* list : {&window.haen, &window.haex, &window.haey}) {
        EXPECT_FALSE(list->visible()) << list->name();
        EXPECT_EQ(list->left() + list->top(), 0);
        EXPECT_EQ(list->width(), 5095);
        EXPECT_EQ(list->height(), 5790);
        EXPECT_EQ(list->fontName(), "Courier New");
        EXPECT_DOUBLE_EQ(list->fontSize(), 9.75);
        EXPECT_EQ(list->backColor(), ui::kWhite);
        EXPECT_EQ(list->foreColor(), ui::kBlack);
    }
    // Only the register list sorts its rows; the other two keep them in the order they were added.
    EXPECT_TRUE(window.haen.sorted());
    EXPECT_FALSE(window.haex.sorted());
    EXPECT_FALSE(window.haey.sorted());
}

// Each row names a module, a search kind and the controls that this pair marks. The kind matters
// as much as the module: in the sale window A belongs to akoodi0 with arrow 10 and C to aryhma 11
// with arrow 22. An arrow of -1 or a null frame means that the caller has none, and the checks for
// it are skipped.
TEST_F(SearchWindowTest, ClosingTheRegisterListTakesTheCallingWindowsDecorationAway) {
    const struct {
        char module;
        const char* kind;
        const char* form;
        int arrow;
        const char* field;
        int fieldIndex;
        const char* frame;
    } cases[] = {
        {'0', "A", "cfmyy", 10, "akoodi0", -1, "Asframe"},
        {'0', "C", "cfmyy", 22, "aryhma", 11, nullptr},
        {'0', "", "cfmyy", 12, "Tkoodi0", -1, nullptr},
        {'1', "R", "cftuo", 2, "tryh", 0, nullptr},
        {'1', "S", "cftuo", 4, "tryh", 1, nullptr},
        {'1', "", "cftuo", 0, "Tkoodi1", -1, nullptr},
        {'2', "H", "cfost", 10, "akoodi2", -1, "toFrame"},
        {'2', "G", "cfost", 22, "tryhma", 11, nullptr},
        {'2', "N", "cfost", -1, "torek", 0, nullptr},
        {'2', "", "cfost", 9, "Tkoodi2", -1, nullptr},
        {'3', "", "cfrap", 15, "akoodi3", -1, nullptr},
        {'4', "E", "cfase", 19, "akoodi4", -1, nullptr},
        {'5', "", "cfmja", 17, "Tkoodi5", -1, nullptr},
    };
    // One search window serves all the rows, so anything that a close left behind would carry over
    // into the next case.
    SearchWindow& window = searchWindow(*t);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.module) + " '" + c.kind + "'");
        ui::Label* label = c.arrow < 0 ? nullptr : &arrow(c.form, c.arrow);
        if (label) {
            // The marks of an open list: the arrow turned to < and shown, the field in white on
            // black and the customer or supplier frame opened to 6330. Closing has to undo each of
            // them.
            label->setCaption("<");
            label->setVisible(true);
        }
        ui::Control* field = c.field ? &control(c.form, c.field, c.fieldIndex) : nullptr;
        if (field) {
            field->setBackColor(ui::kBlack);
            field->setForeColor(ui::kWhite);
        }
        if (c.frame) control(c.form, c.frame).setHeight(6330);
        // The receipt frame already has its usual caption, and closing must not change it.
        receiptFrame(c.form).setCaption("Kuitti");
        t->currentModule = c.module;
        browse(window.haen, c.kind);
        // The caller is handed over last, after the marks are on and the list is filled, because
        // poistun() takes from it which controls to restore.
        window.openedFrom(callerOf(c.module, c.kind));

        window.poistun();

        expectClosed(window.haen);
        EXPECT_FALSE(window.registerListFocused());
        if (label) {
            EXPECT_EQ(label->caption(), ">");
            EXPECT_FALSE(label->visible());
        }
        if (field) {
            EXPECT_EQ(field->backColor(), ui::kWhite);
            EXPECT_EQ(field->foreColor(), ui::kBlack);
        }
        if (c.frame) {
            EXPECT_EQ(control(c.form, c.frame).height(), 1150);
        }
        EXPECT_EQ(receiptFrame(c.form).caption(), "Kuitti");
    }
}

TEST_F(SearchWindowTest, ClosingTheCardListRedrawsTheCardPrintout) {
    SearchWindow& window = searchWindow(*t);
    auto& cards = t.app.form<cards::CardWindow>(*t);
    cards.Tkoodi9.setText("4571");
    // The picture is wiped first, so lines found in it after the close can only come from a new
    // drawing.
    cards.korpic.cls();
    // Unlike the windows above, the card window has its frame caption changed by the search, and
    // closing has to bring Kuitti back.
    receiptFrame("cfkor").setCaption("Korttihaku");
    browse(window.haen);
    t->currentModule = '9';
    window.openedFrom(callerOf('9', ""));
    window.poistun();
    expectClosed(window.haen);
    EXPECT_EQ(receiptFrame("cfkor").caption(), "Kuitti");
    // The printout of the card in the code field is drawn again.
    ASSERT_GT(cards.korlista.listCount(), 3);
    // The fourth row carries the number typed into Tkoodi9, which shows that the printout was made
    // from the field. The size check before it keeps the index 3 within the list.
    EXPECT_EQ(cards.korlista.list(3), " KORTTINUMERO  : 4571...............U ");
    EXPECT_FALSE(cards.korpic.lines().empty());
}

TEST_F(SearchWindowTest, ClosingALimitListHandsTheMarksAndTheFocusBackToItsLimitBox) {
    const struct {
        char module;
        const char* form;
        const char* nameField;
        int box;
        // A limit box enables the name field again as it takes the focus.
        bool nameEnabled;
    } cases[] = {
        {'3', "cfrap", "akoodi3", 5, true},
        {'4', "cfase", "akoodi4", 12, true},
    };
    SearchWindow& window = searchWindow(*t);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // The form is shown and the box enabled so that the box can take the focus when the list
        // closes.
        t.app.findForm(c.form)->show();
        ui::Control& box = control(c.form, "pvc", c.box);
        // A loaded report enables its boxes.
        box.setEnabled(true);
        box.setBackColor(ui::kBlack);
        box.setForeColor(ui::kWhite);
        arrow(c.form, 0).setCaption("<");
        arrow(c.form, 0).setVisible(true);
        // The frame's own caption kept as the list took its place.
        receiptFrame(c.form).setCaption("Raportti");
        // Has to follow the line that sets Raportti: the caption found on the frame is remembered
        // as the search puts its own there, and closing writes the remembered one back.
        window.markCallingField({nullptr, nullptr, nullptr, &receiptFrame(c.form), "Rajaushaku"});
        control(c.form, c.nameField).setEnabled(true);
        // The index of the pvc box that the list was opened for. Closing uses it to find the box
        // that gets its colours and the focus back.
        window.servedLimitBox = c.box;
        browse(window.haex);
        t->currentModule = c.module;
        window.openedFrom(limitCallerOf(c.module));

        window.poistux();

        expectClosed(window.haex);
        EXPECT_EQ(arrow(c.form, 0).caption(), ">");
        EXPECT_FALSE(arrow(c.form, 0).visible());
        EXPECT_EQ(receiptFrame(c.form).caption(), "Raportti");
        EXPECT_EQ(control(c.form, c.nameField).enabled(), c.nameEnabled);
        // A limit box goes back to the button colour, not to the white of the register fields.
        EXPECT_EQ(box.backColor(), ui::kColorButtonFace);
        EXPECT_EQ(box.foreColor(), ui::kBlack);
        EXPECT_TRUE(box.hasFocus());
    }
}

}  // namespace
}  // namespace search
