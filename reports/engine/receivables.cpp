#include "reports/engine/receivables.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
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

// A customer's lines in the order they are written: the window's hidden list when there is one.
class CustomerLines {
  public:
    explicit CustomerLines(ui::ListBox* list) : list_(list) {
        if (list_ != nullptr) list_->clear();
    }

    void addOnTop(std::string line) {
        if (list_ != nullptr) {
            list_->addItem(std::move(line), 0);
        } else {
            lines_.push_front(std::move(line));
        }
    }
    void addAtEnd(std::string line) {
        if (list_ != nullptr) {
            list_->addItem(std::move(line));
        } else {
            lines_.push_back(std::move(line));
        }
    }
    void writeOut(core::Till& till) {
        if (list_ != nullptr) {
            for (int row = 0; row < list_->listCount(); ++row)
                writeReportLine(till, list_->list(row));
            list_->clear();
            return;
        }
        for (const std::string& line : lines_) writeReportLine(till, line);
        lines_.clear();
    }
    void clear() {
        if (list_ != nullptr) list_->clear();
        lines_.clear();
    }

  private:
    ui::ListBox* list_;
    std::deque<std::string> lines_;
};

struct EventFigures {
    std::string text;
    Currency amount;
    Currency balanceColumn;
};

// The text and figures of an account event: a delivery or return on the sales account (kind 1)
// moves the balance by amount4, any other kind by -amount2.
EventFigures accountEventFigures(const core::LogRecord& record) {
    EventFigures figures;
    const bool negative = record.amount4 < Currency{};
    if (record.accountEventKind == 1) {
        figures.text = negative ? "HYVITETTY      " : "TOIMITETTU     ";
        figures.amount = record.amount4;
    } else {
        figures.text = negative ? "OIKAISTU       " : "LYHENNYS       ";
        if (record.attribute == 14) figures.text = "VIITEMAKSU     ";
        figures.amount = -record.amount2;
    }
    if (record.attribute == 2 || record.attribute == -2) figures.text = "LASKUTETTU     ";
    figures.balanceColumn = figures.amount - record.amount1;
    return figures;
}

std::string receivableEventLine(const core::LogRecord& record, std::string_view text,
                                Currency amount, Currency balanceColumn) {
    std::string line;
    line.reserve(100);
    line.append(39, ' ');
    line += " M";
    const std::string_view voucher = record.voucherNumber.view().substr(0, 6);
    line += voucher;
    line.append(6 - voucher.size() + 3, ' ');
    line += core::formatDateShort(record.eventTime);
    line += "   ";
    line += text;
    core::appendAmount(line, amount, kReceivablesFigureWidth);
    core::appendAmount(line, balanceColumn, kReceivablesFigureWidth);
    return line;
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

    // Record n (1 to the last); nullopt when the journal holds no complete record n.
    std::optional<core::LogRecord> read(int32_t n) {
        if (n < 1 || n > last_) return std::nullopt;
        const int32_t stretch = (n - 1) / kStretchRecords;
        const auto [found, added] = slotOf_.try_emplace(stretch, next_);
        const int32_t slot = found->second;
        if (added) load(stretch, slot);
        const int32_t at = n - 1 - stretch * kStretchRecords;
        if (at >= wholeIn_[static_cast<std::size_t>(slot)]) return std::nullopt;
        return platform::decodeRecord<core::LogRecord>(std::span<const char>(
            bytes_.data() +
                static_cast<std::size_t>(slot * kStretchRecords + at) * core::LogRecord::kSize,
            core::LogRecord::kSize));
    }

  private:
    static constexpr int32_t kStretchRecords = 128;
    static constexpr int32_t kKeptStretches = 256;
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
          lines_(engine_.runView != nullptr ? engine_.runView->customerLineList() : nullptr),
          chain_(journal_, journalCount_),
          infoRecords_(till.files.at(core::kKeyInfoSlot)) {}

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
            if (!advanceProgress(till_)) {
                lines_.clear();
                return;
            }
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
    std::optional<core::LogRecord> chainRecord(int32_t n, int32_t from) {
        if (n < 1 || n > journalCount_ || (from != 0 && n >= from)) return std::nullopt;
        return chain_.read(n);
    }

    void listCustomer() {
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
                const EventFigures figures = accountEventFigures(*record);
                lines_.addOnTop(receivableEventLine(*record, figures.text, figures.amount,
                                                    figures.balanceColumn));
                eventsTotal_ += figures.amount;
            } else if (record->recordType.view() != "B" && record->attribute == 0) {
                state = OpeningState::moved;
                lines_.addOnTop(
                    receivableEventLine(*record, "KOKOOMALASKU   ", record->amount2, -balance));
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
        if (state != OpeningState::none) {
            lines_.addOnTop(std::move(opening));
            lines_.addAtEnd(run_.blankLine);
            lines_.writeOut(till_);
        }
        lines_.clear();
    }

    core::Till& till_;
    ReportEngineState& engine_;
    ReportRunState& run_;
    const platform::File& journal_;
    const int32_t journalCount_;
    const bool limited_;
    CustomerLines lines_;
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
