// The remembered limits of a report: with Asiakas/"RapoMuisti" set, the limits of each run are
// kept in rapo<NNN>.ini of the work folder (the three row conditions, or "nul" three times when
// box 9 was not ticked, then a chosen key a line) and come back when the report is loaded again.

#include "reports/remembered_limits.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/damaged_data_file.h"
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

// Stands for all three condition lines at once. The load compares only the first line with it, so
// the keys begin on the fourth line whether or not conditions were kept.
const std::string kNoConditions = "nul";
constexpr std::string_view kPrefix = "rapo";
constexpr std::string_view kSuffix = ".ini";
// Taken from core so that the sweep looks for the same ending that an interrupted replace leaves
// behind.
constexpr std::string_view kWorkSuffix = core::kReplacementSuffix;

bool remembering(const core::Till& till) {
    // Any non-empty value turns remembering on, "0" included.
    return !till.registry.get("Asiakas", "RapoMuisti").empty();
}

std::string memoryFileName(int16_t reportNumber) {
    // Numbers are padded to three characters but not cut: 7 gives rapo007.ini, 1234 gives
    // rapo1234.ini and -1 gives rapo-01.ini.
    return std::string(kPrefix) + threeDigits(reportNumber) + std::string(kSuffix);
}

std::string memoryFile(const core::Till& till, int16_t reportNumber) {
    return till.workFolder + memoryFileName(reportNumber);
}

// Whether `name` is, spelt exactly, the work name of a report's remembered limits.
bool isMemoryWorkName(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kWorkSuffix)) return false;
    const std::string_view file = name.substr(0, name.size() - kWorkSuffix.size());
    if (!file.ends_with(kSuffix)) return false;
    // The subtraction cannot go below zero, since a name starting with "rapo" and ending in ".ini"
    // cannot have the two overlap. With nothing between them the number is empty and the parse
    // below refuses it.
    const std::string_view number =
        file.substr(kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size());
    int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return false;
    // Keeps the narrowing cast below exact: 65537 would otherwise turn into 1.
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return false;
    // Spelling the number again rejects the other ways to write it: "rapo01.ini" parses as 1, but
    // the file name for 1 is rapo001.ini.
    return memoryFileName(static_cast<int16_t>(value)) == file;
}

}  // namespace

void removeLeftRememberedLimitsWork(const core::Till& till) {
    const std::string pattern =
        std::string(kPrefix) + "*" + std::string(kSuffix) + std::string(kWorkSuffix);
    for (const std::string& name : platform::listFolderEntries(till.workFolder, pattern)) {
        // The pattern is only a coarse filter, which a name such as raportti.ini.uusi also passes,
        // so the exact test decides what may be removed.
        if (isMemoryWorkName(name)) core::removeLeftWorkNameTold(till, till.workFolder + name);
    }
}

void ReportWindow::rapo_raja_vie(core::Till& till, int16_t reportNumber) {
    if (!remembering(till)) return;
    const std::string path = memoryFile(till, reportNumber);
    const engine::LimitSelection& chosen = till.reportEngine.limitSelection;
    // With no key chosen the file is deleted, even when row conditions are set; otherwise the
    // limits of an earlier run would come back at the next load.
    if (chosen.empty()) {
        core::deleteFileQuietly(till, platform::resolvePath(path));
        return;
    }
    std::string content;
    const bool rows = pvc[kRowBox].value() != ui::kUnchecked;
    // The order written here is the order the load reads back by position.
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

// Only adds to the window's state, so the caller must first have emptied the limit selection,
// unticked the boxes and cleared the condition texts, as applyDefinition does.
void ReportWindow::rapo_raja_hae(core::Till& till, int16_t reportNumber) {
    if (!remembering(till)) return;
    const auto lines = core::readTextLines(till, memoryFile(till, reportNumber));
    if (!lines || lines->empty()) return;
    if ((*lines)[0] != kNoConditions) {
        setLimitBoxQuietly(kRowBox, ui::kChecked);
        auto& dialog = app().form<RowConditionsDialog>(till);
        for (const int field : {kRowSearchText, kRowMinimum, kRowMaximum}) {
            // Field numbers become line numbers by their distance from the search text, so the
            // three fields must be numbered consecutively: KAHVI, 1, 9 go to the search text,
            // minimum and maximum. A file cut short leaves the remaining fields empty.
            const auto line = static_cast<std::size_t>(field - kRowSearchText);
            dialog.kysytxt[field].setText(line < lines->size() ? (*lines)[line] : "");
        }
    }
    // Lines 2 and 3 are the bounds, or "nul" with the first.
    for (std::size_t line = 3; line < lines->size(); ++line) {
        const std::string key = platform::trim((*lines)[line]);
        // Skipping blank lines also protects key.front() below, which needs at least one
        // character.
        if (key.empty()) continue;
        till.reportEngine.limitSelection.add(key);
        const int box = engine::limitBoxOfLetter(key.front());
        // The key's first letter tells which box to tick again. A key whose letter belongs to no
        // box still stays in the selection.
        if (box >= 0) setLimitBoxQuietly(box, ui::kChecked);
    }
}

}  // namespace reports
