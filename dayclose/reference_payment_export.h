#pragma once
// The reference-payment export of the day close: the day's reference payments appended to the
// bank file that "ViiteErittely" of section "Tilit" names, for the receivables system.
//
// STAND-IN until the day-close export files are built: records its call
// ("exportReferencePayments", with the write-mode depth) in Till::standInCalls and writes nothing.

namespace core {
struct Till;
}  // namespace core

namespace dayclose {

void exportReferencePayments(core::Till& till);

}  // namespace dayclose
