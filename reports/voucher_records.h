#pragma once
// A sale voucher's records judged against one another at the day close. The sale writes a voucher
// whole inside one bracket: its lines (a line's text "T" just before its "M" or "m", free texts
// "Q") and then its closing record "A", every one with the voucher's number, store, till, seller
// and customer, and the closing record with the lines' values added. A field written over
// in one of them stands against the others: the record that stands alone is the damaged one, and
// only its money is set apart.

#include <cstdint>
#include <vector>

#include "core/log_record.h"

namespace reports {

enum class RecordFate {
    counted,      // sound: counted and selected
    unreadable,   // named: a field outside its domain, or one its voucher's records deny
    leftOut,      // named: amounts beyond what the writers can store
    withItsLine,  // a text whose line is named: it goes with the line, unnamed
};

struct VoucherRecord {
    int32_t number = 0;
    core::LogRecord record;
    RecordFate fate = RecordFate::counted;
};

// Whether a record of this letter is written among a voucher's lines: a line, its text, a free
// text.
bool isVoucherLineLetter(char type);

// `records` are consecutive journal records of one voucher as far as their letters tell (its
// lines and texts, the closing record "A" last when it was read), each with the fate its own fields
// gave it. Names the records that disagree with the rest of their voucher: a shared field that
// the others do not hold (where two records stand one against one, both), a line number out of
// its place, and a closing total that is not its lines' values added, where the record one changed
// field explains is named (the closing record when no line's quantity or price does, every record
// it can be when it can be more than one). Then ties each text to the line after it: a text goes
// with a named line, and one that is not its line's is named.
void judgeVoucher(std::vector<VoucherRecord>& records);

}  // namespace reports
