// The goods receipt window's form: the panels, both frames' fields with their captions and
// lengths, and at load its place, the arrows' colours and the pick-up notice variant.

#include <initializer_list>

#include "core/entry_fields.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "search/register_frame.h"
#include "ui/colors.h"
#include "ui/placement.h"

namespace goodsin {

using namespace platform::literals;

namespace {

constexpr int kFrameWidth = 5835;
// Holds just the supplier code row, which ends at 360 + 315 = 675. The rest of the frame's
// controls start at 1200, below this height, and come into view only when the frame is made
// higher.
constexpr int kCollapsedSupplierFrame = 1150;
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 1620;
constexpr int kFieldLeft = 1830;
constexpr int kCodeWidth = 3400;
// Ends at 1830 + 3705 = 5535, the same right edge as an arrow at 5280 + 255, so wide fields line
// up with code fields and their arrows.
constexpr int kWideField = 3705;
constexpr int kPriceWidth = 1200;
constexpr int kRowHeight = 315;
constexpr int kArrowLeft = 5280;
constexpr int kArrowWidth = 255;
// Leaves the same margin of 120 on both sides: 5835 - 120 - 5595 = 120.
constexpr int kLineWidth = 5595;
constexpr int kDrawnLine = 15;
// Beside a price: its unit or percent, then the sales price and stock columns.
constexpr int kUnitLeft = 3390;
constexpr int kUnitWidth = 600;
constexpr int kSideCaptionLeft = 4020;
constexpr int kSideValueLeft = 4680;
constexpr int kSideValueWidth = 1050;
constexpr int kQbLightCyan = 11;
constexpr int kQbBlack = 0;

// A purchase line row: the field, its caption and the label beside it.
struct PurchaseRow {
    int field;
    int caption;  // intxt index, or -1 for Label19
    const char* text;
    int side;  // ova index
    const char* sideText;
    bool sideShown;
    int top;
};

// Listed from top to bottom as the rows appear, which is not the order of the osto indexes. Index
// 5 is absent: it is no row of its own but the control that posts the line.
constexpr PurchaseRow kPurchaseRows[] = {
    {3, 2, "Yksikköhinta"_utf8, 1, "eur", false, 2310},
    {6, -1, "./. ostoalennus", 4, "0 %", true, 2700},
    {4, 3, "./. vuosialennus", 5, "0 %", true, 3090},
    {7, 4, "./. arvonlisävero"_utf8, 6, "0 %", true, 3480},
    {1, 5, "Hankintahinta", 3, "eur", false, 3960},
    {0, 6, "Ostomäärä"_utf8, 0, "kpl", true, 4350},
    {2, 7, "Yhteensä"_utf8, 2, "eur", false, 4770},
};

// A line is a label without text, 15 high and filled black.
void drawLine(ui::Label& line, ui::Control& frame, int top) {
    ui::place(line, frame, kLabelLeft, top, kLineWidth, kDrawnLine);
    line.setBackColor(ui::kBlack);
}

}  // namespace

// Builds the whole form and resets the state that belongs to it. The panel ostpic is placed first,
// then its two frames with their fields, then the receipt side and the help line.
void GoodsReceiptWindow::design() {
    // What the window kept goes with its controls when it is loaded again.
    incomingGoodsNote_ = false;
    // Left true, it would make windowKeyDown turn back at once and the window's hot keys would be
    // dead after a reload.
    inSupplierText = false;
    linePercents_ = {};
    lineSupplierKeyName_.clear();
    lineFieldsOnEntry = {};
    // The tab order only brings a return to the window back to the field used last.
    search::RegisterFrame::designWindow(*this);
    setCaption("");
    // Without the preview windowKeyDown, windowKeyUp and windowKeyPress would not see keys before
    // the focused field, and could not swallow them.
    setKeyPreview(true);
    ostpic.move(90, 0, 5920, 6400);
    placeSupplierFrame();
    placeLineFrame();
    piFrame.move(6030, 45, 5520, 6330);
    captionReceiptFrame("Kuitti");
    ui::place(ostkuitti, piFrame, 120, 240, 5280, 5970);
    // Every character has the same width in this font, so columns padded with blanks line up on
    // the receipt.
    ostkuitti.setFontName("Courier New");
    ostkuitti.setFontSize(9.75);
    ostkuitti.setAutoRedraw(true);
    // Both lists share the receipt's top left corner, so they must start hidden or they would
    // cover it.
    for (ui::ListBox* list : {&ostlista, &ostlistb}) {
        ui::place(*list, piFrame, 120, 240, 1200, 600);
        list->setVisible(false);
    }
    frohje.move(90, 6390, 11355, 405);
    ui::place(ohje, frohje, 60, 120, 11235, 255);
    for (ui::Label& arrow : Nuoli) arrow.setCaption(">");
    // A freshly loaded window starts in the supplier code. From then on entryFieldGotFocus gives
    // index 0 to the field being worked in.
    akoodi2.setTabIndex(0);
}

// Lays out the frame at its full extent, down to 4470 + 1650 = 6120, although it starts collapsed.
void GoodsReceiptWindow::placeSupplierFrame() {
    ui::place(toFrame, ostpic, 0, 60, kFrameWidth, kCollapsedSupplierFrame);
    captionPartyFrame("Toimittaja");
    ui::placeLabel(labtoreki, toFrame, "Toimittajatunniste", kLabelLeft, 390, 1440);
    // Fits between the caption, which is cut to 1440 and so ends at 1560, and the field at 1830.
    ui::place(imgNouto, toFrame, 1560, 360, 240, kRowHeight);
    imgNouto.setVisible(false);
    ui::place(akoodi2, toFrame, kFieldLeft, 360, kCodeWidth, kRowHeight);
    akoodi2.setMaxLength(25);
    // The arrow belongs to this field by index: supplierListCaller names the same pair. Likewise
    // 22 goes with the supplier group and 9 with the product code.
    ui::place(Nuoli[10], toFrame, kArrowLeft, 360, kArrowWidth, kRowHeight);
    drawLine(Line1, toFrame, 1200);
    ui::placeLabel(Label1, toFrame, "Osoitetiedot", kLabelLeft, 1320, kLabelWidth);
    ui::place(torek[0], toFrame, kFieldLeft, 1290, kWideField, 1290);
    torek[0].setMaxLength(120);
    drawLine(Line2, toFrame, 2700);
    ui::placeLabel(Label17, toFrame, "Vuosiostoalennus", kLabelLeft, 2910, kLabelWidth);
    ui::place(tryhma[10], toFrame, kFieldLeft, 2880, 900, kRowHeight);
    tryhma[10].setMaxLength(5);
    ui::placeLabel(Label18, toFrame, "%", 2790, 2910, 300);
    ui::placeLabel(Label15, toFrame, "Toimittajaryhmä"_w, kLabelLeft, 3480, kLabelWidth);
    ui::place(tryhma[11], toFrame, kFieldLeft, 3450, kCodeWidth, kRowHeight);
    tryhma[11].setMaxLength(25);
    ui::place(Nuoli[22], toFrame, kArrowLeft, 3450, kArrowWidth, kRowHeight);
    ui::placeLabel(Label4, toFrame, "Toimittajaluokka", kLabelLeft, 3900, kLabelWidth);
    ui::place(Chkp[0], toFrame, kFieldLeft, 3870, kWideField, kRowHeight);
    Chkp[0].setCaption("Passiivinen, ei näytetä hakemistossa"_w);
    drawLine(Line3, toFrame, 4260);
    ui::placeLabel(Label3, toFrame, "Muistiinpanot", kLabelLeft, 4500, kLabelWidth);
    ui::place(torek[1], toFrame, kFieldLeft, 4470, kWideField, 1650);
    torek[1].setMaxLength(180);
    // The address is a block of several lines, and firstLine takes the frame's caption from the
    // text before its first line break.
    for (ui::TextBox& block : torek) block.setMultiLine(true);
    // Reached only by the focus, which they pass on.
    ui::place(Chkp[1], toFrame, kLabelLeft, 7000, 300, 255);
    Chkp[1].setCaption("up");
    // At 7000 both boxes lie below the panel's height of 6400, out of sight however high the frame
    // grows. They must not be hidden instead, as a hidden control cannot take the focus.
    ui::place(Chkp[2], toFrame, 600, 7000, 300, 255);
    Chkp[2].setCaption("down");
}

// Starts at 1200, just under the collapsed supplier frame. The rows are placed from the table
// first, because the arrows and side columns further down take their tops from the fields already
// placed.
void GoodsReceiptWindow::placeLineFrame() {
    ui::place(inframe, ostpic, 0, 1200, kFrameWidth, 5160);
    inframe.setCaption("Toimittaa");
    ui::placeLabel(Label2, inframe, "Tuotekoodi", kLabelLeft, 330, kLabelWidth);
    ui::place(Tkoodi2, inframe, kFieldLeft, 300, kCodeWidth, kRowHeight);
    ui::place(Nuoli[9], inframe, kArrowLeft, 300, kArrowWidth, kRowHeight);
    ui::placeLabel(Labtnimi2, inframe, "Tuotenimitys", kLabelLeft, 720, kLabelWidth);
    ui::place(TNIMI2, inframe, kFieldLeft, 690, kWideField, kRowHeight);
    TNIMI2.setMaxLength(36);
    ui::placeLabel(Label5, inframe, "Muistiinpanot", kLabelLeft, 1110, kLabelWidth);
    // clearEntryFields sets the same height again for each new line, so both must use this
    // constant.
    ui::place(mpanot, inframe, kFieldLeft, 1080, kWideField, core::kEntryNotesHeight);
    mpanot.setMaxLength(200);
    mpanot.setMultiLine(true);
    ui::placeLabel(mes, inframe, "", kFieldLeft, 1890, kWideField);
    mes.setVisible(false);
    drawLine(Line4, inframe, 2220);
    for (const PurchaseRow& row : kPurchaseRows) {
        // Label19 is a label of its own outside the intxt array, hence the -1 in the table.
        ui::Label& caption = row.caption < 0 ? Label19 : intxt[row.caption];
        ui::placeLabel(caption, inframe, platform::w(row.text), kLabelLeft, row.top + 30,
                       kLabelWidth);
        ui::place(osto[row.field], inframe, kFieldLeft, row.top, kPriceWidth, kRowHeight);
        // Only the quantity, index 0, takes 15 characters; the other rows take 9.
        osto[row.field].setMaxLength(row.field == 0 ? 15 : 9);
        ui::placeLabel(ova[row.side], inframe, row.sideText, kUnitLeft, row.top + 30, kUnitWidth);
        ova[row.side].setVisible(row.sideShown);
    }
    // Reads the top of osto[1], so it must come after the loop: the arrow lands at 3960, and the
    // next one at 4350 beside the quantity.
    ui::place(Nuoli[0], inframe, 3060, osto[1].top(), kArrowWidth, kRowHeight);
    ui::place(Nuoli[1], inframe, 3060, osto[0].top(), kArrowWidth, kRowHeight);
    // Shown while their fields have the focus.
    Nuoli[0].setVisible(false);
    Nuoli[1].setVisible(false);
    ui::placeLabel(intxt[0], inframe, "Mhinta", kSideCaptionLeft, osto[1].top() + 30, 630);
    ui::placeLabel(Mhinta, inframe, "", kSideValueLeft, osto[1].top() + 30, kSideValueWidth);
    ui::placeLabel(intxt[1], inframe, "Vsaldo", kSideCaptionLeft, osto[0].top() + 30, 630);
    ui::placeLabel(vsaldo, inframe, "", kSideValueLeft, osto[0].top() + 30, kSideValueWidth);
    // Falls in the gap between the last percent row, which ends at 3480 + 315 = 3795, and the
    // purchase price at 3960. The next line parts the quantity from the total in the same way.
    drawLine(Line5, inframe, 3870);
    drawLine(Line6, inframe, 4710);
    // Posting the line: the total's Enter gives it the focus.
    ui::place(osto[5], inframe, 3825, 180, 300, kRowHeight);
    osto[5].setVisible(false);
    // The same set that enableEntryFields switches, index 5 and the two fields below included. A
    // field added to one must be added to the other, or it stays locked.
    for (int field = 0; field <= 7; ++field) osto[field].setEnabled(false);
    TNIMI2.setEnabled(false);
    mpanot.setEnabled(false);
}

// Needs the form already designed, since the pick-up notice variant moves and hides controls from
// where design put them.
void GoodsReceiptWindow::placeAndColour() {
    move(75, 90, 11535, 6825);
    for (ui::Label& arrow : Nuoli) {
        // The result is dereferenced unchecked, so the constants must be colour numbers that
        // qbColor knows.
        arrow.setBackColor(*ui::qbColor(kQbLightCyan));
        arrow.setForeColor(*ui::qbColor(kQbBlack));
    }
    if (till_.installationVariant == "ZUZEDIZ") placePickUpNoticeForm();
}

// For damage cases: the supplier frame takes a pick-up notice, its principal in the group field.
void GoodsReceiptWindow::placePickUpNoticeForm() {
    labtoreki.setCaption("Noutoilmoitus");
    Label15.setCaption("Toimeksiantaja");
    Label1.setCaption("Nouto-osoite, puhelin ja gsm, vy:nro edustaja, tavaraluettelo, lasku");
    // Made 2000 high so that the long caption can wrap within the label's unchanged width.
    Label1.move(Label1.left(), 1340, Label1.width(), 2000);
    Label3.setCaption("Nouto-ohjeet ja rahtikirjan numero");
    Label3.move(Label3.left(), 4430, Label3.width(), 2000);
    // Now ends at 1265 + 2050 = 3315, still above the group field at 3450. Only place and height
    // change: the block keeps its limit of 120 characters.
    torek[0].move(torek[0].left(), 1265, torek[0].width(), 2050);
    torek[1].move(torek[1].left(), 4350, torek[1].width(), 1850);
    // The enlarged address block covers the heights from 2700 to 3195, where the second line and
    // the yearly discount with its caption and percent sign stood, so these have to go.
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{&Line1, &Line2, &Line3, &Label17,
                                                                   &Label18, &tryhma[10]}) {
        hidden->setVisible(false);
    }
}

}  // namespace goodsin
