#include "reports/engine/receivables.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/file_table.h"
#include "core/journal.h"
#include "core/key_record.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "platform/text.h"
#include "reports/engine/party_columns.h"
#include "reports/engine/party_limits.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/report_text.h"
#include "ui/list_box.h"

namespace reports::engine {

namespace {

using namespace platform::literals;
using platform::Currency;

constexpr int16_t kReceivablesFigureWidth = 11;

// What the customer's opening line shows: nothing (0), no movement (1), no record in the period
// but earlier ones (3), a balance or events in the period (4).
enum class OpeningState { none = 0, nothing = 1, unmoved = 3, moved = 4 };

// An account event of the period, as its line shows it.
struct ChainEvent {
    std::string_view text;
    std::string voucher;
    double eventTime = 0;
    Currency amount;
    Currency balanceColumn;
};

// The text and figures of an account event: a delivery or return on the sales account (kind 1)
// moves the balance by amount4, any other kind by -amount2.
ChainEvent accountEvent(const core::LogRecord& record) {
    ChainEvent event;
    const bool negative = record.amount4 < Currency{};
    if (record.accountEventKind == 1) {
        event.text = negative ? "HYVITETTY      " : "TOIMITETTU     ";
        event.amount = record.amount4;
    } else {
        event.text = negative ? "OIKAISTU       " : "LYHENNYS       ";
        if (record.attribute == 14) event.text = "VIITEMAKSU     ";
        event.amount = -record.amount2;
    }
    if (record.attribute == 2 || record.attribute == -2) event.text = "LASKUTETTU     ";
    event.balanceColumn = event.amount - record.amount1;
    return event;
}

void appendReceivableEventLine(std::string& line, const ChainEvent& event) {
    line.append(39, ' ');
    line += " M";
    line += event.voucher;
    line.append(6 - event.voucher.size() + 3, ' ');
    core::appendDateShort(line, event.eventTime);
    line += "   ";
    line += event.text;
    core::appendAmount(line, event.amount, kReceivablesFigureWidth);
    core::appendAmount(line, event.balanceColumn, kReceivablesFigureWidth);
}

// The journal records of the chain walks, read a stretch at a time and kept for a while: the
// customers come in key order, and the chains of customers near one another in that order often
// run through the same stretches of the journal, so the walks read most records from memory. The
// stretches kept are the latest read, at most kKeptStretches of them.
class ChainRecords {
  public:
    ChainRecords(const platform::File& journal, int32_t last)
        : journal_(journal),
          last_(last),
          bytes_(static_cast<std::size_t>(kKeptStretches * kStretchRecords) *
                 core::LogRecord::kSize),
          stretchIn_(kKeptStretches, kNoStretch),
          wholeIn_(kKeptStretches, 0) {}

    // Record n (1 to the last), valid until the next read; null when the journal holds no
    // complete record n.
    const core::LogRecord* read(int32_t n) {
        if (n < 1 || n > last_) return nullptr;
        const int32_t stretch = (n - 1) / kStretchRecords;
        const auto [found, added] = slotOf_.try_emplace(stretch, next_);
        const int32_t slot = found->second;
        if (added) load(stretch, slot);
        const int32_t at = n - 1 - stretch * kStretchRecords;
        if (at >= wholeIn_[static_cast<std::size_t>(slot)]) return nullptr;
        platform::decodeRecordInto(
            std::span<const char>(
                bytes_.data() +
                    static_cast<std::size_t>(slot * kStretchRecords + at) * core::LogRecord::kSize,
                core::LogRecord::kSize),
            record_);
        return &record_;
    }

  private:
    // A read costs the system about as much as copying tens of kilobytes: stretches of some fifty
    // kilobytes, 6.8 MB kept in all.
    static constexpr int32_t kStretchRecords = 512;
    static constexpr int32_t kKeptStretches = 128;
    static constexpr int32_t kNoStretch = -1;

    // Reads `stretch` into `slot`, the one kept longest, which gives up the stretch it held.
    void load(int32_t stretch, int32_t slot) {
        const auto s = static_cast<std::size_t>(slot);
        if (stretchIn_[s] != kNoStretch) slotOf_.erase(stretchIn_[s]);
        stretchIn_[s] = stretch;
        wholeIn_[s] = 0;
        next_ = (next_ + 1) % kKeptStretches;
        const int32_t first = stretch * kStretchRecords + 1;
        const auto count = static_cast<std::size_t>(std::min(kStretchRecords, last_ - first + 1));
        const std::size_t got = journal_.readAt(
            static_cast<int64_t>(first - 1) * static_cast<int64_t>(core::LogRecord::kSize),
            std::span(bytes_).subspan(s * kStretchRecords * core::LogRecord::kSize,
                                      count * core::LogRecord::kSize));
        wholeIn_[s] = static_cast<int32_t>(got / core::LogRecord::kSize);
    }

    const platform::File& journal_;
    const int32_t last_;
    std::vector<char> bytes_;
    // The stretch each slot holds, and how many of its records were read whole.
    std::vector<int32_t> stretchIn_;
    std::vector<int32_t> wholeIn_;
    std::unordered_map<int32_t, int32_t> slotOf_;
    int32_t next_ = 0;
    core::LogRecord record_;
};

class Receivables {
  public:
    explicit Receivables(core::Till& till)
        : till_(till),
          engine_(till.reportEngine),
          run_(till.reportEngine.run),
          journal_(till.files.at(core::kJournalSlot)),
          journalCount_(core::recordCount(journal_, core::LogRecord::kSize)),
          limited_(customerLimitsTicked(till)),
          list_(engine_.runView != nullptr ? engine_.runView->customerLineList() : nullptr),
          chain_(journal_, journalCount_),
          infoRecords_(till.files.at(core::kKeyInfoSlot)) {
        if (list_ != nullptr) list_->clear();
    }

    void produce() {
        const int32_t first = std::abs(core::findKeyIndexPosition(till_, "A"));
        const int32_t last = std::abs(core::findKeyIndexPosition(till_, "A\xFF")) - 1;
        run_.progressExpected = last - first + 1;
        run_.progressCount = 0;
        firstRecord_ = core::findFirstLogRecordOfDate(till_, run_.periodFirstDay);
        lastRecord_ = std::min(
            core::findFirstLogRecordOfDate(till_, run_.periodLastDay + 0.00001) - 1, journalCount_);
        // The index positions rise one by one, and the information records of the keys mostly
        // do: both are read a block at a time.
        core::RecordCache<core::KeyRecord> indexRecords(till_.files.at(core::kKeyIndexSlot));
        for (int32_t position = first; position <= last && position > 0; ++position) {
            const auto key = indexRecords.read(position);
            if (!key || key->key.view().front() != 'A') break;
            engine_.journalKeyRecord = *key;
            if (passes() && key->lastEventRecord != 0) listCustomer();
            if (!advanceProgress(till_)) return;
        }
        writeReportLine(till_, run_.blankLine);
        writeReportLine(till_, run_.ruleLine);
        writeReportLine(till_, "SAATAVAT" + std::string(53, ' ') + "ALKUSALDOT     " +
                                   core::formatAmount(openingTotal_, kReceivablesFigureWidth));
        writeReportLine(
            till_, "YHTEENSÄ"_w + std::string(53, ' ') + "TAPAHTUMAT     " +
                       core::formatAmount(eventsTotal_, kReceivablesFigureWidth) +
                       core::formatAmount(openingTotal_ + eventsTotal_, kReceivablesFigureWidth));
        writeReportLine(till_, run_.ruleLine);
    }

  private:
    // Only the customer and customer-group boxes limit the customers; the others pass them all.
    bool passes() {
        if (!limited_) return true;
        applyCustomerLimits(till_);
        return engine_.journalKeyRecord.passiveFlag.view() == "X";
    }

    // Record n of the chain when it may be read after `from`: within the journal and older than
    // the record that linked to it (0 for the start of the chain).
    const core::LogRecord* chainRecord(int32_t n, int32_t from) {
        if (n < 1 || n > journalCount_ || (from != 0 && n >= from)) return nullptr;
        return chain_.read(n);
    }

    // The customer's events of the period gather in events_, newest first as the chain leads back
    // through them; the customer's lines then come out oldest first under the opening line.
    void listCustomer() {
        events_.clear();
        const core::KeyRecord key = engine_.journalKeyRecord;
        Currency balance = key.amount;
        OpeningState state = OpeningState::nothing;
        int32_t pointer = std::abs(key.lastEventRecord);
        int32_t from = 0;
        // The events after the period lead back to the balance at its close.
        while (pointer > lastRecord_) {
            const auto record = chainRecord(pointer, from);
            if (!record) {
                pointer = 0;
                break;
            }
            if (record->accountEventKind != 0) balance = record->amount1;
            from = pointer;
            pointer = std::abs(record->link);
        }
        if (pointer > 0 && pointer < firstRecord_) {
            state = OpeningState::unmoved;
        } else if (balance != Currency{}) {
            state = OpeningState::moved;
        }
        while (pointer >= firstRecord_ && pointer > 0) {
            const auto record = chainRecord(pointer, from);
            if (!record) break;
            if (record->accountEventKind != 0) {
                state = OpeningState::moved;
                balance = record->amount1;
                events_.push_back(accountEvent(*record));
                eventsTotal_ += events_.back().amount;
                eventsOf(*record);
            } else if (record->recordType.view() != "B" && record->attribute == 0) {
                state = OpeningState::moved;
                events_.push_back({"KOKOOMALASKU   ", {}, 0, record->amount2, -balance});
                eventsOf(*record);
            }
            from = pointer;
            pointer = std::abs(record->link);
        }
        engine_.journalKeyRecord = key;
        std::string opening = formatPartyColumnsOf(till_, engine_.journalKeyRecord,
                                                   engine_.journalKeyInfo, &infoRecords_) +
                              std::string(21, ' ') + "ALKUSALDO      " +
                              core::formatAmount(-balance, kReceivablesFigureWidth);
        if (state == OpeningState::moved) {
            openingTotal_ -= balance;
        } else if (state == OpeningState::unmoved) {
            opening += core::formatAmount(-balance, kReceivablesFigureWidth);
            openingTotal_ -= balance;
            if (balance == Currency{}) state = OpeningState::none;
        } else {
            state = OpeningState::none;
        }
        if (state == OpeningState::none) return;
        putLine([&](std::string& line) { line += opening; });
        for (auto event = events_.rbegin(); event != events_.rend(); ++event)
            putLine([&](std::string& line) { appendReceivableEventLine(line, *event); });
        putLine([&](std::string& line) { line += run_.blankLine; });
        if (list_ == nullptr) return;
        for (int row = 0; row < list_->listCount(); ++row) writeReportLine(till_, list_->list(row));
        list_->clear();
    }

    // The voucher and date of the event just gathered.
    void eventsOf(const core::LogRecord& record) {
        ChainEvent& event = events_.back();
        event.voucher = record.voucherNumber.view().substr(0, 6);
        event.eventTime = record.eventTime;
    }

    // A line of the customer's: into the report text, or with a report window into its hidden
    // list, which the text takes whole once the customer's lines are there.
    template <class Compose>
    void putLine(Compose compose) {
        if (list_ == nullptr) {
            composeReportLine(till_, compose);
            return;
        }
        std::string line;
        compose(line);
        list_->addItem(std::move(line));
    }

    core::Till& till_;
    ReportEngineState& engine_;
    ReportRunState& run_;
    const platform::File& journal_;
    const int32_t journalCount_;
    const bool limited_;
    ui::ListBox* const list_;
    std::vector<ChainEvent> events_;
    ChainRecords chain_;
    core::RecordCache<customers::KeyInfoRecord> infoRecords_;
    int32_t firstRecord_ = 0;
    int32_t lastRecord_ = 0;
    Currency openingTotal_;
    Currency eventsTotal_;
};

}  // namespace

void runReceivables(core::Till& till) {
    Receivables(till).produce();
}

}  // namespace reports::engine
