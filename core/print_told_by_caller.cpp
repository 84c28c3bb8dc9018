/*
 * One record in the till carries print outcomes back to the scope's owner. The constructor starts
 * it blank, the free functions fill it only while it is active, and the destructor blanks it
 * again.
 */
#include "core/print_told_by_caller.h"

#include <stdexcept>

#include "core/till.h"

namespace core {

PrintToldByCaller::PrintToldByCaller(Till& till) : till_(till) {
    // Thrown before the record is touched, so the outer scope keeps its outcomes.
    if (till.spoolWritesToCaller.active)
        throw std::logic_error("a print told by its caller inside another");
    till.spoolWritesToCaller = {};
    till.spoolWritesToCaller.active = true;
}

PrintToldByCaller::~PrintToldByCaller() {
    till_.spoolWritesToCaller = {};
}

bool PrintToldByCaller::written() const {
    return till_.spoolWritesToCaller.written;
}

// Refers into the till's record: copy the text if it must outlive the scope.
const std::string& PrintToldByCaller::notWritten() const {
    return till_.spoolWritesToCaller.notWritten;
}

const std::string& PrintToldByCaller::waitingIn() const {
    return till_.spoolWritesToCaller.waitingIn;
}

const std::string& PrintToldByCaller::notHandedOver() const {
    return till_.spoolWritesToCaller.notHandedOver;
}

void writtenToSpool(Till& till) {
    // Failures never reset this: one document written and the next failed leaves `written` true
    // beside a filled `notWritten`.
    if (till.spoolWritesToCaller.active) till.spoolWritesToCaller.written = true;
}

bool notWrittenToCaller(Till& till, const std::string& cause) {
    if (!till.spoolWritesToCaller.active) return false;
    till.spoolWritesToCaller.notWritten = cause;
    return true;
}

bool notHandedOverToCaller(Till& till, const std::string& spool, const std::string& cause) {
    if (!till.spoolWritesToCaller.active) return false;
    till.spoolWritesToCaller.waitingIn = spool;
    till.spoolWritesToCaller.notHandedOver = cause;
    return true;
}

}  // namespace core
