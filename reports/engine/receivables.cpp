#include "reports/engine/receivables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/file_table.h"
#include "core/journal.h"
#include "core/key_record.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/record_link.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "platform/fixed_string.h"
#include "platform/record_codec.h"
#include "platform/text.h"
#include "reports/engine/party_columns.h"
#include "reports/engine/party_limits.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/report_text.h"
#include "ui/list_box.h"

namespace reports::engine {

namespace {

using namespace platform::literals;
using platform::Currency;

constexpr int16_t kReceivablesFigureWidth = 11;
constexpr auto kReceivablesFigureColumns = static_cast<std::size_t>(kReceivablesFigureWidth);

// What the customer's opening line shows: nothing (0), no movement (1), no record in the period
// but earlier ones (3), a balance or events in the period (4).
enum class OpeningState { none = 0, nothing = 1, unmoved = 3, moved = 4 };

// The fields of a journal record that the chain walks read, decoded alone: the walks pass over
// hundreds of thousands of records and need a third of each.
struct ChainRecord {
    platform::FixedString<1> recordType;
    platform::FixedString<6> voucherNumber;
    double eventTime = 0;
    Currency amount1;
    Currency amount2;
    Currency amount4;
    int16_t attribute = 0;
    int16_t accountEventKind = 0;
    int32_t link = 0;
};

// Where the walk's fields lie in a journal record's bytes, found once a run.
struct ChainFieldPlaces {
    template <auto Member>
    static std::size_t at() {
        return platform::storedPlace<Member>().offset;
    }
    const std::size_t recordType = at<&core::LogRecord::recordType>();
    const std::size_t voucherNumber = at<&core::LogRecord::voucherNumber>();
    const std::size_t eventTime = at<&core::LogRecord::eventTime>();
    const std::size_t amount1 = at<&core::LogRecord::amount1>();
    const std::size_t amount2 = at<&core::LogRecord::amount2>();
    const std::size_t amount4 = at<&core::LogRecord::amount4>();
    const std::size_t attribute = at<&core::LogRecord::attribute>();
    const std::size_t accountEventKind = at<&core::LogRecord::accountEventKind>();
    const std::size_t link = at<&core::LogRecord::link>();
};

// A little-endian number of the record as it is stored, the records' own byte order being this
// machine's.
template <class T>
T storedNumber(const char* record, std::size_t at) {
    T value;
    std::memcpy(&value, record + at, sizeof value);
    return value;
}

void decodeChainRecord(const char* bytes, const ChainFieldPlaces& places, ChainRecord& record) {
    std::memcpy(record.recordType.data(), bytes + places.recordType, record.recordType.size());
    std::memcpy(record.voucherNumber.data(), bytes + places.voucherNumber,
                record.voucherNumber.size());
    record.eventTime = storedNumber<double>(bytes, places.eventTime);
    record.amount1 = Currency::fromRaw(storedNumber<int64_t>(bytes, places.amount1));
    record.amount2 = Currency::fromRaw(storedNumber<int64_t>(bytes, places.amount2));
    record.amount4 = Currency::fromRaw(storedNumber<int64_t>(bytes, places.amount4));
    record.attribute = storedNumber<int16_t>(bytes, places.attribute);
    record.accountEventKind = storedNumber<int16_t>(bytes, places.accountEventKind);
    record.link = storedNumber<int32_t>(bytes, places.link);
}

// An account event of the period, as its line shows it.
struct ChainEvent {
    platform::FixedString<15> text;
    platform::FixedString<6> voucher;
    double eventTime = 0;
    Currency amount;
    Currency balanceColumn;
};

// The text and figures of an account event: a delivery or return on the sales account (kind 1)
// moves the balance by amount4, any other kind by -amount2.
ChainEvent accountEvent(const ChainRecord& record) {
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

// The short dates "dd.mm.yy" of the period's events, each day's made once: a year's thousands of
// events fall on a few hundred days. A time late in the day (from about 23:45), which rounding to
// the second may carry into the next day, and a day outside the days kept are made each time.
class PeriodDayTexts {
  public:
    PeriodDayTexts(int32_t firstDay, int32_t lastDay)
        : first_(std::max(firstDay, 0)),
          texts_(static_cast<std::size_t>(
              std::clamp(int64_t{lastDay} - first_ + 1, int64_t{0}, int64_t{kDaysKept}))) {}

    // Lays the date's text at `out`, 8 characters or none for a date without a calendar form;
    // the end of what it laid.
    char* lay(char* out, double date) {
        const double day = std::floor(date);
        if (!(date >= first_) || date - day >= kLateInTheDay ||
            day >= static_cast<double>(first_) + static_cast<double>(texts_.size())) {
            std::string text;
            core::appendDateShort(text, date);
            return std::copy(text.begin(), text.end(), out);
        }
        DayText& kept = texts_[static_cast<std::size_t>(day) - static_cast<std::size_t>(first_)];
        if (!kept.made) {
            std::string text;
            core::appendDateShort(text, day);
            kept.shown = text.size() == kept.text.size();
            if (kept.shown) std::copy_n(text.begin(), kept.text.size(), kept.text.begin());
            kept.made = true;
        }
        return kept.shown ? std::copy_n(kept.text.begin(), kept.text.size(), out) : out;
    }

  private:
    static constexpr int32_t kDaysKept = 4000;
    static constexpr double kLateInTheDay = 0.99;

    struct DayText {
        bool made = false;
        bool shown = false;  // false for a day without a calendar form, which shows no date
        std::array<char, 8> text{};
    };

    const int32_t first_;
    std::vector<DayText> texts_;
};

// Columns 1-40 blank, the voucher's mark in 41.
constexpr std::string_view kReceivableEventLead = "                                        M";

// The line is laid down in place, the few thousand customers' many events making the bulk of
// the report.
void appendReceivableEventLine(std::string& line, const ChainEvent& event, PeriodDayTexts& days) {
    char text[kReportLineWidth];
    char* at = std::copy(kReceivableEventLead.begin(), kReceivableEventLead.end(), text);
    at = std::copy_n(event.voucher.data(), event.voucher.size(), at);
    at = std::fill_n(at, 3, ' ');
    at = days.lay(at, event.eventTime);
    at = std::fill_n(at, 3, ' ');
    at = std::copy_n(event.text.data(), event.text.size(), at);
    core::layAmount(at, event.amount, kReceivablesFigureColumns);
    at += kReceivablesFigureColumns;
    core::layAmount(at, event.balanceColumn, kReceivablesFigureColumns);
    at += kReceivablesFigureColumns;
    line.append(text, static_cast<std::size_t>(at - text));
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
          bytes_(std::make_unique_for_overwrite<char[]>(kKeptBytes)),
          stretchIn_(kKeptStretches, kNoStretch),
          wholeIn_(kKeptStretches, 0),
          slotOf_(static_cast<std::size_t>(std::max(last, 0) / kStretchRecords + 1), kNoStretch) {}

    // Record n (1 to the last), valid until the next read; null when the journal holds no
    // complete record n.
    const ChainRecord* read(int32_t n) {
        if (n < 1 || n > last_) return nullptr;
        const int32_t stretch = (n - 1) / kStretchRecords;
        int32_t& slot = slotOf_[static_cast<std::size_t>(stretch)];
        if (slot == kNoStretch) slot = load(stretch);
        const int32_t at = n - 1 - stretch * kStretchRecords;
        if (at >= wholeIn_[static_cast<std::size_t>(slot)]) return nullptr;
        decodeChainRecord(bytes_.get() + static_cast<std::size_t>(slot * kStretchRecords + at) *
                                             core::LogRecord::kSize,
                          places_, record_);
        return &record_;
    }

  private:
    // A read costs the system about as much as copying tens of kilobytes: stretches of some fifty
    // kilobytes, 6.8 MB kept in all.
    static constexpr int32_t kStretchRecords = 512;
    static constexpr int32_t kKeptStretches = 128;
    static constexpr int32_t kNoStretch = -1;
    static constexpr std::size_t kKeptBytes =
        static_cast<std::size_t>(kKeptStretches * kStretchRecords) * core::LogRecord::kSize;

    // Reads `stretch` into the slot kept longest, which gives up the stretch it held; the slot.
    int32_t load(int32_t stretch) {
        const int32_t slot = next_;
        const auto s = static_cast<std::size_t>(slot);
        if (stretchIn_[s] != kNoStretch)
            slotOf_[static_cast<std::size_t>(stretchIn_[s])] = kNoStretch;
        stretchIn_[s] = stretch;
        wholeIn_[s] = 0;
        next_ = (next_ + 1) % kKeptStretches;
        const int32_t first = stretch * kStretchRecords + 1;
        const auto count = static_cast<std::size_t>(std::min(kStretchRecords, last_ - first + 1));
        const std::size_t got = journal_.readAt(
            static_cast<int64_t>(first - 1) * static_cast<int64_t>(core::LogRecord::kSize),
            std::span(bytes_.get(), kKeptBytes)
                .subspan(s * kStretchRecords * core::LogRecord::kSize,
                         count * core::LogRecord::kSize));
        wholeIn_[s] = static_cast<int32_t>(got / core::LogRecord::kSize);
        return slot;
    }

    const platform::File& journal_;
    const int32_t last_;
    // Not cleared beforehand: only what a read filled is decoded.
    std::unique_ptr<char[]> bytes_;
    // The stretch each slot holds, and how many of its records were read whole.
    std::vector<int32_t> stretchIn_;
    std::vector<int32_t> wholeIn_;
    // The slot each stretch of the journal is kept in, kNoStretch when none.
    std::vector<int32_t> slotOf_;
    int32_t next_ = 0;
    const ChainFieldPlaces places_;
    ChainRecord record_;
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
          days_(run_.periodFirstDay, run_.periodLastDay),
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
    const ChainRecord* chainRecord(int32_t n, int32_t from) {
        if (n < 1 || n > journalCount_ || (from != 0 && n >= from)) return nullptr;
        return chain_.read(n);
    }

    // The customer's events of the period gather in events_, newest first as the chain leads back
    // through them; the customer's lines then come out oldest first under the opening line.
    // Where the walk along the customer's journal chain stands: the balance found so far, what
    // the opening line shows, the record reached and the one it was reached from.
    struct ChainWalk {
        Currency balance;
        OpeningState state = OpeningState::nothing;
        int32_t pointer = 0;
        int32_t from = 0;
    };

    void listCustomer() {
        events_.clear();
        const core::KeyRecord key = engine_.journalKeyRecord;
        ChainWalk walk = walkToPeriodClose(key);
        collectPeriodEvents(walk);
        engine_.journalKeyRecord = key;
        writeCustomer(walk);
    }

    // The events after the period lead back to the balance at its close.
    ChainWalk walkToPeriodClose(const core::KeyRecord& key) {
        ChainWalk walk{key.amount, OpeningState::nothing, core::linkedRecord(key.lastEventRecord),
                       0};
        while (walk.pointer > lastRecord_) {
            const auto record = chainRecord(walk.pointer, walk.from);
            if (!record) {
                walk.pointer = 0;
                break;
            }
            if (record->accountEventKind != 0) walk.balance = record->amount1;
            walk.from = walk.pointer;
            walk.pointer = core::linkedRecord(record->link);
        }
        if (walk.pointer > 0 && walk.pointer < firstRecord_) {
            walk.state = OpeningState::unmoved;
        } else if (walk.balance != Currency{}) {
            walk.state = OpeningState::moved;
        }
        return walk;
    }

    // The period's account events and collective invoices, newest first, and the balance at its
    // beginning.
    void collectPeriodEvents(ChainWalk& walk) {
        while (walk.pointer >= firstRecord_ && walk.pointer > 0) {
            const auto record = chainRecord(walk.pointer, walk.from);
            if (!record) break;
            if (record->accountEventKind != 0) {
                walk.state = OpeningState::moved;
                walk.balance = record->amount1;
                events_.push_back(accountEvent(*record));
                eventsTotal_ += events_.back().amount;
                eventsOf(*record);
            } else if (record->recordType.view() != "B" && record->attribute == 0) {
                walk.state = OpeningState::moved;
                events_.push_back({platform::FixedString<15>("KOKOOMALASKU   "),
                                   {},
                                   0,
                                   record->amount2,
                                   -walk.balance});
                eventsOf(*record);
            }
            walk.from = walk.pointer;
            walk.pointer = core::linkedRecord(record->link);
        }
    }

    // The opening line and the events, oldest first; nothing for a customer without either.
    void writeCustomer(const ChainWalk& walk) {
        const Currency balance = walk.balance;
        OpeningState state = walk.state;
        std::string opening = formatPartyColumnsOf(till_, engine_.journalKeyRecord,
                                                   engine_.journalKeyInfo, &infoRecords_);
        opening.append(21, ' ');
        opening += "ALKUSALDO      ";
        core::appendAmount(opening, -balance, kReceivablesFigureWidth);
        if (state == OpeningState::moved) {
            openingTotal_ -= balance;
        } else if (state == OpeningState::unmoved) {
            core::appendAmount(opening, -balance, kReceivablesFigureWidth);
            openingTotal_ -= balance;
            if (balance == Currency{}) state = OpeningState::none;
        } else {
            state = OpeningState::none;
        }
        if (state == OpeningState::none) return;
        putLine([&](std::string& line) { line += opening; });
        for (auto event = events_.rbegin(); event != events_.rend(); ++event)
            putLine([&](std::string& line) { appendReceivableEventLine(line, *event, days_); });
        putLine([&](std::string& line) { line += run_.blankLine; });
        if (list_ == nullptr) return;
        for (int row = 0; row < list_->listCount(); ++row) writeReportLine(till_, list_->list(row));
        list_->clear();
    }

    void eventsOf(const ChainRecord& record) {
        ChainEvent& event = events_.back();
        event.voucher = record.voucherNumber;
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
    PeriodDayTexts days_;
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
