/*
 * Builds the form in which a card is defined and joins it to the card list, the printout area and
 * the connection code dialog. Loading the form runs design(), which resets what it kept, then
 * places and captions the controls. Rows browsed in the list flow through registerListCaller()
 * into the code field and korttilue(), and closing the list brings the printout back. The working
 * line and the loaded line live in the dialog, so they are reached through four small accessors
 * that pad them to one fixed width.
 */
#include "cards/card_window.h"

#include <array>
#include <string>
#include <utility>

#include "cards/connection_code_dialog.h"
#include "core/amount_format.h"
#include "core/installation_options.h"
#include "core/main_window.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "ui/colors.h"
#include "ui/placement.h"

namespace cards {

using namespace platform::literals;

namespace {

// Shared by the range table rows and both lines held in the dialog, so a column position means the
// same in each of them.
constexpr std::size_t kCardRangeWidth = 70;

// The captions of the boxes by their index; the two focus catchers have none shown.
constexpr std::array<const char*, 11> kBoxCaptions = {
    "Kotimainen",   "Pankkikortti",      "Pankkiluotto", "Luottokortti",
    "Pankkikortti", "Pankkiluotto",      "Luottokortti", "exit",
    "Maksukortti",  "Käteisnostot"_utf8, "Ylätop"_utf8,
};

}  // namespace

CardWindow::CardWindow(ui::Application& app, core::Till& till) : Form(app, "cfkor"), till_(till) {
    onLoad = [this] { frame_.placeWindow(); };
    wireTextFields();
    wireBoxes();
    Nuoli[21].onClick = [this] { openCardList(std::nullopt); };
}

void CardWindow::openCardList(std::optional<int> shift) {
    frame_.openCodeList("K", registerListCaller(), shift);
}

// The handlers capture this window, so the returned caller must not be used after the window is
// gone.
search::RegisterListCaller CardWindow::registerListCaller() {
    // A row begins with the range's first nine digits.
    const auto rangeOf = [](const std::string& row) { return platform::left(row, 9); };
    search::RegisterListCaller caller = frame_.codeListCaller("Korttihaku");
    // The code field takes its digits from the row passed in, but the card is loaded from the
    // list's own selection. The list must therefore be visible with that row selected when this
    // runs, otherwise browsedCardLine() gives "" and an empty line is loaded.
    caller.preview = [this, rangeOf](const std::string& row) {
        search::notePickPending(till_);
        Tkoodi9.setText(rangeOf(row));
        korttilue(browsedCardLine());
    };
    // The list is closed first, so that the code field is the last to be given the focus.
    caller.pick = [this, rangeOf](const std::string& row) {
        Tkoodi9.setText(rangeOf(row));
        search::closeRegisterList(till_);
        Tkoodi9.setFocus();
    };
    caller.closed = [this] {
        piFrame.setCaption("Kuitti");
        korkuitti();
    };
    return caller;
}

void CardWindow::design() {
    // What the window kept goes with its controls when it is loaded again.
    codeState = core::CodeFieldState::Unset;
    search::RegisterFrame::designWindow(*this);
    placeControls();
    korFra.setCaption("Maksukorttitiedot");
    maaFra.setCaption("Määrittely"_w);
    tyyFra.setCaption("Tyypitys"_w);
    salFra.setCaption("Sallitaan");
    // The bounds must match both the control array, 0 to 10, and the eleven captions; a new box
    // needs a caption at its own index.
    for (int box = 0; box <= 10; ++box) {
        pkopt[box].setCaption(platform::w(kBoxCaptions[static_cast<std::size_t>(box)]));
    }
    Tkoodi9.setBackColor(ui::kBlack);
    Tkoodi9.setForeColor(ui::kWhite);
    frame_.designArrow();
    korlista.setVisible(false);
    korlistb.setVisible(false);
    piFrame.setCaption("Kuitti");
    search::RegisterFrame::designReceiptPicture(korpic);
}

void CardWindow::placeControls() {
    constexpr int kFrameHeight = 6330;
    constexpr int kBoxWidth = 2580;
    constexpr int kBoxHeight = 300;
    frame_.placeFrames(kFrameHeight);
    ui::placeLabel(Label1, korFra, "Korttitunniste ", 120, 390);
    ui::place(Tkoodi9, korFra, 1680, 360, 1500, 315);
    ui::place(Nuoli[21], korFra, 3200, 360, 255, 315);
    ui::placeLabel(Label2, korFra, "Kortin nimitys", 120, 810);
    ui::place(TNIMI9, korFra, 1680, 780, 4320, 315);

    maaFra.move(120, 1320, 5940, 1440);
    int top = 300;
    // The loop order sets the rows: box 8 at 300, box 0 at 660 and box 9 at 1020.
    for (const int box : {8, 0, 9}) {
        ui::place(pkopt[box], maaFra, 240, top, kBoxWidth * 2, kBoxHeight);
        top += 360;
    }
    tyyFra.move(120, 2940, 2880, 1440);
    salFra.move(3180, 2940, 2880, 1440);
    // A type and its permission share a row in neighbouring frames: type 3 puts boxes 3 and 6 both
    // at 300 + 2 * 360 = 1020.
    for (int type = 1; type <= 3; ++type) {
        ui::place(pkopt[type], tyyFra, 240, 300 + (type - 1) * 360, kBoxWidth, kBoxHeight);
        ui::place(pkopt[type + 3], salFra, 240, 300 + (type - 1) * 360, kBoxWidth, kBoxHeight);
    }
    // Below the frame's visible part: reached only by the focus, which then acts.
    ui::place(pkopt[7], korFra, 240, kFrameHeight + 600, 300, 255);
    ui::place(pkopt[10], korFra, 840, kFrameHeight + 600, 300, 255);

    ui::place(korpic, piFrame, 120, 240, 4890, 5970);
    // Both lists lie on top of the picture at the same spot, which works because design() hides
    // them.
    ui::place(korlista, piFrame, 120, 240, 1200, 600);
    ui::place(korlistb, piFrame, 120, 240, 1200, 600);
}

void CardWindow::lue009(core::Till& till) {
    auto lines = core::readDataTextLines(till, "DALMO.009");
    if (!lines) return;
    core::CardTableLines& ranges = till.cardTables.ranges;
    // Cleared after the read has succeeded, so a failed read leaves the earlier ranges usable.
    ranges.clear();
    for (std::string& line : *lines) {
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
            // A line of 64 characters gains six blanks and one of 75 loses its last five.
            line.resize(kCardRangeWidth, ' ');
            ranges.add(std::move(line));
        }
    }
}

// The dialog empties its line when it is loaded again; the padding then turns that into 70 blanks,
// so fixed columns can still be cut from it.
std::string CardWindow::cardLine() const {
    return core::padRight(till_.app->form<ConnectionCodeDialog>().cardLine(), kCardRangeWidth);
}

std::string CardWindow::loadedCardLine() const {
    return core::padRight(till_.app->form<ConnectionCodeDialog>().loadedCardLine(),
                          kCardRangeWidth);
}

// Padded on the way in as well, so the dialog holds the full width even for code that reads it
// directly.
void CardWindow::setCardLine(const std::string& line) {
    till_.app->form<ConnectionCodeDialog>().setCardLine(core::padRight(line, kCardRangeWidth));
}

void CardWindow::setLoadedCardLine(const std::string& line) {
    till_.app->form<ConnectionCodeDialog>().setLoadedCardLine(
        core::padRight(line, kCardRangeWidth));
}

}  // namespace cards
