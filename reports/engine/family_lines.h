#pragma once
// One pass of a report family over the journal lines its selection lists, in the selection's
// order. An entry the journal does not hold, or a record of a kind the family does not sum, is
// passed over: it adds nothing and starts no day, yet it is a step of the progress, so that the
// bar ends at the end of the selection.

#include <cstdint>
#include <string_view>

#include "core/file_table.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "reports/engine/journal_pass.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/report_text.h"
#include "reports/engine/selected_lines.h"

namespace reports::engine {

// The record kinds the families sum: sale lines, and the closing and money-only records.
inline constexpr std::string_view kSaleLineKinds = "Mm";
inline constexpr std::string_view kPaymentRecordKinds = "AN";

// Whether the record type letter is one of the kinds: looked at for every line of a pass, so a
// plain loop rather than a search call.
inline bool isOneOf(char letter, std::string_view kinds) {
    for (const char kind : kinds) {
        if (kind == letter) return true;
    }
    return false;
}

// Hands every selected line whose record type letter is one of `kinds` to take(line); false when
// the user cancelled on the way (the family then ends at once).
template <class Take>
bool forEachFamilyLine(core::Till& till, std::string_view kinds, Take&& take) {
    const int32_t count = selectedEntryCount(till);
    auto& run = till.reportEngine.run;
    run.progressExpected = count;
    run.progressCount = 0;
    if (count == 0) return true;
    SelectedLines selected(till.files.at(kSelectionSlot), till.files.at(core::kJournalSlot), 1,
                           count);
    for (auto batch = selected.next(); !batch.lines.empty(); batch = selected.next()) {
        for (const KeyedLine& keyed : batch.lines) {
            if (keyed.keyed && isOneOf(keyed.line.recordType.view()[0], kinds)) take(keyed.line);
        }
        if (!advanceProgress(till, static_cast<int32_t>(batch.lines.size()))) return false;
    }
    return true;
}

}  // namespace reports::engine
