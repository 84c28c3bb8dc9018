#include "reports/voucher_records.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/currency.h"
#include "reports/record_kind_fields.h"

namespace reports {

namespace {

using platform::Currency;

char letter(const VoucherRecord& r) {
    return r.record.recordType.view()[0];
}

bool isLine(const VoucherRecord& r) {
    return letter(r) == 'M' || letter(r) == 'm';
}

bool sound(const VoucherRecord& r) {
    return r.fate == RecordFate::counted;
}

// The records that carry the voucher's shared fields: its lines, texts and closing record.
bool witnesses(const VoucherRecord& r) {
    return sound(r) && (isVoucherLineLetter(letter(r)) || letter(r) == 'A');
}

bool allSound(const std::vector<VoucherRecord>& records) {
    return std::all_of(records.begin(), records.end(), sound);
}

// The closing record that ends the voucher, when it reads as sound.
VoucherRecord* soundClosing(std::vector<VoucherRecord>& records) {
    if (records.empty() || letter(records.back()) != 'A' || !sound(records.back())) return nullptr;
    return &records.back();
}

// A field every record of the voucher carries: the records holding a value fewer others hold are
// named, and where the most-held value is held by as many as another, every record of either.
void nameAgainstTheOthers(std::vector<VoucherRecord>& records,
                          const std::function<std::string(const core::LogRecord&)>& field) {
    std::map<std::string, int> holders;
    for (const VoucherRecord& r : records) {
        if (witnesses(r)) ++holders[field(r.record)];
    }
    if (holders.size() < 2) return;
    int most = 0;
    for (const auto& [value, count] : holders) most = std::max(most, count);
    const auto sharing = std::count_if(holders.begin(), holders.end(),
                                       [&](const auto& h) { return h.second == most; });
    for (VoucherRecord& r : records) {
        if (!witnesses(r)) continue;
        if (holders[field(r.record)] < most || sharing > 1) r.fate = RecordFate::unreadable;
    }
}

// The time is left to the judging by neighbours: a serial-numbered product's line stores its
// serials in a bracket of its own, which takes the clock again for the records after it.
// Only among a voucher's records read whole: where a damaged record stands among them (one whose
// letter may have hidden a closing record), they may be what is left of more than one voucher.
void nameSharedFieldsAgainstTheOthers(std::vector<VoucherRecord>& records) {
    if (!std::all_of(records.begin(), records.end(),
                     [](const VoucherRecord& r) { return sound(r) || letter(r) == 'T'; })) {
        return;
    }
    using R = core::LogRecord;
    nameAgainstTheOthers(records, [](const R& r) { return r.voucherNumber.str(); });
    nameAgainstTheOthers(records, [](const R& r) { return r.storeId.str() + r.tillId.str(); });
    nameAgainstTheOthers(records, [](const R& r) { return r.userCode.str(); });
    nameAgainstTheOthers(records, [](const R& r) { return std::to_string(r.keyRecordNumber); });
}

int lineNumberOf(const core::LogRecord& r) {
    const std::string_view digits = r.lineNumber.view();
    return (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
}

// The lines ("M", "m", "Q") are numbered from 1 in their order and the closing record after the
// last; a text carries its line's number (its tie tells). Judged only on a voucher read whole.
void nameLinesOutOfPlace(std::vector<VoucherRecord>& records) {
    VoucherRecord* closing = soundClosing(records);
    if (closing == nullptr || !allSound(records)) return;
    int place = 0;
    bool linesInPlace = true;
    for (VoucherRecord& r : records) {
        if (!isLine(r) && letter(r) != 'Q') continue;
        ++place;
        // The line numbers are three digits (the kind's own check); the texts' are their lines'.
        if (letter(r) == 'Q' &&
            r.record.lineNumber.view().find_first_not_of("0123456789") != std::string_view::npos) {
            linesInPlace = false;
            continue;
        }
        if (lineNumberOf(r.record) != place) {
            r.fate = RecordFate::unreadable;
            linesInPlace = false;
        }
    }
    if (linesInPlace && place > 0 && lineNumberOf(closing->record) != place + 1) {
        closing->fate = RecordFate::unreadable;
    }
}

std::optional<Currency> valueOf(const core::LogRecord& line) {
    return platform::checkedTimes(line.amount3, line.amount2);
}

// A line whose value its text, written from the same sale line, repeats.
bool confirmedByItsText(const std::vector<VoucherRecord>& records, std::size_t at) {
    if (at == 0) return false;
    const VoucherRecord& text = records[at - 1];
    const core::LogRecord& line = records[at].record;
    return letter(text) == 'T' && sound(text) && line.link == text.number &&
           textBelongsToLine(asTextRecord(text.record), line);
}

bool roundsTo(Currency quantity, Currency price, Currency value) {
    const std::optional<Currency> product = platform::checkedTimes(quantity, price);
    return product && product->rounded(2) == value;
}

// Whether one changed field of `line` explains a voucher total of `value` for it: a whole
// quantity that gives it at the line's price, or the line's list price (a line without a discount)
// that gives it at its quantity.
bool oneFieldGives(const core::LogRecord& line, Currency value) {
    if (magnitude(value) > kMostLineAmount) return false;
    if (line.amount2 != line.amount1 && roundsTo(line.amount3, line.amount1, value)) return true;
    if (line.amount2 == Currency{}) return false;
    const int64_t near = value.raw() / line.amount2.raw();
    for (const int64_t quantity : {near - 1, near, near + 1}) {
        if (quantity != 0 && roundsTo(Currency::fromUnits(quantity), line.amount2, value)) {
            return true;
        }
    }
    return false;
}

// The closing record's total against its lines' values added, each rounded to the cent as the
// sale totals it.
void nameTotalAgainstLines(std::vector<VoucherRecord>& records) {
    VoucherRecord* closing = soundClosing(records);
    if (closing == nullptr || !allSound(records)) return;
    // A reference payment posts its own total, with no lines.
    if (closing->record.attribute == 14) return;
    Currency total;
    std::vector<std::size_t> lines;
    for (std::size_t at = 0; at < records.size(); ++at) {
        if (!isLine(records[at])) continue;
        const std::optional<Currency> value = valueOf(records[at].record);
        if (!value) return;
        total += value->rounded(2);
        lines.push_back(at);
    }
    if (lines.empty() || total == closing->record.amount2) return;
    std::vector<std::size_t> explained;
    for (const std::size_t at : lines) {
        if (confirmedByItsText(records, at)) continue;
        const core::LogRecord& line = records[at].record;
        const Currency others = total - valueOf(line)->rounded(2);
        if (oneFieldGives(line, closing->record.amount2 - others)) explained.push_back(at);
    }
    for (const std::size_t at : explained) records[at].fate = RecordFate::unreadable;
    if (explained.size() != 1) closing->fate = RecordFate::unreadable;
}

void tieTextsToLines(std::vector<VoucherRecord>& records) {
    for (std::size_t at = 0; at < records.size(); ++at) {
        VoucherRecord& text = records[at];
        if (letter(text) != 'T' || !sound(text)) continue;
        const VoucherRecord* next = at + 1 < records.size() ? &records[at + 1] : nullptr;
        if (next == nullptr) {
            text.fate = RecordFate::unreadable;
            continue;
        }
        // A named record that links the text, or a named line written right after it (its link
        // may be the field written over), takes the text with it.
        const bool linked = next->record.link == text.number;
        if (!sound(*next) && (linked || (isLine(*next) && next->number == text.number + 1))) {
            text.fate = RecordFate::withItsLine;
        } else if (!isLine(*next) || !linked ||
                   !textBelongsToLine(asTextRecord(text.record), next->record)) {
            text.fate = RecordFate::unreadable;
        }
    }
}

}  // namespace

bool isVoucherLineLetter(char type) {
    switch (type) {
        case 'M':
        case 'm':
        case 'T':
        case 'Q':
            return true;
        default:
            return false;
    }
}

void judgeVoucher(std::vector<VoucherRecord>& records) {
    nameSharedFieldsAgainstTheOthers(records);
    nameLinesOutOfPlace(records);
    nameTotalAgainstLines(records);
    tieTextsToLines(records);
}

}  // namespace reports
