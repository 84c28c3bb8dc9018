#include "reports/log_selection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/file_table.h"
#include "core/journal.h"
#include "core/period_fields.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "reports/counted_fields.h"
#include "reports/engine/report_engine_state.h"
#include "reports/pass_progress.h"
#include "reports/record_domain.h"
#include "reports/record_limits.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/selection_file.h"
#include "reports/selection_totals.h"
#include "reports/stock_value_pass.h"
#include "reports/voucher_chooser.h"
#include "reports/voucher_records.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace reports {

using namespace platform::literals;

namespace {

constexpr int16_t kJournalRowsHelp = 94;  // "Tapahtumien luku "
constexpr int kLimitDimensions = 9;       // limit boxes 0 to 8
constexpr std::size_t kLimitCount = 10;   // cell of limitFlags counting the cells set
constexpr int kYearBackDays = 365;
// Records of the journal per read: few reads over a year's journal, and a buffer far smaller than
// the journal's own pages.
constexpr int32_t kJournalBlockRecords = 4096;

// Which record kinds go into the selection file, flags 1 to 8 (cell 0 unused).
using SelectionFlags = std::array<int16_t, 9>;

struct Range {
    int32_t first = 1;
    int32_t last = 0;
};

// What a pass works with once it is set up.
struct PassSetup {
    bool report = false;
    int32_t reportNumber = 0;  // none at the day close
    SelectionFlags flags{};
    bool stockPass = false;
    double endDay = 0;
    Range range;
    bool yearBack = false;
    double periodFrom = 0;
    double periodTo = 0;
};

struct WorkFiles {
    std::optional<SelectionFile> selection;
    std::optional<SelectionFile> texts;

    void close() {
        if (selection) selection->flush();
        if (texts) texts->flush();
        selection.reset();
        texts.reset();
    }
};

struct Measured {
    int32_t productCount = 0;
    int32_t logCount = 0;
};

// The counts are taken under the writer lock, so that records other tills append later are left
// out. The work files of the previous pass are this till's own: they go after the lock is let go,
// so that no other till waits for their deletes.
Measured measureAndClear(core::Till& till) {
    core::WriteModeScope bracket(till);
    till.reports.limitFlags = {};
    const Measured measured{
        core::recordCount(till.files.at(core::kItemSlot), products::ProductRecord::kSize),
        core::logRecordCount(till)};
    bracket.commit();
    for (const char* name : {"DALMOTAP.TMP", "DALMOtuo.tmp", "DALMOtuo.key", "DALMOVTE.TMP"}) {
        core::deleteFileQuietly(till, till.workFolder + name);
    }
    return measured;
}

Range periodRange(core::Till& till, double from, double to) {
    const double endDay = std::round(to);
    return {core::findFirstLogRecordOfDate(till, from),
            core::findFirstLogRecordOfDate(till, endDay + 0.00001) - 1};
}

void setUpDayClose(core::Till& till, int32_t startRecord, PassSetup& setup, WorkFiles& files) {
    setup.stockPass = till.currentModule == 'A';
    const std::string detailLevel = till.registry.get("Tilit", "Erittely");
    const std::string salesBreakdown = till.registry.get("Tilit", "MyyntiErittely");
    const bool wantsSelection =
        platform::leadingDecimal(detailLevel) > 0 || !salesBreakdown.empty();
    if (wantsSelection) {
        files.selection.emplace(till.workFolder + "DALMOTAP.TMP");
        setup.flags[6] = 1;
        if (salesBreakdown == "Rerez") setup.flags[3] = 1;
    }
    if (!till.registry.get("Tilit", "ViiteErittely").empty()) {
        files.texts.emplace(till.workFolder + "DALMOVTE.TMP");
    }
    setup.range = {startRecord + 1, std::numeric_limits<int32_t>::max()};
    setup.endDay = platform::wholeDay(till.clock.now());
}

void setUpReport(core::Till& till, int32_t startRecord, PassSetup& setup, WorkFiles& files) {
    auto& state = till.reports;
    const std::string& key = state.reportSelectionKey;
    setup.report = true;
    setup.reportNumber = static_cast<int32_t>(platform::leadingNumber(platform::left(key, 3)));
    const std::string kindFlags = platform::right(key, 8);
    for (int f = 1; f <= 8; ++f) {
        setup.flags[f] =
            static_cast<int16_t>(platform::leadingNumber(platform::mid(kindFlags, f, 1)));
    }
    setup.stockPass = setup.flags[1] != 0;
    state.supplierFromProduct =
        static_cast<int16_t>(platform::leadingNumber(platform::mid(key, 10, 1)));

    ReportWindow* window = till.app != nullptr ? till.app->existingForm<ReportWindow>() : nullptr;
    for (int d = 0; d < kLimitDimensions; ++d) {
        state.limitFlags[d] = window != nullptr ? static_cast<int16_t>(window->pvc[d].value()) : 0;
        state.limitFlags[kLimitCount] += state.limitFlags[d];
    }
    state.reportTillPrefix = till.registry.get("Asiakas", "RapoRajaus");
    const bool sellersEnabled = window != nullptr && window->pvc[0].enabled();
    if (!state.reportTillPrefix.empty() &&
        (platform::leadingNumber(till.reportEngine.reportInfo[3]) == 58 || sellersEnabled)) {
        state.limitFlags[kTillPrefixRule] = 1;
        ++state.limitFlags[kLimitCount];
    }

    setup.periodFrom = core::shownPeriodDay(till, core::PeriodField::ReportFrom).value_or(0);
    setup.periodTo = core::shownPeriodDay(till, core::PeriodField::ReportTo).value_or(0);
    setup.endDay = std::round(setup.periodTo);
    setup.range = periodRange(till, setup.periodFrom, setup.periodTo);
    if (startRecord == kChosenVoucher) {
        const std::string row = chosenVoucherRow(till);
        setup.range = {static_cast<int32_t>(platform::leadingNumber(platform::mid(row, 19, 8))),
                       static_cast<int32_t>(platform::leadingNumber(platform::mid(row, 28, 8)))};
    }
    files.selection.emplace(till.workFolder + "DALMOTAP.TMP");
}

class JournalPass {
  public:
    JournalPass(core::Till& till, const PassSetup& setup, WorkFiles& files, int16_t detailMode)
        : till_(till), state_(till.reports), setup_(setup), files_(files), detailMode_(detailMode) {
        const std::string closing = till.registry.get("Asiakas", "PäätäMyynti"_w, "On");
        ownTillOnly_ =
            closing != "Yhteen" && (till.currentModule == 'A' || till.currentModule == 'B');
        // The day close moves money by every field it reads; the reports only show the records.
        if (!setup.report) domain_.emplace(till);
    }

    // false when the user cancelled. Records that do not read as a record, or whose amounts
    // cannot be stored, are added to the outcome's lists and count nowhere.
    bool run(Range range, int32_t logCount, LogSelectionOutcome& outcome) {
        range.first = std::max(range.first, 1);
        range.last = std::min(range.last, logCount);
        PassProgress progress(till_, setup_.report, kJournalRowsHelp,
                              static_cast<int64_t>(range.last) - range.first + 1);
        const platform::File& journal = till_.files.at(core::kJournalSlot);
        if (domain_) domain_->judgeTimes(journal, range.first, range.last);
        // Read a long block at a time into one buffer, not where the pages lie: a journal the
        // tills appended a record at a time is cached a page at a time, and mapping it page by
        // page costs several times what reading it does.
        core::RecordReader<core::LogRecord> reader(journal, range.first, range.last,
                                                   kJournalBlockRecords);
        int32_t number = 0;
        if (countsStoredFields()) {
            // Nothing but the counting reads the record: its few fields are read where they are
            // stored, and the rest of it is never decoded.
            // A block's records are walked where they lie.
            std::span<const char> block;
            while (reader.nextStoredBlock(block, number)) {
                for (std::size_t at = 0; at < block.size(); at += core::LogRecord::kSize) {
                    takeStored(CountedFields::ofStored(block.subspan(at, core::LogRecord::kSize)),
                               number++, outcome);
                    if (!progress.step()) return false;
                }
            }
            return true;
        }
        while (reader.next(state_.selectionLogRecord, number)) {
            take(number, outcome);
            if (!progress.step()) return false;
        }
        settleVoucher(outcome);
        return true;
    }

  private:
    // A report's pass with no limit, own-till or detail test: none of them reads the record or
    // changes its type.
    bool countsStoredFields() const {
        return setup_.report && state_.limitFlags[kLimitCount] == 0 && !ownTillOnly_ &&
               detailMode_ == 0;
    }

    // Whose a damaged record was cannot be told either: every till's pass names it.
    void takeStored(const CountedFields& record, int32_t number, LogSelectionOutcome& outcome) {
        if (!record.decodable()) {
            outcome.undecodable.push_back(number);
        } else if (!amountsStorable(record)) {
            outcome.leftOut.push_back(number);
        } else {
            if (setup_.stockPass) countLogRecord(state_.stockFlowTotals, stockFlowVat_, record);
            countAndSelect(record, number);
        }
    }

    void take(int32_t number, LogSelectionOutcome& outcome) {
        if (domain_) {
            takeAtClose(number, outcome);
            return;
        }
        // A report's pass reads the record where it was decoded.
        const core::LogRecord& record = state_.selectionLogRecord;
        if (!record.decodable()) {
            outcome.undecodable.push_back(number);
        } else if (!amountsStorable(record)) {
            outcome.leftOut.push_back(number);
        } else {
            count(number);
        }
    }

    // The day close judges every field it reads, and a voucher's records against one another: a
    // voucher's lines and texts are held until its closing record, or the record that shows the
    // voucher ended without one, and counted in their order once judged.
    void takeAtClose(int32_t number, LogSelectionOutcome& outcome) {
        // A copy: counting the records held lays each in the record's place.
        const core::LogRecord record = state_.selectionLogRecord;
        const bool readable = record.decodable() && domain_->admits(record, number);
        const RecordFate fate = !readable                  ? RecordFate::unreadable
                                : !amountsStorable(record) ? RecordFate::leftOut
                                                           : RecordFate::counted;
        const char type = record.recordType.view()[0];
        const bool line = isVoucherLineLetter(type);
        // A sound first line begins a voucher of its own: the one before ended without its
        // closing record.
        if (line && fate == RecordFate::counted && record.lineNumber.view() == "001" &&
            std::any_of(voucher_.begin(), voucher_.end(), [](const VoucherRecord& held) {
                return held.record.recordType.view()[0] != 'T';
            })) {
            settleVoucher(outcome);
        }
        // A damaged record among a voucher's records may be one of them. A closing record of
        // line 1 closes a voucher without lines.
        const bool closesHeld = type == 'A' && record.lineNumber.view() != "001";
        const bool inVoucher = line || (!voucher_.empty() && (closesHeld || !readable));
        if (inVoucher) {
            voucher_.push_back({number, record, fate});
            if (closesHeld) settleVoucher(outcome);
            return;
        }
        settleVoucher(outcome);
        settle({number, record, fate}, outcome);
    }

    void settleVoucher(LogSelectionOutcome& outcome) {
        if (voucher_.empty()) return;
        std::vector<VoucherRecord> records;
        records.swap(voucher_);
        judgeVoucher(records);
        for (const VoucherRecord& held : records) settle(held, outcome);
    }

    void settle(const VoucherRecord& held, LogSelectionOutcome& outcome) {
        switch (held.fate) {
            case RecordFate::counted:
                state_.selectionLogRecord = held.record;
                count(held.number);
                break;
            case RecordFate::unreadable:
                outcome.undecodable.push_back(held.number);
                break;
            case RecordFate::leftOut:
                outcome.leftOut.push_back(held.number);
                break;
            case RecordFate::withItsLine:
                break;
        }
    }

    void count(int32_t number) {
        // Whatever till recorded it, and whatever the limits keep, the stock the register ends
        // with moved by it: the opening stock is the closing stock less every movement, never
        // less only the limited ones.
        if (!setup_.report || setup_.stockPass) {
            countLogRecord(state_.stockFlowTotals, stockFlowVat_, state_.selectionLogRecord);
        }
        applyTests();
        countAndSelect(CountedFields::of(state_.selectionLogRecord), number);
    }

    void test(int16_t code) {
        state_.selectionLogRecord.recordType = std::string(1, testReportLimit(till_, code));
    }

    void applyTests() {
        if (state_.limitFlags[kLimitCount] > 0) {
            for (int16_t d = 0; d <= kTillPrefixRule; ++d) {
                if (state_.limitFlags[d] == 1) test(d);
            }
        }
        if (ownTillOnly_) test(kOwnTillRule);
        if (detailMode_ > 0) test(static_cast<int16_t>(kDetailRuleBase + detailMode_));
    }

    void write(int32_t number) {
        if (files_.selection) files_.selection->append(number);
    }
    void select(int flag, int32_t number) {
        if (setup_.flags[flag] == 1) write(number);
    }

    void countAndSelect(const CountedFields& record, int32_t number) {
        countLogRecord(till_.reportEngine.dayTotals, till_.reportEngine.vatTotals, record);
        const int32_t report = setup_.reportNumber;
        switch (const char type = record.type) {
            case 'A':
            case 'N':
                select(3, number);
                break;
            case 'H':
            case 'h':
                select(4, number);
                break;
            case 'P':
            case 'V':
                select(5, number);
                break;
            case 'I':
                select(7, number);
                break;
            case 'M':
            case 'm':
                if (!record.commission) {
                    select(6, number);
                } else if (report == 6 || report == 32 || report == 143) {
                    write(number);
                }
                break;
            case 'Q':
                if (report == 32 && setup_.flags[3] == 1) write(number);
                break;
            case 'T':
                if (files_.texts) files_.texts->append(number);
                break;
            case 'B':
                if (report == 121) write(number);
                break;
            default:
                if (type >= '0' && type <= '8') select(8, number);
                break;
        }
    }

    core::Till& till_;
    ReportsState& state_;
    const PassSetup& setup_;
    WorkFiles& files_;
    int16_t detailMode_;
    bool ownTillOnly_ = false;
    std::optional<RecordDomain> domain_;
    std::vector<VoucherRecord> voucher_;
    // The stock flows need no VAT table.
    VatTotals stockFlowVat_{};
};

// The stock change of the pass in the day's totals, and in the stock flow's: a report without
// a stock pass takes the day's totals as its flow.
void addStockChanges(core::Till& till, const PassSetup& setup) {
    addStockChange(till.reportEngine.dayTotals);
    if (setup.report && !setup.stockPass) {
        till.reports.stockFlowTotals = till.reportEngine.dayTotals;
    } else {
        addStockChange(till.reports.stockFlowTotals);
    }
}

}  // namespace

LogSelectionOutcome buildLogSelection(core::Till& till, SelectionSetting setting,
                                      int32_t startRecord, int16_t& detailMode) {
    auto& state = till.reports;
    till.reportEngine.dayTotals = {};
    till.reportEngine.vatTotals = {};
    state.stockFlowTotals = {};
    const Measured measured = measureAndClear(till);
    PassSetup setup;
    if (setting == SelectionSetting::report && startRecord == kYearBack && detailMode == 9) {
        setup.yearBack = true;
        startRecord = kReportPeriod;
        detailMode = 0;
    }

    WorkFiles files;
    if (setting == SelectionSetting::dayClose) {
        setUpDayClose(till, startRecord, setup, files);
    } else {
        setUpReport(till, startRecord, setup, files);
    }

    LogSelectionOutcome outcome;
    outcome.lastRecord = measured.logCount;
    JournalPass pass(till, setup, files, detailMode);
    const auto cancelled = [&] {
        files.close();
        leaveCancelledPass(till);
        outcome.completed = false;
        return outcome;
    };
    if (!pass.run(setup.range, measured.logCount, outcome)) return cancelled();
    outcome.firstPeriodSelections = files.selection ? files.selection->written() : 0;
    if (setup.yearBack) {
        setup.endDay = std::round(setup.periodTo - kYearBackDays);
        if (!pass.run(
                periodRange(till, setup.periodFrom - kYearBackDays, setup.periodTo - kYearBackDays),
                measured.logCount, outcome)) {
            return cancelled();
        }
    }
    addStockChanges(till, setup);
    files.close();

    if (setup.stockPass &&
        !addStockValues(till, measured.productCount, setup.endDay, setup.report)) {
        leaveCancelledPass(till);
        outcome.completed = false;
    }
    return outcome;
}

namespace {

// The numbers of a list, the first of them named and the rest counted.
std::string namedRecords(const std::vector<int32_t>& records) {
    constexpr std::size_t kNamed = 20;
    std::string numbers;
    for (std::size_t i = 0; i < records.size() && i < kNamed; ++i) {
        numbers += (i == 0 ? " " : ", ") + std::to_string(records[i]);
    }
    if (records.size() > kNamed) {
        numbers += " ja " + std::to_string(records.size() - kNamed) + " muuta";
    }
    return numbers + ".";
}

}  // namespace

void tellLeftOutRecords(core::Till& till, const std::vector<int32_t>& leftOut,
                        const std::vector<int32_t>& undecodable) {
    if (leftOut.empty() && undecodable.empty()) return;
    std::string prompt;
    if (!undecodable.empty()) {
        prompt =
            "Näitä tapahtumatiedoston DALMO.004 tietueita ei voi lukea: niiden tietuelaji, "
            "aika tai jokin muu kenttä ei ole mikään, jonka ohjelma kirjoittaa, joten tietueet "
            "ovat "
            "vioittuneet. Niitä ei laskettu yhteenkään summaan eikä valittu raportille:"_w +
            namedRecords(undecodable);
    }
    if (!leftOut.empty()) {
        if (!prompt.empty()) prompt += "\r\n";
        prompt +=
            "Näiden tapahtumatiedoston DALMO.004 tietueiden summat ovat suurempia kuin "
            "myynti tai tavaran vastaanotto voi tallentaa, joten tietueet ovat "
            "vioittuneet. Niitä ei laskettu yhteenkään summaan eikä valittu raportille:"_w +
            namedRecords(leftOut);
    }
    till.boxes.show(prompt, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

}  // namespace reports
