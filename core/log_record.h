#pragma once
// The 104-byte records of the journal DALMO.004. Every event of every till is one record,
// appended and never changed; the record type letter tells which fields the writer used.

#include <cstdint>
#include <string>

#include "platform/currency.h"
#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace core {

// Whether a journal time is a day of the calendar, 30.12.1899 to 31.12.9999.
constexpr bool isCalendarTime(double time) {
    constexpr double kLastDay = 2958465;  // 31.12.9999
    return time >= 0 && time <= kLastDay + 1;
}

// Whether a record's time can be true at `now`: a day of the calendar, ahead of the clock by a
// day at most (another till's clock may run somewhat ahead). A later time is bytes written over
// the record, never a time to carry forward or to search by.
constexpr bool isPossibleTime(double time, double now) {
    return isCalendarTime(time) && time <= now + 1;
}

// The record type letters of the journal.
enum class LogRecordType : char {
    DataSetCreated = '0',  // record 1, written with the first person
    PersonCreated = '1',
    PersonChanged = '2',
    SystemOpened = '3',  // login; "3" to "7" are the session events of the user log
    TillTakenOver = '4',
    TillHandedOver = '5',
    SystemClosed = '6',
    SwitchedOff = '7',  // the session ended without a log-out
    PurgeMark = '8',
    CurrencyChangeMark = '9',
    VoucherClose = 'A',  // closing record of a sale voucher, an account event
    KeyEvent = 'B',      // key created (line "000") or its details changed ("001")
    GoodsIn = 'H',
    GoodsInOutsideStock = 'h',
    InventoryLine = 'I',
    SaleLine = 'M',
    SaleLineOutsideStock = 'm',
    MoneyMovement = 'N',
    ItemCreated = 'P',
    ItemChanged = 'V',
    SaleLineText = 'T',  // LogTextRecord
    FreeText = 'Q',      // LogTextRecord
};

struct LogRecord {
    platform::FixedString<1> recordType;
    platform::FixedString<6> voucherNumber;  // "B" records: the first six characters of the key
    platform::FixedString<3> lineNumber;
    double eventTime = 0;  // never earlier than the previous record's
    platform::FixedString<2> storeId;
    platform::FixedString<2> tillId;
    platform::FixedString<3> userCode;
    int32_t keyRecordNumber = 0;  // DALMO.005 number of the party or key, 0 = none
    platform::FixedString<13> itemCode;
    platform::Currency amount1;
    platform::Currency amount2;
    platform::Currency amount3;
    platform::Currency amount4;
    platform::Currency amount5;
    int16_t attribute = 0;
    // Previous record of the item's chain, or of the till's session events; the account event
    // number in "A" and "N" records.
    int32_t productChainLink = 0;
    platform::FixedString<6> documentText;
    int16_t accountEventKind = 0;
    int32_t link = 0;   // previous record of the customer's chain
    int32_t extra = 0;  // previous record of the supplier's chain

    LogRecordType type() const { return static_cast<LogRecordType>(recordType.view()[0]); }
    void setType(LogRecordType type) { recordType = std::string(1, static_cast<char>(type)); }
    // Money and goods: the kinds whose amounts the day totals take ("A", "N", "M", "m", "H", "h",
    // "I"); the text records' amount fields hold text.
    bool carriesAmounts() const { return carriesAmounts(recordType.view()[0]); }
    // The same by the type letter alone, for a pass that looks at a stored record's first byte
    // before it decodes the rest.
    static bool carriesAmounts(char type) {
        switch (type) {
            case 'A':
            case 'N':
            case 'M':
            case 'm':
            case 'H':
            case 'h':
            case 'I':
                return true;
            default:
                return false;
        }
    }

    // Whether the record reads as one the program writes: a type letter it knows (text records
    // also in small letters, and the "!" that the purge carries as it is) and a time of the
    // calendar. Bytes written over a record rarely pass.
    bool decodable() const {
        if (!isCalendarTime(eventTime)) return false;
        const char type = recordType.view()[0];
        if (type >= '0' && type <= '9') return true;
        switch (type) {
            case 'A':
            case 'B':
            case 'H':
            case 'h':
            case 'I':
            case 'M':
            case 'm':
            case 'N':
            case 'P':
            case 'V':
            case 'T':
            case 't':
            case 'Q':
            case 'q':
            case '!':
                return true;
            default:
                return false;
        }
    }

    static constexpr std::size_t kSize = 104;
    template <class V>
    constexpr void fields(V& v) {
        v(recordType), v(voucherNumber), v(lineNumber), v(eventTime), v(storeId), v(tillId),
            v(userCode), v(keyRecordNumber), v(itemCode), v(amount1), v(amount2), v(amount3),
            v(amount4), v(amount5), v(attribute), v(productChainLink), v(documentText),
            v(accountEventKind), v(link), v(extra);
    }
};
static_assert(platform::checkRecordSize<LogRecord>());

// Types "T" and "Q": the head of a LogRecord up to amount1, then a text line.
struct LogTextRecord {
    platform::FixedString<1> recordType;
    platform::FixedString<6> voucherNumber;
    platform::FixedString<3> lineNumber;
    double eventTime = 0;
    platform::FixedString<2> storeId;
    platform::FixedString<2> tillId;
    platform::FixedString<3> userCode;
    int32_t keyRecordNumber = 0;
    platform::FixedString<13> itemCode;
    platform::Currency amount1;
    platform::FixedString<54> lineText;

    LogRecordType type() const { return static_cast<LogRecordType>(recordType.view()[0]); }
    void setType(LogRecordType type) { recordType = std::string(1, static_cast<char>(type)); }

    static constexpr std::size_t kSize = 104;
    template <class V>
    constexpr void fields(V& v) {
        v(recordType), v(voucherNumber), v(lineNumber), v(eventTime), v(storeId), v(tillId),
            v(userCode), v(keyRecordNumber), v(itemCode), v(amount1), v(lineText);
    }
};
static_assert(platform::checkRecordSize<LogTextRecord>());

}  // namespace core
