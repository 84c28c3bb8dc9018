#pragma once
// The report window cfrap, the module "Raportointi": a child of the main window, loaded hidden at
// login and brought to the front for the reports.
//
// Its left half, the picture pvkpic, holds three frames. "Raportti" (lpkframe): the report name
// akoodi3 with its arrow Nuoli(15), typed or picked from the report catalogue. "Ajankohta"
// (lpvframe): the period pvmin(0) "-" pvmin(1), or the single date pvmin(4) in its place, which
// the user steps with + and - (their texts and tags written by stepPeriodDate). "Ehdot"
// (lehframe): the limit boxes pvc(0) to pvc(9), the search field haku, and below the visible area
// two focus stops that are never seen: pvc(20) "ylös", which goes back to the dates, and pvc(21)
// "alas", whose getting the focus runs the report. The right half is the receipt frame piFrame
// with the limit summary Picture1, over which the report view Picture2 with its scroll bar Scr
// opens; the progress frame pbframe with its bar PB shows while a report is produced, and the
// help line ohje lies at the bottom. The cash settlement list raplistc is hidden.
//
// The window runs a report from start to end: the name loads a definition (rappo), which sets the
// boxes, the date layout and the chosen report (ReportsState::reportInfo, reportSelectionKey); the
// dates and boxes lead on to pvc(21). The last run is kept in Raport.ini of the program folder
// (reports/last_report_file.h), and End on an empty name repeats it.
//
// Of the limit selection the window so far takes only the marks of a closed limit list (rapyht):
// it records its call in Till::standInCalls ("cfrap.rapyht", detail the dimension) and applies the
// marks to ReportsState::chosenLimitKeys; the limit summary (the hidden list raplista: nine heading
// rows, then the limits) is not drawn yet. The limit summary start (rapkuitti, rapnayta) and the
// remembered limits (rapo_raja_hae) only record their calls.

#include <cstdint>
#include <optional>

#include "ui/controls.h"

namespace core {
struct Till;
}

namespace reports {

struct ReportDefinition;

class ReportWindow : public ui::Form {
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
    ui::Label ohje{*this, "ohje"};

    // Loads the definition whose first catalogue record is the number in the tag of akoodi3.
    void rappo(core::Till& till);
    // The heading of report 901 into reportInfo item 0, for the goods receipt's run of it.
    void rappo901(core::Till& till);
    // Brings the chosen items in line with the marks of the closed limit list and redraws the
    // limit summary; -1 for every dimension.
    void rapyht(core::Till& till, int16_t dimension);
    // STAND-IN: the limit summary started afresh and shown ("cfrap.rapkuitti", "cfrap.rapnayta"),
    // and the remembered limits of a report number restored ("cfrap.rapo_raja_hae", detail the
    // number); each only records its call.
    void rapkuitti(core::Till& till);
    void rapnayta(core::Till& till);
    void rapo_raja_hae(core::Till& till, int16_t reportNumber);
    // STAND-IN: the limits of a report number remembered ("cfrap.rapo_raja_vie", detail the
    // number); only records its call.
    void rapo_raja_vie(core::Till& till, int16_t reportNumber);

    // The limit boxes in the order Enter walks them, then the run stop: 0, 5, 3, 4, 2, 8, 1, 7, 6,
    // 9, 21. The first enabled box after `after` (-1: from the start), or 21.
    int nextLimitStop(int after) const;
    // Enter in a date field or a box: the next enabled box, else the hourglass and the run stop.
    void focusNextLimitStop(core::Till& till, int after);
    // The date field that ends the dates: pvmin(4) when shown, else pvmin(1).
    ui::TextBox& lastDateField();

  protected:
    void design() override;

  private:
    void layOut();
    void wireNameField();
    void wireDateFields();
    void wireStops();

    void nameGotFocus();
    void nameKeyDown(int& keyCode, int& shift);
    void nameKeyPress(int& keyAscii);
    void openPickList();
    void restoreLastRun();

    void dateGotFocus(int field);
    void dateKeyDown(int field, int& keyCode, int& shift);
    void stepDate(int field, int days);

    void runReportStop();
    void applyDefinition(const ReportDefinition& found);

    core::Till& till_;
};

// The report window of the run, loaded.
ReportWindow& reportWindow(core::Till& till);

}  // namespace reports
