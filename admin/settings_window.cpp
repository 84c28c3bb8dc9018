/*
 * Builds the settings window: a list of page options, one frame for each page in the same place
 * under it, the preview slip on the right and a help line at the bottom. The constructor connects
 * the handlers once, while design() clears what the last showing left behind and then places the
 * controls page by page. Text fields, labels and check boxes live in control arrays, and their
 * index numbers are the link between the layout here, the slip's lines and the small queries at
 * the end, so an index cannot be changed in one place alone. The window opens on the shop page,
 * with the purge page greyed until loading has checked the installation's setting.
 */
#include "admin/settings_window.h"

#include <string>
#include <string_view>

#include "core/amount_format.h"
#include "core/installation_options.h"
#include "core/main_window.h"
#include "core/till.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"

namespace admin {

namespace {

using namespace platform::literals;

// Twips. The page frames lie below the page list, all in one place; the preview slip on the right.
constexpr int kFormWidth = 12015;
constexpr int kMargin = 120;
// The parts stack up to just under this: the pages end at 1560 + 4620 = 6180, and the help frame
// starts at 6240 and is 615 high, so it ends at 6855.
constexpr int kFormHeight = 6915;
constexpr int kLeftWidth = 6375;
// The main window shows a module window up to here, as the sale and product windows use it.
constexpr int kContentRight = 11430;
// The slip starts at 120 + 6375 + 120 = 6615, which leaves it 11430 - 6615 = 4815 twips of width.
constexpr int kSlipLeft = kMargin + kLeftWidth + kMargin;
constexpr int kSlipWidth = kContentRight - kSlipLeft;
constexpr int kListHeight = 1455;
constexpr int kPageTop = 1560;
constexpr int kPageHeight = 4620;
constexpr int kRowHeight = 420;
constexpr int kFirstRow = 360;
constexpr int kFieldHeight = 315;
constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 1800;
// Fields start at 240 + 1800 + 120 = 2160. With the widest field, 3960, a row ends at 6120, inside
// the page frame's 6375.
constexpr int kFieldLeft = kLabelLeft + kLabelWidth + kMargin;
constexpr int kFileNameWidth = 3960;
// Where the hidden focus stops lie: below what their frame shows, so that they are never seen.
constexpr int kBelowPage = kPageHeight + 400;

// Rows count from 0 and the result is relative to the page frame: row 2 lies at 360 + 2 * 420 =
// 1200.
constexpr int rowTop(int row) {
    return kFirstRow + row * kRowHeight;
}

// The option captions of the pages, UTF-8; the hidden pages have none.
constexpr std::string_view kPageCaptions[kSettingsPageCount] = {"Pankkiliittymä"_utf8,
                                                                "Tiedostojen koko",
                                                                "Tapahtumien poisto",
                                                                "",
                                                                "Kuittien kirjoitus",
                                                                "Laskutustiedot",
                                                                "Myymälä ja kassa"_utf8,
                                                                "",
                                                                "",
                                                                ""};

// The position in this table is the row number on the statistics page, and the slip prints the
// same captions. The eleven names fill rows 0 to 10.
constexpr std::string_view kStatisticsRowNames[] = {
    "Asiakkaita",          "Asiakasryhmiä"_utf8, "Käyttäjiä"_utf8, "Tapahtumia",
    "Tuotteita",           "Tuoteryhmiä"_utf8,   "Tuoteluokkia",   "Toimittajia",
    "Toimittaryhmiä"_utf8, "Kampanjoita",        "Laskuja"};

// An empty caption is the only mark of a hidden page, so giving a page a caption also puts its
// option into the list.
bool isShownPage(int page) {
    return !kPageCaptions[page].empty();
}

}  // namespace

SettingsWindow::SettingsWindow(ui::Application& app, core::Till& till)
    : Form(app, "kassa2"), till_(till) {
    // Adds the second focus catcher, which designPageList places as Optexit[1].
    Optexit.add(1);
    // designPageList leaves the purge option greyed; this handler is what enables it. The setting
    // is read at each load, not once in the constructor.
    onLoad = [this] {
        // The purge page is offered only where the installation allows it; the comparison is
        // exact, so "ei" allows it and a missing value does not.
        ui::OptionButton& purge = mlyopt[static_cast<int>(SettingsPage::Purge)];
        const bool allowed = till_.registry.get("Asiakas", "Poistoajo", "Ei") != "Ei";
        purge.setEnabled(allowed);
        // A greyed page says why, so that the administrator knows which setting allows it.
        purge.setToolTipText(allowed ? std::string()
                                     : "Tietojen poisto on estetty: asetustiedoston osan [Asiakas] "
                                       "arvo Poistoajo on Ei tai puuttuu."_w);
    };
    wirePageList();
    wirePageFields();
    wireLimitDate();
    wireReceiptText();
}

// The values cleared first are members of the window and not of its controls, so without this they
// would carry over from the last showing into fresh, empty fields.
void SettingsWindow::design() {
    // The days kept with the purge page go with its controls when the window is loaded again.
    shownDays_ = core::ShownPeriodDays();
    earliestPurgeLimit_.reset();
    // So do the bank's name, the figures shown and the receipt text's caret; the page list chooses
    // the shop page again.
    bankName_.clear();
    shownFigures_ = {};
    receiptTextCaret_ = 0;
    core::attachToMainWindow(*this);
    move(0, 0, kFormWidth, kFormHeight);
    designPageList();
    designBankPage();
    designStatisticsPage();
    designPurgePage();
    designReceiptPage();
    designInvoicingPage();
    designShopPage();

    piFrame.setCaption("Kuitti");
    // Starts level with the page list and is 6120 high, so its lower edge lies at 6180, level with
    // the page frames.
    piFrame.move(kSlipLeft, 60, kSlipWidth, kPageTop + kPageHeight - 60);
    Picture2.setContainer(piFrame);
    // Positions are relative to piFrame: from 240 down 5760 to 6000, which leaves a margin of 120
    // at the bottom. This height decides when teekuitti has to choose a smaller font.
    Picture2.move(kMargin, 240, kSlipWidth - 2 * kMargin, kPageTop + kPageHeight - 420);
    Picture2.setFontName("Courier New");
    Picture2.setFontSize(kPreviewFontSize);
    Picture2.setBackColor(ui::kWhite);

    frohje.move(kMargin, kPageTop + kPageHeight + 60, kContentRight - kMargin, 615);
    ohje.setContainer(frohje);
    ohje.move(kMargin, 200, kContentRight - 3 * kMargin, 300);
    // The bar takes exactly the place of the help text in the same frame, so the two are not meant
    // to be seen together; it starts hidden.
    Bar.setContainer(frohje);
    Bar.move(kMargin, 200, kContentRight - 3 * kMargin, 300);
    Bar.setVisible(false);
    // These two lists are never looked at directly. They hold lines: mlylista those of the slip,
    // tekstilista the receipt's own text lines.
    mlylista.setVisible(false);
    tekstilista.setVisible(false);
}

void SettingsWindow::designPageList() {
    mlyfra.setCaption("Aihe");
    mlyfra.move(kMargin, 60, kLeftWidth, kListHeight);
    mlyfra.setForeColor(core::frameCaptionColour(till_));
    constexpr int kOptionWidth = 2900;
    constexpr int kColumnRows = 3;
    // Counts the shown pages only, so that hidden ones leave no gap. The options fill a column of
    // three from the top down: page 4 is the fourth one shown, so shown is 3 and it goes to column
    // 1, row 0.
    int shown = 0;
    for (int page = 0; page < kSettingsPageCount; ++page) {
        ui::OptionButton& option = mlyopt[page];
        option.setContainer(mlyfra);
        option.setCaption(platform::w(kPageCaptions[page]));
        const int column = shown / kColumnRows;
        const int row = shown % kColumnRows;
        option.move(kLabelLeft + column * (kOptionWidth + 200), 300 + row * 345, kOptionWidth,
                    kFieldHeight);
        option.setVisible(isShownPage(page));
        if (isShownPage(page)) ++shown;

        // Hidden pages get a frame as well, so the frame array can be indexed by any page number.
        ui::Frame& frame = mlyfram[page];
        frame.move(kMargin, kPageTop, kLeftWidth, kPageHeight);
        frame.setVisible(false);
    }
    mlyopt[static_cast<int>(SettingsPage::Purge)].setEnabled(false);
    const int shop = static_cast<int>(SettingsPage::Shop);
    // The chosen option, currentPage_ and the one visible frame must name the same page, so all
    // three are set together here.
    mlyopt[shop].setValue(true);
    currentPage_ = SettingsPage::Shop;
    mlyfram[shop].setCaption(mlyopt[shop].caption());
    mlyfram[shop].setForeColor(*ui::qbColor(1));
    mlyfram[shop].setVisible(true);

    // The catchers take the focus from the arrow keys only, never by Tab.
    for (int catcher : {0, 1}) {
        // The catchers lie at 1655 and 2000 in a frame only 1455 high, so they are out of sight
        // without being made invisible.
        Optexit[catcher].setContainer(mlyfra);
        Optexit[catcher].setCaption(catcher == 0 ? "ylin" : "alin");
        Optexit[catcher].move(kLabelLeft, kListHeight + 200 + catcher * 345, 900, kFieldHeight);
        Optexit[catcher].setTabStop(false);
    }
}

// The position comes from the caller, while the page, the greatest length and the label text come
// from the field's specification. Field and label share the index, and both are placed relative to
// the page's frame.
void SettingsWindow::placeTextField(int index, int left, int top, int width) {
    const TextFieldSpec& spec = textFieldSpec(index);
    ui::TextBox& field = yrtie[index];
    ui::Frame& page = mlyfram[static_cast<int>(spec.page)];
    field.setContainer(page);
    field.setMaxLength(spec.maxLength);
    field.move(left, top, width, kFieldHeight);
    ui::Label& label = Label1[index];
    label.setContainer(page);
    label.setCaption(platform::w(spec.label));
    // Field 2 stands on the same row as field 1, so its label goes into the gap between them and
    // not into the label column. Field 1 ends at 3460 and field 2 starts at 3720; the label takes
    // 3480 to 3680.
    if (index == 2) {
        label.move(left - 240, top + 30, 200, kFieldHeight);
        label.setAlignment(ui::kAlignCenter);
    } else {
        label.move(kLabelLeft, top + 30, kLabelWidth, kFieldHeight);
    }
}

void SettingsWindow::designBankPage() {
    placeTextField(0, kFieldLeft, rowTop(0), 1800);
    placeTextField(1, kFieldLeft, rowTop(1), 1300);
    placeTextField(2, kFieldLeft + 1560, rowTop(1), 600);
    placeTextField(4, kFieldLeft, rowTop(2), 450);
    // The bank's name stands to the right of field 4 on the same row: the field ends at 2610 and
    // the name runs from 2760 to 6060.
    ltpk.setContainer(mlyfram[0]);
    ltpk.move(kFieldLeft + 600, rowTop(2) + 30, 3300, kFieldHeight);
    int row = 3;
    for (int index : {10, 11, 12, 13})
        placeTextField(index, kFieldLeft, rowTop(row++), kFileNameWidth);
}

void SettingsWindow::designStatisticsPage() {
    ui::Frame& page = mlyfram[static_cast<int>(SettingsPage::FileStatistics)];
    constexpr int kHeadingRow = 11;
    tilo[kHeadingRow].setContainer(page);
    tilo[kHeadingRow].setCaption(
        "TIEDOSTOISSA ON                    AKT                PAS               YHT");
    tilo[kHeadingRow].move(kLabelLeft, 300, kLeftWidth - 2 * kLabelLeft, kFieldHeight);
    constexpr int kFigureWidth = 1000;
    for (int row = 0; row < kFileStatisticsRows; ++row) {
        const int top = 660 + row * 330;
        // The names end at row 10 and row 11 already holds the heading set above, so the table
        // must not be read for it.
        if (row < kHeadingRow) {
            tilo[row].setContainer(page);
            tilo[row].setCaption(platform::w(kStatisticsRowNames[row]));
            tilo[row].move(kLabelLeft, top, 2400, kFieldHeight);
        }
        int left = 2760;
        // The three figure columns follow the heading's order and start at 2760, 3880 and 5000;
        // the last one ends at 6000.
        for (ui::ControlArray<ui::Label>* figures : {&tila, &tilp, &tily}) {
            ui::Label& figure = (*figures)[row];
            figure.setContainer(page);
            figure.setCaption("0");
            figure.setAlignment(ui::kAlignRight);
            figure.move(left, top, kFigureWidth, kFieldHeight);
            // The heading's row has figure labels too, but they stay hidden, so the four arrays
            // can be indexed by the same row number.
            figure.setVisible(row != kHeadingRow);
            left += kFigureWidth + 120;
        }
    }
}

void SettingsWindow::designPurgePage() {
    ui::Frame& page = mlyfram[static_cast<int>(SettingsPage::Purge)];
    const auto label = [&](int index, const char* caption, int top) {
        Label1[index].setContainer(page);
        Label1[index].setCaption(platform::w(caption));
        Label1[index].move(kLabelLeft, top + 30, kLabelWidth, kFieldHeight);
    };
    label(40, "Rajapäivämäärä"_utf8, rowTop(0));
    pvmix.setContainer(page);
    pvmix.move(kFieldLeft, rowTop(0), 1300, kFieldHeight);
    label(41, "Saa nollata", rowTop(1));
    label(42, "Saa poistaa ", rowTop(2));
    constexpr const char* kCaptions[] = {
        "Varastosaldot", "Myyntitilisaldot", "Käyttäjät"_utf8, "Asiakkaat",       "Toimittajat",
        "Tuotteet",      "Tuoteryhmät"_utf8, "Tuoteluokat",    "Viiteryhmät"_utf8};
    constexpr int kBoxWidth = 2000;
    // The slot counts from 0 within each group, even slots on the left and odd ones on the right.
    // Box 11 is slot 1 on row 1; box 15 is slot 3, so row 2 + 3 / 2 = 3, on the right; box 18 is
    // slot 6, alone on row 5.
    for (int box = 10; box <= 18; ++box) {
        // Two columns: the reset boxes on their row, the delete boxes from the next one on.
        const int slot = box < 12 ? box - 10 : box - 12;
        const int row = box < 12 ? 1 : 2 + slot / 2;
        Chk[box].setContainer(page);
        // The captions start at box 10, so their order must follow the box numbers. The purge slip
        // prints them in lower case as the name of what is reset, deleted or kept.
        Chk[box].setCaption(platform::w(kCaptions[box - 10]));
        Chk[box].move(kFieldLeft + (slot % 2) * (kBoxWidth + 120), rowTop(row), kBoxWidth,
                      kFieldHeight);
    }
    // Lies at 5020 in a page 4620 high: a focus stop that is never seen.
    Chk[kPurgeSaveBox].setContainer(page);
    Chk[kPurgeSaveBox].move(kLabelLeft, kBelowPage, 300, kFieldHeight);
}

void SettingsWindow::designReceiptPage() {
    ui::Frame& page = mlyfram[static_cast<int>(SettingsPage::Receipts)];
    const auto label = [&](int index, const char* caption, int top) {
        Label1[index].setContainer(page);
        Label1[index].setCaption(caption);
        Label1[index].move(kLabelLeft, top + 30, kLabelWidth, kFieldHeight);
    };
    label(43, "Kuitin tekstirivit", rowTop(0) - 120);
    Tekstirivit.setContainer(page);
    Tekstirivit.setMultiLine(true);
    Tekstirivit.setMaxLength(150);
    Tekstirivit.move(kLabelLeft, rowTop(1) - 120, 4200, 1800);
    constexpr const char* kCaptions[] = {"Kassatapahtumat", "Ostokirjaukset",
                                         "Inventointitapahtumat", "Käyttäjälokikuitit"_utf8,
                                         "Asiakastiedot"};
    constexpr int kBoxesTop = 2520;
    label(44, "Tulostetaan", kBoxesTop);
    // The label goes beside box 4, which is set 120 lower than the even spacing to part it from
    // the four above: 2520 + 4 * 345 + 120 = 4020 for both. A change to the spacing must be made
    // in both places.
    label(45, "Kuitille", kBoxesTop + 4 * 345 + 120);
    for (int box = 0; box <= 4; ++box) {
        Chk[box].setContainer(page);
        Chk[box].setCaption(platform::w(kCaptions[box]));
        Chk[box].move(kFieldLeft, kBoxesTop + box * 345 + (box == 4 ? 120 : 0), 2600, kFieldHeight);
    }
    Chk[kReceiptSaveBox].setContainer(page);
    Chk[kReceiptSaveBox].move(kLabelLeft, kBelowPage, 300, kFieldHeight);
}

// The index numbers do not follow the order on the screen, so the row given to each field is what
// decides its place. The remark on row 7 is the last field and the button under it ends at 4155,
// inside the page.
void SettingsWindow::designInvoicingPage() {
    placeTextField(5, kFieldLeft, rowTop(0), 3500);
    placeTextField(6, kFieldLeft, rowTop(1), 3500);
    placeTextField(15, kFieldLeft, rowTop(2), 800);
    ui::Frame& page = mlyfram[static_cast<int>(SettingsPage::Invoicing)];
    Label1[46].setContainer(page);
    Label1[46].setCaption("Pankkisiirto");
    Label1[46].move(kLabelLeft, rowTop(3) + 30, kLabelWidth, kFieldHeight);
    Chk[6].setContainer(page);
    Chk[6].setCaption("Tulostetaan");
    Chk[6].move(kFieldLeft, rowTop(3), 2000, kFieldHeight);
    placeTextField(7, kFieldLeft, rowTop(4), 2800);
    placeTextField(8, kFieldLeft, rowTop(5), 2800);
    placeTextField(3, kFieldLeft, rowTop(6), 1500);
    placeTextField(16, kFieldLeft, rowTop(7), kFileNameWidth);
    Command1.setContainer(page);
    Command1.setCaption("Iban -lisäasetukset"_w);
    Command1.move(kFieldLeft, rowTop(8) + 60, 2400, 375);
}

void SettingsWindow::designShopPage() {
    int row = 0;
    // The row counter runs on through the calls below, so a field added in between moves the later
    // ones down.
    for (int index : {30, 31, 32}) placeTextField(index, kFieldLeft, rowTop(row++), kFileNameWidth);
    placeTextField(33, kFieldLeft, rowTop(row++), 450);
    placeTextField(34, kFieldLeft, rowTop(row++), 450);
    placeTextField(35, kFieldLeft, rowTop(row), kFileNameWidth);
}

// Only the purge limit has a date field in this window; for another field the answer is null,
// which the caller must expect. The pointer is to a control the window owns.
ui::TextBox* SettingsWindow::periodDateField(core::PeriodField field) {
    return field == core::PeriodField::PurgeLimitDate ? &pvmix : nullptr;
}

// The document's enum value is used directly as the check box index, so the two must stay in step.
// A value other than unchecked counts as yes, unlike in customerDataOnReceipt, where only a plain
// tick does.
bool SettingsWindow::printsDocument(core::DocumentBox box) const {
    return Chk[static_cast<int>(box)].value() != ui::kUnchecked;
}

bool SettingsWindow::customerDataOnReceipt() const {
    return Chk[4].value() == ui::kChecked;
}

// The number at the start of the bank field decides: only one above zero counts as a chosen bank.
bool SettingsWindow::settlementBankChosen() const {
    return platform::leadingDecimal(yrtie[4].text()) > 0;
}

}  // namespace admin
