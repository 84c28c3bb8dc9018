#pragma once
// The lines of the bank's blacklist files, collected into DALMO.vro of the work folder, read
// block by block into the increments.
//
// Each block is a header ("0" a block of a full list, "1" of an increment, columns 4-6 the
// sequence number, the day of the year of the list, and 7-8 the block code nn), its card lines
// and a trailer ("9", columns 2-6 the number of card lines). A "2" line gives the first three
// digits of the 19-digit numbers that follow, a "3" line the number length (column 10: "1" 19,
// "0" 16) and the prefix; a "4" line a card number (its status in column 2, its last eight digits
// in 3-10 and in 11 "0" a number, a series of numbers when the digits run short, or "1" a range
// beginning at the number before). Each block is read into DALMO.tm8 and merged into its
// increment when its trailer has counted its lines right.

#include <cstdint>
#include <functional>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace cards {

class BlacklistIncrements;

// The outcome of a reading: the run's sequence number (0 when no header was read), or a refusal.
enum class BlacklistRefusal : int16_t {
    none = 0,
    missingIncrement = -1,  // an increment for a block without one
    outOfSequence = -2,     // an increment that does not follow the stored sequence
    outOfDate = -3,         // a sequence number older than 14 days or in the future
    wrongCount = -4,        // a trailer's count that differs, or lines outside any block
};

// Where today lies in the year: its day of the year counted from 1, and the length of the year
// before it, by which a list of late December is dated in early January.
struct BlacklistCalendar {
    int dayOfYear = 1;
    int daysInPreviousYear = 365;
};
BlacklistCalendar blacklistCalendar(double today);

// Whether a list of this sequence number is at most 14 days old: a number above today's day of
// the year is a day of the year before.
bool blacklistSequenceCurrent(int sequence, const BlacklistCalendar& calendar);
// Whether an increment of this sequence number follows the stored one: the next day, or the
// first of the year after the last day of the year before.
bool blacklistSequenceFollows(int sequence, int stored, const BlacklistCalendar& calendar);

struct BlacklistReading {
    BlacklistRefusal refusal = BlacklistRefusal::none;
    bool headerRead = false;
    int sequence = 0;
    // Records written into the increments, for the progress of the full merge.
    int64_t mergedRecords = 0;
};

// Reads the collected lines into the increments; `lineRead` is told the count of lines read after
// each. Inside the import's bracket: its work files are noted in the journal. Throws
// platform::FileError.
BlacklistReading readBlacklistLines(core::Till& till, const std::string& collected,
                                    BlacklistIncrements& increments, int storedSequence,
                                    const BlacklistCalendar& calendar,
                                    const std::function<void(int64_t)>& lineRead);

}  // namespace cards
