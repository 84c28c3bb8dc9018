#pragma once
// The invoice text file: the sale just committed or stored, written as 98-character invoice text
// lines (invoicing/invoice_text_lines.h) from the sale's lines that the caller passes.
//
// A sale on collective invoice (payment code 3) is appended as one block to the customer's pending
// lines "K<key record 000000>.0KL" of the data folder: the header while the file is new, then the
// voucher line, the lines and a blank line. Every other code makes lasku.tmp of the work folder
// anew and empties the day's account table, which the invoice build fills from it; offers, orders
// and recipes carry their tag text in the header, and the stored documents are copies of it. When
// the customer's notes name an address ("MAILTO:") and the sale is no offer, order or recipe, the
// lines also go to the mail file "upload/<till><voucher 000000>.0EM" of the data folder, for the
// transfer program; mail files are never deleted here.
//
// Inside a write-mode bracket every file follows the bracket: a rollback takes all of them back.
// A failing open or write throws platform::FileError naming the file; a collective block is cut
// back from the file when its write fails, so a voucher that was not stored is never invoiced.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"
#include "sale/sale_line_record.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// What the writer takes of the sale window and the invoice questions.
struct InvoiceTextSale {
    int16_t paymentCode = 0;
    // DALMO.005 number of the customer's key; for a recipe whatever the last journal record had.
    int32_t customerKeyRecord = 0;
    // The voucher the sale is committed as: names the mail file and heads a collective block.
    int32_t voucherNumber = 0;
    std::string customerNotes;      // cfmyy.asrek(1)
    std::string numberCaption;      // cfmyy.maots: offer or order number
    std::string detailCaption;      // cfmyy.takaisin: validity, delivery time or quick code
    std::string customerReference;  // cdkys.kysytxt(1)
    // Lines 1 to previousSaleLineCount of the sale (sale/sale_state.h).
    std::vector<sale::SaleLineRecord> lines;
};

// Outside a bracket a collective block is appended in a bracket of its own: a failure before its
// commit leaves the file as it was (a part the cut could not take back goes with the journal
// before any till's next change), so that the sale repeated appends the block once. Throws
// platform::FileError, and BlockAppendedUnfinished past the commit.
void writeInvoiceTextFile(core::Till& till, const InvoiceTextSale& sale);

// The collective block stands in the file, its bracket committed; only the bracket's finishing
// waited for the disk, which the next change of any till finishes. The block must not be repeated.
class BlockAppendedUnfinished : public platform::FileError {
  public:
    using platform::FileError::FileError;
};

// lasku.tmp of the work folder.
std::string invoiceTextPath(const core::Till& till);
// "upload/<till><voucher 000000>.0EM" of the data folder.
std::string mailFilePath(const core::Till& till, int32_t voucherNumber);

}  // namespace invoicing
