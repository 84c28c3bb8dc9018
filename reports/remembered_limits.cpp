// The remembered limits of a report: with Asiakas/"RapoMuisti" set, the limits of each run are
// kept in rapo<NNN>.ini of the work folder (the three row conditions, or "nul" three times when
// box 9 was not ticked, then a chosen key a line) and come back when the report is loaded again.

#include <string>
#include <vector>

#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_limits.h"
#include "reports/report_pick_list.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/row_conditions_dialog.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace reports {

using namespace platform::literals;

namespace {

const std::string kNoConditions = "nul";

bool remembering(const core::Till& till) {
    return !till.registry.get("Asiakas", "RapoMuisti").empty();
}

std::string memoryFile(const core::Till& till, int16_t reportNumber) {
    return till.workFolder + "rapo" + threeDigits(reportNumber) + ".ini";
}

}  // namespace

void ReportWindow::rapo_raja_vie(core::Till& till, int16_t reportNumber) {
    if (!remembering(till)) return;
    const std::string path = memoryFile(till, reportNumber);
    const engine::LimitSelection& chosen = till.reportEngine.limitSelection;
    if (chosen.empty()) {
        core::deleteFileQuietly(till, platform::resolvePath(path));
        return;
    }
    std::string content;
    const bool rows = pvc[kRowBox].value() != ui::kUnchecked;
    for (const int field : {kRowSearchText, kRowMinimum, kRowMaximum}) {
        content += (rows ? rowConditionText(till, field) : kNoConditions) + "\r\n";
    }
    for (const std::string& key : chosen.keys()) content += key + "\r\n";
    try {
        core::replaceTextFile(till, path, content);
    } catch (const platform::FileError& error) {
        // The report stands as produced; only its next load misses these limits.
        till.boxes.show(std::string(error.what()) +
                            ".\r\nRaportin rajaukset jäävät muistamatta seuraavaa kertaa varten: "
                            "valitse ne silloin uudelleen. Vapauta levytilaa tai tarkista levyn "
                            "yhteys."_w,
                        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    }
}

void ReportWindow::rapo_raja_hae(core::Till& till, int16_t reportNumber) {
    if (!remembering(till)) return;
    const auto lines = core::readTextLines(till, memoryFile(till, reportNumber));
    if (!lines || lines->empty()) return;
    if ((*lines)[0] != kNoConditions) {
        setLimitBoxQuietly(kRowBox, ui::kChecked);
        auto& dialog = app().form<RowConditionsDialog>(till);
        for (const int field : {kRowSearchText, kRowMinimum, kRowMaximum}) {
            const auto line = static_cast<std::size_t>(field - kRowSearchText);
            dialog.kysytxt[field].setText(line < lines->size() ? (*lines)[line] : "");
        }
    }
    // Lines 2 and 3 are the bounds, or "nul" with the first.
    for (std::size_t line = 3; line < lines->size(); ++line) {
        const std::string key = platform::trim((*lines)[line]);
        if (key.empty()) continue;
        till.reportEngine.limitSelection.add(key);
        const int box = engine::limitBoxOfLetter(key.front());
        if (box >= 0) setLimitBoxQuietly(box, ui::kChecked);
    }
}

}  // namespace reports
