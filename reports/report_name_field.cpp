// The report name field akoodi3: where a report is typed or picked, and where every report
// starts again with nothing chosen.

#include <string>

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/installation_options.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_limits.h"
#include "reports/engine/report_text.h"
#include "reports/last_report_file.h"
#include "reports/pick_keys.h"
#include "reports/report_pick_list.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "search/search_state.h"
#include "ui/key_codes.h"

namespace reports {

namespace {

constexpr int16_t kHelpChooseReport = 38;
constexpr std::size_t kLongestName = 25;
// A report text left by an earlier run: the module switch creates an empty one when there is none.
bool reportTextShown(const core::Till& till) {
    const std::string path = platform::resolvePath(till.workFolder + "DALMO.txt");
    // Marked not finished: a run was cut short, and what it left is no report.
    if (!platform::fileExists(path) || engine::reportTextUnfinished(till)) return false;
    try {
        return platform::File::openSharedRead(path).size() > 0;
    } catch (const platform::FileError&) {
        return false;
    }
}

}  // namespace

void ReportWindow::wireNameField() {
    akoodi3.onGotFocus = [this] { nameGotFocus(); };
    akoodi3.onLostFocus = [this] { Nuoli[kReportArrow].setVisible(false); };
    akoodi3.onKeyDown = [this](int& keyCode, int& shift) { nameKeyDown(keyCode, shift); };
    akoodi3.onKeyPress = [this](int& keyAscii) { nameKeyPress(keyAscii); };
    Nuoli[kReportArrow].onClick = [this] { openPickList(); };
}

void ReportWindow::nameGotFocus() {
    // A report picked from the list passes through on its way to the dates.
    if (till_.search.searchPickPending != 0) return;
    // Nothing chosen: no box, no date and no limit may stay from the report before.
    for (int box = 0; box <= 9; ++box) {
        setLimitBoxQuietly(box, ui::kUnchecked);
        pvc[box].setEnabled(false);
    }
    for (ui::TextBox& date : pvmin) {
        date.setText("");
        date.setEnabled(false);
    }
    shownDays_ = core::ShownPeriodDays();
    Picture1.cls();
    engine::emptyLimitSelection(till_);

    akoodi3.setTabIndex(0);
    akoodi3.setBackColor(ui::kBlack);
    akoodi3.setForeColor(ui::kWhite);
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    core::showFieldHelp(till_, kHelpChooseReport);
    lpkframe.setForeColor(core::frameCaptionColour(till_));
    lpvframe.setForeColor(*ui::qbColor(1));
    lehframe.setForeColor(*ui::qbColor(1));
    Nuoli[kReportArrow].setVisible(true);
}

void ReportWindow::nameKeyPress(int& keyAscii) {
    switch (keyAscii) {
        case 0:
        case ';':
        case '<':
        case '>':
        case ui::kKeyReturn:
        case ui::kKeyEscape:
            keyAscii = 0;
            return;
        default:
            break;
    }
    core::typeOver(till_, akoodi3);
    if (keyAscii == ui::kKeyBack) return;
    if (platform::trim(akoodi3.text()).size() >= kLongestName) {
        keyAscii = 0;
        return;
    }
    if (keyAscii > 64 || keyAscii < 0) {
        keyAscii = static_cast<unsigned char>(
            platform::upperCase(std::string(1, static_cast<char>(keyAscii))).front());
    }
}

void ReportWindow::nameKeyDown(int& keyCode, int& /*shift*/) {
    const bool empty = platform::trim(akoodi3.text()).empty();
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyReturn:
        case ui::kKeyDown:
            keyCode = 0;
            if (empty && reportTextShown(till_)) {
                showReportView(till_, 1);
            } else {
                rappo(till_);
            }
            return;
        case ui::kKeyEscape:
            keyCode = 0;
            akoodi3.setText("");
            setChosenReportRecord("");
            return;
        case ui::kKeyUp:
            keyCode = 0;
            akoodi3.setText("");
            setChosenReportRecord("");
            core::switchModule(till_, core::kMenuJob);
            return;
        case ui::kKeyEnd:
            if (!empty) return;
            keyCode = 0;
            restoreLastRun();
            return;
        default:
            if (!isPickKey(keyCode)) return;
            keyCode = 0;
            openPickList();
    }
}

void ReportWindow::openPickList() {
    till_.search.searchKind = "L";
    till_.search.searchFieldText = platform::trim(akoodi3.text());
    fillReportPickList(till_);
}

}  // namespace reports
