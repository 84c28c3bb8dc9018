/*
 * Turns the selected journal entries into a printed log of one till's events and adds up how long
 * its shifts lasted. produce() goes through the selection once and hands the entries to take(),
 * which writes the line and sets the shift's start or adds its length; the closing lines follow
 * only after a pass that was not cancelled. A table of event kinds gives the text and the effect
 * on the shift. The shift start, the last user printed and the names already looked up live in an
 * EventLog object made for one run.
 */
#include "reports/engine/event_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/file_table.h"
#include "core/item_index.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/utf8_literal.h"
#include "reports/engine/journal_pass.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"
#include "users/person_record.h"

namespace reports::engine {

namespace {

using namespace platform::literals;

constexpr int64_t kSecondsPerDay = 86'400;
// The columns of the prefix that a line of the same user as the line before leaves blank.
constexpr std::size_t kUserColumns = 26;
constexpr int16_t kCountWordsWidth = 71;

// What a kind of event does to the shift beside its text.
enum class ShiftEffect { none, starts, ends, blankAfter };

struct EventKind {
    char kind;
    const char* text;  // UTF-8; for "1" and "2" the person code goes before or after it
    ShiftEffect effect;
};

// A kind that is not in this table is still printed, with user, date and time but no text, and
// leaves the shift times as they are.
constexpr EventKind kEventKinds[] = {
    {'0', "Ohjelmisto on asennettu. ", ShiftEffect::blankAfter},
    {'1', "", ShiftEffect::none},
    {'2', "", ShiftEffect::none},
    {'3', "Kassajärjestelmä on avattu."_utf8, ShiftEffect::starts},
    {'4', "Kassa on otettu vastaan.", ShiftEffect::starts},
    {'5', "Kassa annettu seuraavalle.", ShiftEffect::ends},
    {'6', "Kassajärjestelmä suljettu."_utf8, ShiftEffect::ends},
    {'7', "Lopetus sammuttamalla kone.", ShiftEffect::ends},
    {'8', "Vanhat tiedot on poistettu.", ShiftEffect::none},
    {'9', "Valuutanvaihdos on tehty.", ShiftEffect::none},
};

const EventKind* eventKindOf(char kind) {
    for (const EventKind& row : kEventKinds) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

std::string eventText(const core::LogRecord& record, const EventKind& kind) {
    const std::string_view item = record.itemCode.view();
    // The person concerned stands in the last three characters of the item code field, which must
    // hold at least three, or substr() throws.
    const std::string person(item.substr(item.size() - 3));
    if (kind.kind == '1') return "Käyttölupa "_w + person + " on annettu.";
    if (kind.kind == '2') return person + ":n tietoja on muutettu.";
    return platform::toWindows1252(kind.text);
}

// Whether a shift is still open after the till's last event of this kind.
bool leavesShiftOpen(char kind) {
    return kind < '5' || kind == '8';
}

class EventLog {
  public:
    explicit EventLog(core::Till& till)
        : till_(till),
          run_(till.reportEngine.run),
          storeId_(till.storeRecord.storeId.str()),
          tillId_(till.storeRecord.tillId.str()) {}

    void produce() {
        const int32_t count = selectedEntryCount(till_);
        if (count == 0) return;
        run_.progressExpected = count;
        if (!forEachSelectedLine(till_, [this] { take(till_.reportEngine.journalLogRecord); }))
            return;
        // lastOwnKind_ is empty when the selection held only other tills' events; no shift is then
        // added for this till, although take() has set a start.
        if (lastOwnKind_ && leavesShiftOpen(*lastOwnKind_)) {
            addShift(till_.transactionTime);
            // The 33 spaces put the date under the dates of the event lines: 3 for the user code,
            // 3 blank, 25 for the name and 2 blank.
            writeReportLine(till_, std::string(33, ' ') +
                                       core::formatDateShort(till_.transactionTime) + " " +
                                       core::formatTime(till_.transactionTime) +
                                       "    Työskentely jatkuu vielä.  "_w);
            writeReportLine(till_, run_.blankLine);
        }
        writeReportLine(till_, run_.ruleLine);
        writeReportLine(till_,
                        core::padRight("TAPAHTUMIA YHTEENSÄ "_w + std::to_string(count) + " KPL",
                                       kCountWordsWidth) +
                            "AIKA YHTEENSÄ :"_w +
                            core::alignRight(workingTimeText(workingSeconds()), 12));
        writeReportLine(till_, run_.doubleRuleLine);
    }

  private:
    void take(const core::LogRecord& record) {
        // Runs before the till check, so the first entry sets the day even when it is another
        // till's. With a first entry at day 100.25 the start is 100.0, and a closing at 100.75
        // with no opening before it adds 0.75 days, shown as 18:00:00.
        if (!shiftStart_) shiftStart_ = std::floor(record.eventTime);
        if (record.storeId.str() != storeId_ || record.tillId.str() != tillId_) return;
        const char kind = record.recordType.view()[0];
        lastOwnKind_ = kind;
        std::string line = prefix(record);
        const EventKind* const known = eventKindOf(kind);
        bool blankAfter = false;
        if (known != nullptr) {
            line += "    ";
            line += eventText(record, *known);
            if (known->effect == ShiftEffect::starts) shiftStart_ = record.eventTime;
            if (known->effect == ShiftEffect::ends) addShift(record.eventTime);
            blankAfter =
                known->effect == ShiftEffect::ends || known->effect == ShiftEffect::blankAfter;
        }
        writeReportLine(till_, line);
        if (blankAfter) {
            writeReportLine(till_, run_.blankLine);
            // After a blank line the user is printed in full again, even if the same person goes
            // on.
            previousUser_.reset();
        }
    }

    // User code, name, date and time; of a line of the same user as the line before only the
    // date and time (and what of a long name reaches past column 26).
    std::string prefix(const core::LogRecord& record) {
        const std::optional<std::string>& name = personName(record.userCode.str());
        const std::string user = name ? record.userCode.str() : std::string(3, ' ');
        std::string text = user + "   " + (name ? *name : std::string(25, ' ')) + "  " +
                           core::formatDateShort(record.eventTime) + " " +
                           core::formatTime(record.eventTime);
        // An unknown person is held as three blanks, so two unknown users in a row count as the
        // same; only blanks are overwritten then, as neither code nor name was printed.
        if (previousUser_ == user) {
            text.replace(0, kUserColumns, kUserColumns, ' ');
        } else {
            previousUser_ = user;
        }
        return text;
    }

    // The name of the person of the code, looked up once in the run; none when not a person.
    const std::optional<std::string>& personName(const std::string& code) {
        // An empty name goes in first, so a code that leads to no person is remembered too and not
        // searched again. References into a std::map survive later insertions, so the returned one
        // stays valid.
        const auto [at, added] = names_.try_emplace(code);
        if (!added) return at->second;
        core::IndexEntryRecord entry;
        const int32_t number = core::searchItemIndex(till_, users::personKeyOf(code), entry);
        if (number > 0) {
            const auto person =
                core::readRecord<users::PersonRecord>(till_.files.at(core::kItemSlot), number);
            if (person) at->second = person->personName.str();
        }
        return at->second;
    }

    // Whole seconds, so that a time of whole seconds never shows one less; never below 0.
    int64_t workingSeconds() const {
        return std::max<int64_t>(0, std::llround(workingDays_ * kSecondsPerDay));
    }

    // Without a start nothing is added. An end earlier than the start makes the sum smaller, as
    // workingSeconds() cuts only the final sum at 0.
    void addShift(double end) { workingDays_ += end - shiftStart_.value_or(end); }

    core::Till& till_;
    ReportRunState& run_;
    const std::string storeId_;
    const std::string tillId_;
    std::optional<double> shiftStart_;
    double workingDays_ = 0;
    std::optional<std::string> previousUser_;
    std::optional<char> lastOwnKind_;
    std::map<std::string, std::optional<std::string>> names_;
};

}  // namespace

std::string workingTimeText(int64_t seconds) {
    char text[32];
    // Hours are not wrapped at 24: 93784 seconds give 26 hours, 1563 % 60 = 3 minutes and 4
    // seconds, so 26:03:04.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void runEventLog(core::Till& till) {
    EventLog(till).produce();
}

}  // namespace reports::engine
