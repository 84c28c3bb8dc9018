/*
 * Judges whether a journal record fits the kind its type letter names, by the fields that kind
 * leaves empty. The tests nest: a log-out must first pass as a session event, which needs empty
 * money fields and marks that agree with each other. Nothing is changed or remembered between
 * calls.
 */
#include "core/log_record_shape.h"

#include <algorithm>

namespace core {

namespace {

// All blanks or all zero bytes; a mixture of the two fails, and an empty text passes.
bool blankOrZeroBytes(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\0'; }) &&
           (text.find(' ') == std::string_view::npos || text.find('\0') == std::string_view::npos);
}

// The day-closed marks a log-out may carry, and the unmarked fields of every session event.
bool markFieldsFit(const LogRecord& record, bool logOut) {
    if (record.attribute == 0 && record.keyRecordNumber == 0) return record.extra == 0;
    if (!logOut) return false;
    if (record.attribute == 1 && record.keyRecordNumber == 0) return record.extra >= 0;
    return record.attribute == 0 && record.keyRecordNumber == -1;
}

}  // namespace

// Does not look at attribute, keyRecordNumber, productChainLink or extra, so a caller must test
// those itself.
bool leavesMoneyFieldsEmpty(const LogRecord& record) {
    const platform::Currency zero;
    return record.amount1 == zero && record.amount2 == zero && record.amount3 == zero &&
           record.amount4 == zero && record.amount5 == zero && record.accountEventKind == 0 &&
           record.link == 0 && blankOrZeroBytes(record.documentText.view());
}

bool isSessionEventShape(const LogRecord& record) {
    const char type = record.recordType.view()[0];
    if (type < '3' || type > '7') return false;
    const bool logOut = type == static_cast<char>(LogRecordType::SystemClosed);
    const bool namesUser = logOut || type == static_cast<char>(LogRecordType::SwitchedOff);
    if (namesUser && record.lineNumber.view() != record.userCode.view()) return false;
    // Only the log-out needs a user: a "7" passes with both fields blank.
    if (logOut && record.userCode.isBlank()) return false;
    return record.productChainLink >= 0 && leavesMoneyFieldsEmpty(record) &&
           markFieldsFit(record, logOut);
}

bool isLogOutShape(const LogRecord& record) {
    return record.type() == LogRecordType::SystemClosed && isSessionEventShape(record);
}

bool isTextLine(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, 0xE4 would be negative and count as a control byte without this
        // cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

}  // namespace core
