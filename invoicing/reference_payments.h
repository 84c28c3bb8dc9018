#pragma once
// The bank's reference payments: at every login, inside the caller's write-mode bracket, the
// reference-payment files are read, the matched payments posted and a summary printed; nothing
// happens without a file.
//
// STAND-IN until invoicing is built: records its call ("importReferencePayments", with the
// write-mode depth) in Till::standInCalls and reads nothing.

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

void importReferencePayments(core::Till& till);

}  // namespace invoicing
