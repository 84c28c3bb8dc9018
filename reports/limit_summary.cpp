// The limit summary of the report window: the hidden list raplista, nine header lines naming the
// shop and the report, then a block per limit box listing what limits the report. The window
// shows the block of the box being edited in Picture1; a run appends the blocks of every ticked
// box to the report text.

#include <algorithm>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/item_index.h"
#include "core/key_record.h"
#include "core/limit_marks.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_limits.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/row_conditions_dialog.h"
#include "reports/voucher_chooser.h"
#include "ui/application.h"

namespace reports {

namespace {

constexpr int kHeaderLines = 9;
constexpr int16_t kCutBack = 99;
constexpr int16_t kTakeMarks = -1;
const std::string kDashes = " " + std::string(36, '-') + " ";

std::string spaces(std::size_t count) {
    return std::string(count, ' ');
}

// A key item: its DALMO.005 number and the 25 characters of its key after the letter. A record
// that is gone keeps the number the key names, with no name.
std::string keyItemLine(const core::Till& till, const std::string& key) {
    const auto number = static_cast<int32_t>(platform::leadingNumber(key.substr(1)));
    std::optional<core::KeyRecord> record;
    if (till.files.isOpen(core::kKeySlot)) {
        record = core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), number);
    }
    const std::string digits =
        engine::limitKey(' ', record ? record->recordNumber : number).substr(1);
    const std::string name = record ? std::string(record->key.view().substr(1)) : spaces(25);
    return " " + digits + spaces(5) + name;
}

// A product: its code cut to the longest code in use, and its name; one of the choice that is
// gone shows the chosen code and no name.
std::string productLine(core::Till& till, const std::string& key) {
    const std::string code = key.substr(1);
    const std::optional<products::ProductRecord> product = core::findItemByCode(till, code).product;
    const std::string shownCode = product ? product->code.str() : core::padRight(code, 13);
    const std::string name = product ? product->name.str() : spaces(25);
    const auto length =
        static_cast<std::size_t>(std::clamp<int>(till.controlRecord.longestCodeLength, 0, 13));
    const std::string text = shownCode.substr(0, length) + " " + name + spaces(15);
    return " " + text.substr(0, 36);
}

std::string sellerLine(core::Till& till, const std::string& key) {
    const std::string personKey = key.substr(1);
    const std::optional<users::PersonRecord> person = core::findItemByCode(till, personKey).person;
    const std::string name = person ? person->personName.str() : spaces(25);
    return " " + platform::right(personKey, 3) + spaces(8) + name;
}

std::string itemLine(core::Till& till, char letter, const std::string& key) {
    if (letter == 'T') return productLine(till, key);
    if (letter == 'M') return sellerLine(till, key);
    return keyItemLine(till, key);
}

}  // namespace

void ReportWindow::rapkuitti(core::Till& till) {
    raplista.clear();
    raplista.addItem(core::centreReceiptLine(till.shopHeader1));
    for (const std::string* line : {&till.shopHeader2, &till.shopHeader3}) {
        if (!platform::trim(*line).empty()) raplista.addItem(core::centreReceiptLine(*line));
    }
    raplista.addItem(spaces(38));
    raplista.addItem(kDashes);
    raplista.addItem(" RAPORTTI : " + akoodi3.text());
    raplista.addItem(kDashes);
    while (raplista.listCount() < kHeaderLines) raplista.addItem("");
}

std::vector<std::string> ReportWindow::limitBlock(core::Till& till, int box) {
    std::vector<std::string> lines;
    if (box < 0 || box > kRowBox || pvc[box].value() == ui::kUnchecked) return lines;
    if (box == kRowBox) {
        lines = {" RAJAUKSENA ON SEURAAVAT RIVITIEDOT", kDashes};
        if (till.reports.rowDetailMode == kVoucherMode) {
            std::string row;
            if (auto* chooser = app().existingForm<VoucherChooser>()) {
                if (chooser->List1.listIndex() >= 0)
                    row = chooser->List1.list(chooser->List1.listIndex());
            }
            lines.push_back(" Valittu tosite :" + platform::left(row, 8));
            return lines;
        }
        const std::pair<const char*, int> conditions[] = {{" Hakuteksti:  ", kRowSearchText},
                                                          {" Summa(min):  ", kRowMinimum},
                                                          {" Summa(max):  ", kRowMaximum}};
        for (const auto& [label, field] : conditions) {
            const std::string text = rowConditionText(till, field);
            if (!platform::trim(text).empty()) lines.push_back(label + text);
        }
        return lines;
    }
    const char letter = engine::limitBoxLetter(box);
    lines = {" RAJAUKSENA ON SEURAAVAT " + engine::limitBoxTitle(box), kDashes};
    for (const std::string& key : till.reportEngine.limitSelection.keys()) {
        if (!key.empty() && key.front() == letter) lines.push_back(itemLine(till, letter, key));
    }
    lines.emplace_back();
    return lines;
}

void ReportWindow::rapyht(core::Till& till, int16_t dimension) {
    if (dimension == kTakeMarks) {
        if (ui::ListControl* rows = core::limitList(till)) {
            core::takeLimitMarks(*rows, [&till](const std::string& key, bool chosen) {
                if (chosen) {
                    till.reportEngine.limitSelection.add(key);
                } else {
                    till.reportEngine.limitSelection.remove(key);
                }
            });
        }
        return;
    }
    if (dimension == kCutBack) {
        while (raplista.listCount() > kHeaderLines) raplista.removeItem(raplista.listCount() - 1);
        return;
    }
    for (const std::string& line : limitBlock(till, dimension)) raplista.addItem(line);
}

void ReportWindow::rapnayta(core::Till& /*till*/) {
    Picture1.cls();
    for (int row = 0; row < raplista.listCount(); ++row) Picture1.print(raplista.list(row));
}

}  // namespace reports
