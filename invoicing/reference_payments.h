#pragma once
// The bank's reference payments: at every sign-in, inside the sign-in's write-mode bracket, the
// bank files that "referencePaymentFile" of the bank settings names in the data folder settle the
// open invoices their payments name (invoicing/reference_payment_posting.h), and a report
// " ****** SAAPUNEET VIITEMAKSUT ****** " of each file is printed on the receipt printer.
//
// The setting, right-trimmed, is a file name when it holds a ".", otherwise the start of the names
// of the files to read ("PANKKI": PANKKI1.DAT, pankki2.txt ...), in name order without regard to
// case; "02-PANKKI" is read only by till 02. A file is read for whatever records it holds, however
// short; one that holds no record of a batch at all (an empty file, or one of another kind) is
// renamed "Hyl_<name>" and named to the user, never deleted unread.
//
// A payment is accepted when its amount, correction flag and feedback code are all digits, the
// correction flag is "0" or "1", the bank has no remark on it, its invoice is open (the document
// <"Laskusarja ulk"><nnnnn>.lku), the invoice's customer exists and it pays no more than 0.02 over
// the invoice's total; the invoice's documents then go. Others are listed at the batch end and
// appended to the reject list Hyl_Viite.Txt of the data folder, and so is every line that is no
// record of a known kind (a record shifted or written over), so that the file, deleted once read,
// has had every line taken or rejected.
//
// Everything belongs to the sign-in's bracket: the postings, the reject list's lines, and the
// deletes of the bank files and the settled invoices' documents, done at its commit. A till that
// dies on the way leaves the files to be read whole at the next sign-in. Each file is read once a
// run; what went wrong (a file that could not be read or removed, a reject list that could not be
// written) is told after the bracket.

#include <functional>
#include <string>
#include <vector>

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

inline constexpr const char* kReferenceRejectListName = "Hyl_Viite.Txt";

// The name of a bank by its two-character code, "" for a code not known; none: no names.
using BankNameLookup = std::function<std::string(const std::string& code)>;

struct ReferencePaymentRun {
    // What the user must be told once the bracket is left.
    std::vector<std::string> notices;
};

ReferencePaymentRun importReferencePayments(core::Till& till, const BankNameLookup& bankName);

// After the sign-in's bracket: the run's notices, and each bank file the commit could not delete,
// which the next sign-in would read again.
void tellReferencePaymentRun(core::Till& till, const ReferencePaymentRun& run);

}  // namespace invoicing
