#include "invoicing/invoice_ledger_transfer.h"

#include "core/till.h"
#include "platform/append_file.h"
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
    try {
        platform::appendWholeBlock(path, lines[0] + lines[1]);
        return true;
    } catch (const platform::FileError&) {
        till.boxes.show("Reskontran siirtotiedostoon "_w + path + " ei voitu kirjoittaa: lasku "_w +
                            entry.documentNumber +
                            " ei siirtynyt reskontraan. Lasku tallennetaan ja tulostetaan silti."_w,
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        return false;
    }
}

}  // namespace invoicing
