#pragma once
// Printers that did not answer within their time limit. A printer that made the till wait its
// whole limit is noted, by what the till reaches it through (a device file, or the print system),
// for the sign-in: while it stays so, each document tries it with a short check only (its first
// bytes taken, or the print system answering at all) and no longer pays the limit, so that the
// drawer and the receipt of one sale, and every sale after them, wait one limit in all for a dead
// printer; one that answers the check is used at once, and forgotten as dead. The next sign-in
// tries it with the whole limit again.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// What the print system is noted as.
inline constexpr const char* kPrintSystemKey = "CUPS";

// The check a document gives the printer: 0 (none, the whole limit) unless it is noted as dead
// in this sign-in.
int printerCheckMs(const core::Till& till, const std::string& key);
// The printer made the till wait: its whole limit (it is noted as dead), or only the check.
void printerWaited(core::Till& till, const std::string& key, bool checkOnly);
// The printer answered: it is no longer noted.
void printerAnswered(core::Till& till, const std::string& key);
// The print system, when noted as dead, checked; false (the check counted) when it still does
// not answer.
bool printSystemAnswers(core::Till& till);

}  // namespace devices
