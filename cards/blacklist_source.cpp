/*
 * Reads the bank's collected blacklist lines and turns each block into a new version of that
 * block's increment. The first column of a line selects its handling: a header opens a block file,
 * prefix and length lines set up how the following numbers are completed, number lines add
 * records, and a trailer checks the count and merges the block. Line order therefore matters, as
 * each line relies on state left by earlier ones. The first refusal stops the reading. Nothing is
 * committed here; versions of blocks already merged stay registered in the increments object.
 */
#include "cards/blacklist_source.h"

#include <optional>
#include <span>
#include <vector>

#include "cards/blacklist_files.h"
#include "cards/blacklist_increments.h"
#include "cards/blacklist_merges.h"
#include "core/till.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"

namespace cards {

namespace {

constexpr std::size_t kSourceChunk = 1 << 16;

// The lines of a text file front to back, each without its CR LF (or LF).
class SourceLineReader {
  public:
    // A missing file leaves file_ empty and so reads as having no lines.
    explicit SourceLineReader(const std::string& path) {
        const std::string actual = platform::resolvePath(path);
        if (platform::fileExists(actual)) file_.emplace(platform::File::openSharedRead(actual));
    }

    // Refills until a line feed is found, so a line may span several chunks. A last line without
    // one is still returned, and an empty line counts as a line.
    bool next(std::string& line) {
        for (;;) {
            const std::size_t end = pending_.find('\n', at_);
            if (end != std::string::npos) {
                line.assign(pending_, at_, end - at_);
                at_ = end + 1;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return true;
            }
            if (!fill()) {
                if (at_ >= pending_.size()) return false;
                line.assign(pending_, at_);
                at_ = pending_.size();
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return true;
            }
        }
    }

  private:
    bool fill() {
        if (!file_) return false;
        // Dropping the consumed part first keeps only the unfinished line in memory beside the new
        // chunk.
        pending_.erase(0, at_);
        at_ = 0;
        const std::size_t kept = pending_.size();
        pending_.resize(kept + kSourceChunk);
        const std::size_t got =
            file_->readAt(offset_, std::span<char>(pending_.data() + kept, kSourceChunk));
        // Cuts off the part of the chunk the read did not fill, which would otherwise be taken for
        // text.
        pending_.resize(kept + got);
        offset_ += static_cast<int64_t>(got);
        return got > 0;
    }

    std::optional<platform::File> file_;
    int64_t offset_ = 0;
    std::string pending_;
    std::size_t at_ = 0;
};

// Columns counted from 1; a short line reads as padded with blanks.
std::string sourceColumns(const std::string& line, std::size_t from, std::size_t count) {
    // The test keeps substr from throwing when the line ends before the first column asked for.
    // Columns 4 to 6 of a five-character line give two characters and one blank.
    std::string text = from - 1 < line.size() ? line.substr(from - 1, count) : std::string();
    text.resize(count, ' ');
    return text;
}

char sourceColumn(const std::string& line, std::size_t column) {
    return column - 1 < line.size() ? line[column - 1] : ' ';
}

// An empty code passes, so the caller has to test for that itself.
bool isBlockCode(const std::string& code) {
    for (const char c : code) {
        const bool letterOrDigit =
            platform::isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letterOrDigit) return false;
    }
    return true;
}

// One reading of the collected lines.
class BlacklistSourceRun {
  public:
    BlacklistSourceRun(core::Till& till, BlacklistIncrements& increments, int storedSequence,
                       const BlacklistCalendar& calendar)
        : till_(till),
          increments_(increments),
          stored_(storedSequence),
          calendar_(calendar),
          blockPath_(till.dataFolder + "DALMO.tm8"),
          mergedPath_(till.dataFolder + "DALMO.tm7") {}

    // Takes one line; a refusal ends the reading.
    BlacklistRefusal take(const std::string& line) {
        // '0' heads a full list and '1' a list of changes. Types not named here are skipped, even
        // outside a block.
        switch (sourceColumn(line, 1)) {
            case '0':
            case '1':
                return header(line);
            case '2':
                if (const auto refusal = inBlock(); refusal != BlacklistRefusal::none) {
                    return refusal;
                }
                highPart_ = sourceColumns(line, 2, 3);
                return BlacklistRefusal::none;
            case '3':
                if (const auto refusal = inBlock(); refusal != BlacklistRefusal::none) {
                    return refusal;
                }
                lengthLine(line);
                return BlacklistRefusal::none;
            case '4':
                if (const auto refusal = inBlock(); refusal != BlacklistRefusal::none) {
                    return refusal;
                }
                numberLine(line);
                return BlacklistRefusal::none;
            case '9':
                return trailer(line);
            default:
                return BlacklistRefusal::none;
        }
    }

    // At the end of the lines: a block without its trailer was cut short.
    BlacklistRefusal finish() {
        return block_ ? BlacklistRefusal::wrongCount : BlacklistRefusal::none;
    }

    // Drops an open block without close(), so its gathered records are not written out and the
    // block is never merged.
    void stop() { block_.reset(); }

    bool headerRead() const { return headerRead_; }
    int sequence() const { return sequence_; }
    int64_t mergedRecords() const { return merged_; }

  private:
    BlacklistRefusal header(const std::string& line) {
        // A block left without its trailer lost its end.
        if (block_) return BlacklistRefusal::wrongCount;
        // Only the first header supplies the sequence; the headers of later blocks are judged by
        // that same number.
        if (!headerRead_) {
            headerRead_ = true;
            sequence_ = static_cast<int>(platform::leadingNumber(sourceColumns(line, 4, 3)));
        }
        if (!blacklistSequenceCurrent(sequence_, calendar_)) return BlacklistRefusal::outOfDate;
        code_ = platform::trimRight(sourceColumns(line, 7, 2));
        // The code names a file: nothing but letters and digits may go into its name.
        if (code_.empty() || !isBlockCode(code_)) return BlacklistRefusal::wrongCount;
        fullList_ = sourceColumn(line, 1) == '0';
        missing_ = false;
        if (!fullList_) {
            // Only noted here. inBlock() refuses at the first prefix, length or number line, so a
            // block of changes that holds none of these passes without an increment.
            if (!increments_.exists(code_)) missing_ = true;
            // A full list replaces what was there and may skip numbers; changes must follow
            // directly on the stored sequence.
            if (!blacklistSequenceFollows(sequence_, stored_, calendar_)) {
                return BlacklistRefusal::outOfSequence;
            }
        }
        // Both work files are reused by every block, so the journal needs to hear of them only
        // once, before the first is created.
        if (!journalled_) {
            till_.rollbackJournal.beforeCreate(platform::resolvePath(blockPath_));
            till_.rollbackJournal.beforeCreate(platform::resolvePath(mergedPath_));
            journalled_ = true;
        }
        block_.emplace(blockPath_);
        lines_ = 0;
        return BlacklistRefusal::none;
    }

    BlacklistRefusal inBlock() const {
        // Lines before the first header belong to no block.
        if (!block_) return BlacklistRefusal::wrongCount;
        if (missing_) return BlacklistRefusal::missingIncrement;
        return BlacklistRefusal::none;
    }

    // Column 10 gives the form of the numbers that follow. '1' means 19 digits: three from the '2'
    // line, eight from here and eight from the number line. '0' means 16, without the first three.
    // Other values leave the earlier setting in force.
    void lengthLine(const std::string& line) {
        switch (sourceColumn(line, 10)) {
            case '1':
                expectedLength_ = 19;
                prefix_ = highPart_ + sourceColumns(line, 2, 8);
                break;
            case '0':
                expectedLength_ = 16;
                prefix_ = sourceColumns(line, 2, 8);
                break;
            default:
                break;
        }
    }

    // Column 2 holds the status, columns 3 to 10 the last eight digits and column 11 the kind of
    // line. Lines that return early are not counted in lines_, which the trailer's count is
    // compared with.
    void numberLine(const std::string& line) {
        const char status = sourceColumn(line, 2);
        switch (sourceColumn(line, 11)) {
            case '0': {
                std::string number = platform::trimRight(prefix_ + sourceColumns(line, 3, 8));
                // Nothing but zeros names no card (and would never come left-justified).
                if (number.find_first_not_of('0') == std::string::npos) return;
                // Leading zeros move to the end, which keeps the length: "0000123456789012"
                // becomes "1234567890120000".
                const std::size_t zeros = number.find_first_not_of('0');
                number = number.substr(zeros) + std::string(zeros, '0');
                // A number shorter than expected stands for all cards beginning with it. With 16
                // expected, "123456789012" gives a record filled with zeros and marked '1', then
                // one filled with nines and marked '0', which ends the range.
                if (number.size() < expectedLength_) {
                    last_ = BlacklistEntry::of(number, '0', status, '1');
                    block_->write(last_);
                    block_->write(BlacklistEntry::of(number, '9', status, '0'));
                } else {
                    last_ = BlacklistEntry::of(number, '0', status, '0');
                    block_->write(last_);
                }
                wroteNumber_ = true;
                break;
            }
            case '1':
                // A range begins at the number written last; before any it has no beginning.
                if (!wroteNumber_) return;
                // The number stays and only the statuses change, so the same number is written
                // again, now as the beginning of a range.
                last_.exactStatus = status;
                last_.rangeStatus = '1';
                block_->write(last_);
                break;
            default:
                return;
        }
        ++lines_;
    }

    BlacklistRefusal trailer(const std::string& line) {
        if (!block_) return BlacklistRefusal::wrongCount;
        missing_ = false;
        // Columns 2 to 6 hold the count; a difference refuses the block before any increment is
        // touched.
        if (platform::leadingNumber(sourceColumns(line, 2, 5)) != lines_) {
            return BlacklistRefusal::wrongCount;
        }
        // Has to come before current() below, or the old increment would be merged into the list
        // that replaces it. A full list without numbers thus leaves the block with no increment.
        if (fullList_ && increments_.exists(code_)) increments_.drop(code_);
        // The block file must be complete and released before the merge reads it.
        block_->close();
        block_.reset();
        if (lines_ > 0) {
            // Asked before renewed(), after which current() would name the new version, not yet
            // written on a code's first merge.
            const std::string previous = increments_.current(code_);
            const std::string version = increments_.renewed(till_, code_);
            // Goes to a file of its own because a second block with the same code has the version
            // itself as its input.
            merged_ += mergeBlockIntoIncrement(blockPath_, previous, mergedPath_);
            platform::renameFile(platform::resolvePath(mergedPath_), version);
        }
        lines_ = 0;
        return BlacklistRefusal::none;
    }

    core::Till& till_;
    BlacklistIncrements& increments_;
    // Stays the same for the whole reading, so each block of changes is checked against the same
    // stored number.
    const int stored_;
    const BlacklistCalendar calendar_;
    const std::string blockPath_;
    const std::string mergedPath_;
    bool journalled_ = false;

    bool headerRead_ = false;
    int sequence_ = 0;
    std::string code_;
    bool fullList_ = false;
    // The open block brings changes, but there is no increment to apply them to.
    bool missing_ = false;
    std::optional<BlacklistWriter> block_;
    long lines_ = 0;
    std::string highPart_ = "   ";
    std::string prefix_;
    // Until a length line sets it, zero makes no number count as short.
    std::size_t expectedLength_ = 0;
    // The record last built from a number line, kept because a range line names no number of its
    // own.
    BlacklistEntry last_ = BlacklistEntry::of("", '0', '0', '0');
    bool wroteNumber_ = false;
    int64_t merged_ = 0;
};

}  // namespace

BlacklistCalendar blacklistCalendar(double today) {
    const int year = platform::civilDate(today).year;
    const double newYear = platform::dayNumber(year, 1, 1);
    BlacklistCalendar calendar;
    // The added 1 makes 1 January day 1, the same numbering the sequences are compared in.
    calendar.dayOfYear = platform::wholeDay(today) - static_cast<int>(newYear) + 1;
    // The distance between two New Year's days, hence 366 after a leap year.
    calendar.daysInPreviousYear = static_cast<int>(newYear - platform::dayNumber(year - 1, 1, 1));
    return calendar;
}

// Takes the sequence as a day of the year, at most 14 days old. On day 100, 86 passes and 85 does
// not. A number above today's belongs to the previous year: on day 5 after a year of 365 days, 360
// is 10 days old and passes, while 355 is 15 days old and fails.
bool blacklistSequenceCurrent(int sequence, const BlacklistCalendar& calendar) {
    constexpr int kLongestAge = 14;
    if (sequence < 1) return false;
    if (sequence <= calendar.dayOfYear) return calendar.dayOfYear - sequence <= kLongestAge;
    if (sequence > calendar.daysInPreviousYear) return false;
    return calendar.dayOfYear + calendar.daysInPreviousYear - sequence <= kLongestAge;
}

// Besides the next number, 1 follows the last day of the previous year, such as 365 when that year
// had 365 days.
bool blacklistSequenceFollows(int sequence, int stored, const BlacklistCalendar& calendar) {
    if (sequence == stored + 1) return true;
    return sequence == 1 && stored == calendar.daysInPreviousYear;
}

BlacklistReading readBlacklistLines(core::Till& till, const std::string& collected,
                                    BlacklistIncrements& increments, int storedSequence,
                                    const BlacklistCalendar& calendar,
                                    const std::function<void(int64_t)>& lineRead) {
    BlacklistSourceRun run(till, increments, storedSequence, calendar);
    SourceLineReader lines(collected);
    BlacklistReading reading;
    std::string line;
    int64_t count = 0;
    while (lines.next(line)) {
        reading.refusal = run.take(line);
        // Reported for a refused line as well, so the count includes the line that ended the
        // reading.
        lineRead(++count);
        if (reading.refusal != BlacklistRefusal::none) break;
    }
    // Must precede stop(), since finish() recognises a block cut short by its still being open.
    if (reading.refusal == BlacklistRefusal::none) reading.refusal = run.finish();
    run.stop();
    reading.headerRead = run.headerRead();
    reading.sequence = run.sequence();
    reading.mergedRecords = run.mergedRecords();
    return reading;
}

}  // namespace cards
