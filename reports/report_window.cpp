/*
 * Builds the report window and leads the focus through it. The constructor wires the handlers
 * once, while design clears what belongs to the fields and places the controls at each load. Enter
 * in a date or limit box goes through focusNextLimitStop to the next enabled box of kBoxOrder, and
 * after the last one to the run stop, whose focus starts the report. The tab order is built from
 * the same array, so both ways of moving agree. The report engine calls back through runView, and
 * the days of the date fields are kept in shownDays_ by period field.
 */
#include "reports/report_window.h"

#include <array>
#include <string>

#include "core/main_window.h"
#include "core/program_frame.h"
#include "core/till.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "reports/engine/report_engine_state.h"
#include "reports/report_view.h"
#include "ui/application.h"
#include "ui/placement.h"
#include "ui/screen.h"

namespace reports {

using namespace platform::literals;

namespace {

// Enter walks the boxes sellers, products, product groups and classes, suppliers and their
// groups, customers and their groups, benefits and the row details.
constexpr std::array<int, 10> kBoxOrder = {0, 5, 3, 4, 2, 8, 1, 7, 6, 9};

// The limit frame shows this much; the two stops lie below it.
constexpr int kLimitFrameHeight = 4230;

// Where a limit box stands: its index in pvc, its caption, and its column and row in the grid of
// two by five, which layOutLimitFrame turns into coordinates.
struct BoxPlace {
    int box;
    const char* caption;
    int column;
    int row;
};

}  // namespace

ReportWindow::ReportWindow(ui::Application& app, core::Till& till)
    : Form(app, "cfrap"), till_(till) {
    onKeyDown = [this](int& keyCode, int& shift) {
        // The window itself has the keys only while no field holds the focus.
        if ((shift & ui::kCtrlMask) == 0) return;
        keyCode = 0;
        core::programFrame(till_).showResponsibleSellerDialog(till_);
    };
    wireNameField();
    wireDateFields();
    wireStops();
    wireLimitBoxes();
    wireReportView(*this, till);
    // The engine gets a plain pointer to this window and does not own it, so the window has to
    // live as long as a run may report progress through it.
    till.reportEngine.runView = this;
}

void ReportWindow::showRunProgress(int percent) {
    PB.setValue(percent);
}

void ReportWindow::redrawRun() {
    refresh();
}

// Flag 0 lets rapexit put the focus in the name field, ready for another report.
void ReportWindow::leaveCancelledRun(core::Till& till) {
    rapexit(till, 0);
}

void ReportWindow::design() {
    // The days the date fields show, the chosen report and the searched box's letter go with the
    // fields when the window is loaded again.
    shownDays_ = core::ShownPeriodDays();
    chosenRecord_.clear();
    searchLetter_ = ' ';
    core::attachToMainWindow(*this);
    layOut();
}

void ReportWindow::layOut() {
    move(75, 90, 11535, 6825);
    pvkpic.move(0, 0, 6240, 6330);
    layOutNameFrame();
    layOutDateFrame();
    layOutLimitFrame();
    layOutRunFrames();
    orderTabs();
}

void ReportWindow::layOutNameFrame() {
    ui::place(lpkframe, pvkpic, 60, 0, 6120, 900);
    lpkframe.setCaption("Raportti");
    ui::placeLabel(Label1, lpkframe, "Raportin nimi", 120, 420);
    ui::place(akoodi3, lpkframe, 1680, 390, 3900, 315);
    ui::place(Nuoli[15], lpkframe, 5640, 390, 255, 315);
}

void ReportWindow::layOutDateFrame() {
    ui::place(lpvframe, pvkpic, 60, 960, 6120, 900);
    lpvframe.setCaption("Ajankohta");
    ui::placeLabel(Label14, lpvframe, "Per päivämäärä "_w, 120, 420);
    ui::place(pvmin[0], lpvframe, 1680, 390, 1300, 315);
    ui::placeLabel(pktxt[1], lpvframe, "-", 3080, 420, 200);
    ui::place(pvmin[1], lpvframe, 3380, 390, 1300, 315);
    // The single date lies exactly over the start of the period. Only one of the two layouts may
    // be visible at a time, and the window begins with the single date.
    ui::place(pvmin[4], lpvframe, 1680, 390, 1300, 315);
    for (const int field : {0, 1}) pvmin[field].setVisible(false);
    pktxt[1].setVisible(false);
}

void ReportWindow::layOutLimitFrame() {
    ui::place(lehframe, pvkpic, 60, 1920, 6120, kLimitFrameHeight);
    lehframe.setCaption("Ehdot");
    ui::placeLabel(Label2, lehframe, "Raporttia rajataan", 120, 300, 3000);
    const std::array<BoxPlace, 10> boxes = {{{0, "Myyjät"_utf8, 0, 0},
                                             {1, "Asiakkaat", 0, 1},
                                             {7, "Asiakasryhmät"_utf8, 0, 2},
                                             {6, "Asiakasedut", 0, 3},
                                             {9, "Rivitiedot", 0, 4},
                                             {5, "Tuotteet", 1, 0},
                                             {3, "Tuoteryhmät"_utf8, 1, 1},
                                             {4, "Tuoteluokat", 1, 2},
                                             {2, "Toimittajat", 1, 3},
                                             {8, "Toim.ryhmät"_utf8, 1, 4}}};
    for (const BoxPlace& b : boxes) {
        // Columns are 2940 apart and rows 420. Box 8 in column 1, row 4 lands at 3060, 2340 and
        // ends at 2655, above the search field at 2880.
        ui::place(pvc[b.box], lehframe, 120 + 2940 * b.column, 660 + 420 * b.row, 2820, 315);
        pvc[b.box].setCaption(platform::w(b.caption));
    }
    // The pick-up notice installation limits by notices and principals in place of suppliers.
    if (till_.installationVariant == "ZUZEDIZ") {
        // Set after the loop, which would otherwise write the usual captions over these.
        pvc[2].setCaption("Noutoilmoitukset");
        pvc[8].setCaption("Toimeksiantajat");
    }
    ui::place(haku, lehframe, 120, 2880, 5400, 315);
    haku.setMaxLength(25);
    haku.setVisible(false);
    ui::place(Nuoli[0], lehframe, 5640, 2880, 255, 315);
    // Both stops stand at 4530 in a frame 4230 high, so they are out of sight by position alone.
    // They are not made invisible, because focusNextLimitStop has to give them the focus.
    ui::place(pvc[kBackStop], lehframe, 120, kLimitFrameHeight + 300, 1200, 315);
    pvc[kBackStop].setCaption("ylös"_w);
    ui::place(pvc[kRunStop], lehframe, 1440, kLimitFrameHeight + 300, 1200, 315);
    pvc[kRunStop].setCaption("alas");
    for (ui::Label& arrow : Nuoli) {
        arrow.setCaption(">");
        arrow.setVisible(false);
    }
}

// The progress bar, the receipt and the instructions line.
void ReportWindow::layOutRunFrames() {
    pbframe.move(60, 6330 - 900, 6120, 900);
    // Besides hiding the bar, this marks that no run is under way, since producingReport reads the
    // frame's visibility.
    pbframe.setVisible(false);
    ui::place(PB, pbframe, 120, 360, 5880, 300);

    piFrame.move(6300, 0, 5130, 6330);
    piFrame.setCaption("Kuitti");
    // Both pictures share one place and one font, and Picture2 covers the limit summary when
    // shown. It therefore stays hidden, with its scroll bar, until the report view opens.
    for (ui::PictureBox* picture : {&Picture1, &Picture2}) {
        ui::place(*picture, piFrame, 120, 240, 4890, 5970);
        picture->setFontName("Courier New");
        picture->setFontSize(9);
    }
    Picture2.setVisible(false);
    // The bar lies inside the picture's right edge: 4770 + 240 equals 120 + 4890.
    ui::place(Scr, piFrame, 4770, 240, 240, 5970);
    Scr.setVertical(true);
    Scr.setVisible(false);
    raplistc.setVisible(false);
    raplista.setVisible(false);
    raplistb.setVisible(false);
    ohje.move(60, 6420, 11370, 255);
}

void ReportWindow::orderTabs() {
    // The tab order is the order of work: name, dates, boxes, and last the stops.
    int tab = 0;
    // The counter gives the name 0, the dates 1 to 3, the boxes 4 to 13, the search field 14 and
    // the stops 15 and 16. A control added in between moves the later ones on by itself.
    akoodi3.setTabIndex(tab++);
    for (const int field : {0, 1, 4}) pvmin[field].setTabIndex(tab++);
    for (const int box : kBoxOrder) pvc[box].setTabIndex(tab++);
    haku.setTabIndex(tab++);
    pvc[kBackStop].setTabIndex(tab++);
    pvc[kRunStop].setTabIndex(tab++);
}

// The test for a result comes before the test for `after`, so the box just left is never returned.
// From 5 the walk goes on with 3, then 4, skipping disabled boxes. Box 9, or an index that is not
// in the order, ends at the run stop.
int ReportWindow::nextLimitStop(int after) const {
    bool passed = after < 0;
    for (const int box : kBoxOrder) {
        if (passed && pvc[box].enabled()) return box;
        if (box == after) passed = true;
    }
    return kRunStop;
}

void ReportWindow::focusNextLimitStop(core::Till& till, int after) {
    // The summary is cut back and the hourglass set before the focus moves, because focus on the
    // run stop starts the report at once.
    rapyht(till, 99);
    const int next = nextLimitStop(after);
    if (next == kRunStop) app().screen().setMousePointer(ui::kPointerHourglass);
    pvc[next].setFocus();
}

ui::TextBox& ReportWindow::lastDateField() {
    // Whether the single date is visible tells which date layout the chosen report uses.
    return pvmin[4].visible() ? pvmin[4] : pvmin[1];
}

bool ReportWindow::producingReport() const {
    // The loaded state is asked first, so that the progress frame of an unloaded window is not
    // consulted.
    return isLoaded() && pbframe.visible();
}

ui::TextBox* ReportWindow::periodDateField(core::PeriodField field) {
    switch (field) {
        case core::PeriodField::ReportFrom:
            return &pvmin[0];
        case core::PeriodField::ReportTo:
            return &pvmin[1];
        case core::PeriodField::ReportAsOfDate:
            return &pvmin[4];
        default:
            // Period fields of other windows have no control here, so callers must be ready for a
            // null pointer.
            return nullptr;
    }
}

ReportWindow& reportWindow(core::Till& till) {
    // Checked before the pointer is used: a till without windows gets a clear error in place of a
    // null access.
    if (till.app == nullptr) throw std::logic_error("the report window needs the till's windows");
    return till.app->form<ReportWindow>(till);
}

namespace {

// The reverse of periodDateField, from control index to period field. Every index other than 0 and
// 1 counts as the single date, not just 4.
core::PeriodField periodFieldOf(int field) {
    return field == 0   ? core::PeriodField::ReportFrom
           : field == 1 ? core::PeriodField::ReportTo
                        : core::PeriodField::ReportAsOfDate;
}

}  // namespace

// Gives 0 when no day has been shown yet. Code that must tell that case apart uses shownDay, which
// is empty then.
double ReportWindow::chosenDay(int field) const {
    return shownDays_.dayOrZero(periodFieldOf(field));
}

std::optional<double> ReportWindow::shownDay(int field) const {
    return shownDays_.day(periodFieldOf(field));
}

// Stores the day only; the text in the date field is not touched, so the caller has to keep the
// two in step.
void ReportWindow::setChosenDay(int field, double day) {
    shownDays_.set(periodFieldOf(field), day);
}

}  // namespace reports
