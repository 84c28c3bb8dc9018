#include "invoicing/invoice_ledger_transfer.h"

#include <cerrno>

#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace invoicing {

namespace {

using platform::literals::operator""_w;

std::string receivablesAccountKey(bool internal) {
    return internal ? "SisLasDeb" : "UlkLasDeb";
}

std::string counterAccountKey(bool internal) {
    return internal ? "SisLasKre" : "UlkLasKre";
}

}  // namespace

std::string invoiceLedgerPath(const core::Till& till, bool internal) {
    const std::string mode = platform::upperCase(till.registry.get("Asiakas", "Reskontra", "On"));
    if (mode.empty() || mode == "ON" || mode == "EI" || mode == "KETJU") return {};
    if (till.registry.get("Tilit", receivablesAccountKey(internal), "").empty()) return {};
    const bool byDocument =
        till.registry.get("Tilit", "Erittely", "") == ledger_breakdown::kByDocument;
    return till.dataFolder + (byDocument ? (internal ? "S_" : "U_") : "") + mode;
}

bool transferInvoiceToLedger(core::Till& till, InvoiceLedgerEntry entry) {
    const std::string path = invoiceLedgerPath(till, entry.internal);
    if (path.empty()) return true;
    entry.debitAccount = till.registry.get("Tilit", receivablesAccountKey(entry.internal), "");
    entry.creditAccount = till.registry.get("Tilit", counterAccountKey(entry.internal), "");
    entry.breakdown = till.registry.get("Tilit", "Erittely", "");
    const auto lines = invoiceLedgerLines(entry);
    const std::string told = "Reskontran siirtotiedostoon "_w + path;
    try {
        // A folder that is not there fails before the bracket, which then records nothing.
        if (!platform::folderExists(path.substr(0, path.find_last_of('/') + 1))) {
            throw platform::FileError("no folder",
                                      {platform::OpenFailure::Kind::Missing, ENOENT, path});
        }
        // The ledger program reads the file and every till appends to it: the pair goes in after
        // the commit of the bracket it belongs to, under the writer lock, whole and once.
        core::WriteModeScope bracket(till);
        core::appendAfterCommit(till, path, lines[0] + lines[1], told);
        bracket.commit();
        return true;
    } catch (const platform::FileError&) {
        till.boxes.show(told + " ei voitu kirjoittaa: lasku "_w + entry.documentNumber +
                            " ei siirtynyt reskontraan. Lasku tallennetaan ja tulostetaan silti."_w,
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        return false;
    }
}

}  // namespace invoicing
