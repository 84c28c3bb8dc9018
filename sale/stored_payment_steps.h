#pragma once
// The steps that follow a payment's commit point (the rest of the bracket's end, the drawer, the
// receipt, the documents): the payment is stored whatever fails in them. Such a failure is told
// as what it is, the sale is not offered for payment again, and the closing sequence goes on to
// the after-sale options.

#include <exception>
#include <functional>
#include <string>

#include "core/payment_code.h"
#include "core/print_after_commit.h"

namespace core {
struct Till;
class WriteModeScope;
}  // namespace core

namespace sale {

// While the receipt of the voucher just stored (till.sale.storedVoucher) prints: a print that
// fails then says that the voucher is stored and how its receipt is had again.
[[nodiscard]] core::PrintAfterCommit storedVoucherPrints(core::Till& till);

// The documents of a stored voucher, each had again on a road of its own (or on none): the
// receipt printer's, and the invoice of a sale on invoice.
enum class StoredDocument { Receipt, WarrantyCertificates, Invoice };

// As above, for `document`: a print that fails names the road that prints that very document
// again, or says that no after-sale option prints it.
[[nodiscard]] core::PrintAfterCommit storedVoucherPrints(core::Till& till, StoredDocument document);

// Leaves the sale's bracket. True when its change is stored, also when the leave failed past its
// commit point (that failure is told); false when the change was taken back, after `notStored`
// was given the error.
bool leaveStoringBracket(core::Till& till, core::WriteModeScope& bracket,
                         const std::function<void(const std::exception&)>& notStored);

// Prints what an offer or order just stored (till.sale.storedDocumentNumber) prints by its payment
// `code`, if anything: a print that fails, or a step of it that throws, says that the document is
// stored and which after-sale option prints exactly that document again.
void printStoredDocument(core::Till& till, core::PaymentCode code,
                         const std::function<void()>& print);

// Runs a step that follows a stored payment; an error in it is told, naming `what` (in Finnish,
// "kuitin tulostus"), and does not pass on. The program's end passes.
void runAfterStoredPayment(core::Till& till, const std::string& what,
                           const std::function<void()>& step);

}  // namespace sale
