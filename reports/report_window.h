#pragma once
// The report window cfrap, the module "Raportointi": a child of the main window, loaded hidden at
// login and brought to the front for the reports.
//
// Its left half, the picture pvkpic, holds three frames. "Raportti" (lpkframe): the report name
// akoodi3 with its arrow Nuoli(15), typed or picked from the report catalogue. "Ajankohta"
// (lpvframe): the period pvmin(0) "-" pvmin(1), or the single date pvmin(4) in its place, which
// the user steps with + and - (their texts and the days kept beside them written by
// stepPeriodDate). "Ehdot"
// (lehframe): the limit boxes pvc(0) to pvc(9), the search field haku, and below the visible area
// two focus stops that are never seen: pvc(20) "ylös", which goes back to the dates, and pvc(21)
// "alas", whose getting the focus runs the report. The right half is the receipt frame piFrame
// with the limit summary Picture1, over which the report view Picture2 with its scroll bar Scr
// opens; the progress frame pbframe with its bar PB shows while a report is produced, and the
// help line ohje lies at the bottom. The cash settlement list raplistc and the receivables'
// customer lines raplistb are hidden.
//
// The window runs a report from start to end: the name loads a definition (rappo), which sets the
// boxes, the date layout and the chosen report (ReportsState::reportInfo, reportSelectionKey); the
// dates and boxes lead on to pvc(21). The last run is kept in Raport.ini of the program folder
// (reports/last_report_file.h), and End on an empty name repeats it.
//
// The limits (reports/limit_summary.cpp, limit_boxes.cpp, remembered_limits.cpp): the boxes
// pvc(0) to pvc(8) limit the report to items chosen from the search window's limit list or typed
// into haku (ReportsState::limitSelection), box 9 to the row conditions of cdreh or one voucher of
// cdtos. The limit summary, the hidden list raplista (nine header lines, then a block per ticked
// box), is drawn into Picture1 and appended to the report. With Asiakas/"RapoMuisti" set, a
// report's limits are kept in rapo<NNN>.ini of the work folder and come back at its next load.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/module_window.h"
#include "core/period_fields.h"
#include "reports/engine/report_progress.h"
#include "search/list_callers.h"
#include "ui/controls.h"

namespace core {
struct Till;
}

namespace reports {

// The controls the window's parts share: the report name's arrow Nuoli(15), the row box pvc(9),
// and the two unseen focus stops pvc(20) and pvc(21).
inline constexpr int kReportArrow = 15;
inline constexpr int kRowBox = 9;
inline constexpr int kBackStop = 20;
inline constexpr int kRunStop = 21;
// The row detail mode that limits the report to one voucher of cdtos.
inline constexpr int kVoucherMode = 4;
// The bonus report's number in the report catalogue.
inline constexpr int16_t kBonusReport = 83;
// Help lines of the window.
inline constexpr int16_t kHelpSortOrLeave = 41;
inline constexpr int16_t kHelpLeave = 53;
inline constexpr int16_t kHelpEvents = 94;  // "Tapahtumien luku "

struct ReportDefinition;

class ReportWindow : public ui::Form,
                     public core::ModuleWindow,
                     public core::PeriodDateFields,
                     public engine::ReportRunView {
  public:
    ReportWindow(ui::Application& app, core::Till& till);

    ui::PictureBox pvkpic{*this, "pvkpic"};
    ui::Frame lpkframe{*this, "lpkframe"};
    ui::Label Label1{*this, "Label1"};
    ui::TextBox akoodi3{*this, "akoodi3"};
    ui::ControlArray<ui::Label> Nuoli{*this, "Nuoli", {0, 15}};
    ui::Frame lpvframe{*this, "lpvframe"};
    ui::Label Label14{*this, "Label14"};
    ui::ControlArray<ui::TextBox> pvmin{*this, "pvmin", {0, 1, 4}};
    // The day that date field pvmin(`field`) shows, as a day number; 0 before one is shown.
    double chosenDay(int field) const;
    // That day; empty before one is shown.
    std::optional<double> shownDay(int field) const;
    void setChosenDay(int field, double day);
    ui::ControlArray<ui::Label> pktxt{*this, "pktxt", {1}};
    ui::Frame lehframe{*this, "lehframe"};
    ui::Label Label2{*this, "Label2"};
    ui::ControlArray<ui::CheckBox> pvc{*this, "pvc", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21}};
    ui::TextBox haku{*this, "haku"};
    ui::Frame piFrame{*this, "piFrame"};
    ui::PictureBox Picture1{*this, "Picture1"};
    ui::PictureBox Picture2{*this, "Picture2"};
    ui::ScrollBar Scr{*this, "Scr"};
    ui::Frame pbframe{*this, "pbframe"};
    ui::ProgressBar PB{*this, "PB"};
    ui::ListBox raplistc{*this, "raplistc"};
    ui::ListBox raplista{*this, "raplista"};
    ui::ListBox raplistb{*this, "raplistb"};
    ui::Label ohje{*this, "ohje"};

    // The chosen report, whose name akoodi3 shows: the first catalogue record of its definition
    // as the pick list ("003") or Raport.ini gave it, "" while none is chosen.
    const std::string& chosenReportRecord() const { return chosenRecord_; }
    void setChosenReportRecord(std::string record) { chosenRecord_ = std::move(record); }
    // Loads the definition whose first catalogue record is the chosen report's number.
    void rappo(core::Till& till);
    // The heading of report 901 into reportInfo item 0, for the goods receipt's run of it.
    void rappo901(core::Till& till);
    // The limit summary: rapkuitti starts it afresh with its header part; rapyht -1 takes the
    // marks of the closed limit list into the chosen items, 99 cuts the summary back to the header,
    // 0 to 9 append the block of that box when it is ticked; rapnayta draws it into Picture1.
    void rapkuitti(core::Till& till);
    void rapyht(core::Till& till, int16_t dimension);
    void rapnayta(core::Till& till);
    // The remembered limits of a report number: restored at the end of a load (ticks, keys and row
    // conditions, nothing opened), kept after a run (the file deleted when nothing is chosen).
    void rapo_raja_hae(core::Till& till, int16_t reportNumber);
    void rapo_raja_vie(core::Till& till, int16_t reportNumber);
    // Ticks or unticks a limit box from code, without what a click on it does.
    void setLimitBoxQuietly(int box, int value);

    // The limit boxes in the order Enter walks them, then the run stop: 0, 5, 3, 4, 2, 8, 1, 7, 6,
    // 9, 21. The first enabled box after `after` (-1: from the start), or 21.
    int nextLimitStop(int after) const;
    // Enter in a date field or a box: the next enabled box, else the hourglass and the run stop.
    void focusNextLimitStop(core::Till& till, int after);
    // The date field that ends the dates: pvmin(4) when shown, else pvmin(1).
    ui::TextBox& lastDateField();
    // A report is being produced: the window loaded with its progress frame shown.
    bool producingReport() const;

    char moduleLetter() const override { return core::kReportsModule; }
    ui::Label& helpLine() override { return ohje; }
    ui::TextBox* periodDateField(core::PeriodField field) override;
    core::ShownPeriodDays& shownPeriodDays() override { return shownDays_; }
    std::optional<double>* earliestPurgeLimit() override { return nullptr; }

    // What the limit list opened from a limit box does here: it starts from the chosen items
    // (rlux) and hands its marks to them when it closes (rapyht -1).
    search::LimitListCaller limitListCaller();

    // The run's progress in PB, the window redrawn, a cancelled run left (rapexit).
    void showRunProgress(int percent) override;
    void redrawRun() override;
    void leaveCancelledRun(core::Till& till) override;
    ui::ListBox* customerLineList() override { return &raplistb; }

  protected:
    void design() override;

  private:
    void layOut();
    void layOutNameFrame();
    void layOutDateFrame();
    // The boxes that limit the report, the search field and the two stops.
    void layOutLimitFrame();
    void layOutRunFrames();
    void orderTabs();
    void wireNameField();
    void wireDateFields();
    void wireStops();
    void wireLimitBoxes();

    void nameGotFocus();
    void nameKeyDown(int& keyCode, int& shift);
    void nameKeyPress(int& keyAscii);
    void openPickList();
    void restoreLastRun();

    void dateGotFocus(int field);
    void dateKeyDown(int field, int& keyCode, int& shift);
    void stepDate(int field, int days);

    void limitBoxGotFocus(int box);
    void limitBoxKeyDown(int box, int& keyCode, int shift);
    void limitBoxClick(int box);
    void openRowDetails();
    void placeBesideBox(int box);
    void hakuGotFocus();
    void hakuKeyDown(int& keyCode, int shift);
    void hakuKeyPress(int& keyAscii);
    void toggleTypedItem();
    void leaveHaku();
    void openLimitSearch(int shift);
    // Opens the limit list of Till::search.searchKind for the box whose index the list's tag
    // holds.
    void openLimitList();
    int hakuBox() const;
    std::vector<std::string> limitBlock(core::Till& till, int box);

    void runReportStop();
    void rememberLastReport();
    void takeBonusPercent();
    void applyDefinition(const ReportDefinition& found);

    core::Till& till_;
    core::ShownPeriodDays shownDays_;
    std::string chosenRecord_;
    // A run under way: the focus coming back to the run stop from a prompt of the run (the
    // bonus percent) starts no second one.
    bool runningReportStop_ = false;
    // Ticks set from code do not act as clicks.
    bool quietBoxes_ = false;
    // The search field or the limit list serves a box: clicks wait until a box has the focus.
    bool limitSearchBusy_ = false;
    // The key letter of the item limit box whose keys haku searches, set by the box last clicked;
    // a blank, which names no box, until then.
    char searchLetter_ = ' ';
};

// The report window of the run, loaded.
ReportWindow& reportWindow(core::Till& till);

}  // namespace reports
