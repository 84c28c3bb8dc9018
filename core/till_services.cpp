/*
 * Turns the pointers of Till::services into references, or into an exception that names the gap.
 * The accessors check one service at the moment a caller asks for it, while requireServices runs
 * through the whole table of missingService at once; both ways end in throwMissingService. Nothing
 * is cached: an accessor reads the till's pointer anew on each call.
 */
#include "core/till_services.h"

#include <stdexcept>
#include <utility>

#include "core/card_service.h"
#include "core/chain_register_service.h"
#include "core/credit_receipt_service.h"
#include "core/day_close_service.h"
#include "core/print_service.h"
#include "core/program_frame.h"
#include "core/report_service.h"
#include "core/till.h"
#include "core/window_service.h"

namespace core {

std::string missingService(const TillServices& services) {
    // A service added to TillServices needs a row here too. Nothing ties the two together, so
    // without the row requireServices passes while that pointer is null. The names match those in
    // the accessors below, so both checks report a gap in the same words.
    const std::pair<const void*, const char*> named[] = {
        {services.frame, "program frame"},          {services.customerDisplay, "customer display"},
        {services.printing, "print dispatcher"},    {services.reports, "report service"},
        {services.dayClose, "day close service"},   {services.cards, "card service"},
        {services.chainRegister, "chain register"}, {services.creditReceipts, "credit receipt"},
        {services.windows, "window service"},
    };
    // Row order decides which gap is told: with printing and cards both null the result is "print
    // dispatcher".
    for (const auto& [service, name] : named) {
        if (service == nullptr) return name;
    }
    return "";
}

void requireServices(const TillServices& services) {
    const std::string missing = missingService(services);
    if (!missing.empty()) throwMissingService(missing.c_str());
}

const ProgramFrame& programFrame(const Till& till) {
    return requiredService(till.services.frame, "program frame");
}

const PrintService& printService(const Till& till) {
    return requiredService(till.services.printing, "print dispatcher");
}

const ReportService& reportService(const Till& till) {
    return requiredService(till.services.reports, "report service");
}

const DayCloseService& dayCloseService(const Till& till) {
    return requiredService(till.services.dayClose, "day close service");
}

const CardService& cardService(const Till& till) {
    return requiredService(till.services.cards, "card service");
}

const ChainRegister& chainRegister(const Till& till) {
    return requiredService(till.services.chainRegister, "chain register");
}

const CreditReceipts& creditReceipts(const Till& till) {
    return requiredService(till.services.creditReceipts, "credit receipt");
}

const WindowService& windowService(const Till& till) {
    return requiredService(till.services.windows, "window service");
}

// Never returns, which is what lets requiredService dereference its pointer right after the check.
void throwMissingService(const char* name) {
    throw std::logic_error(std::string("the till has no ") + name);
}

}  // namespace core
