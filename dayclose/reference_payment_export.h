#pragma once
// The reference-payment export of the day close: the day's sale-line texts "T", each taken as a
// bank reference with its line's amount, appended as one batch of the banks' reference-payment
// records (reference_payment_record.h) to the file that "ViiteErittely" of section "Tilit" names
// in the data folder (the name as read, sub-folders included), for the receivables system. The
// texts are those whose journal numbers the day close's selection pass left in DALMOVTE.TMP of
// the work folder.
//
// Nothing happens without DALMOVTE.TMP or with "ViiteErittely" empty (the selection then stays).
// Otherwise the batch is composed whole and appended in a write-mode bracket of its own, so that
// the batches of tills closing together never mix, and DALMOVTE.TMP goes once the batch is on the
// disk.
//
// The payee account of a payment is ten zeros and the line's store and till; a line of the
// product code "L/PANKKI" goes to the shop's own account, "ViitePankkitili" of section "Tilit"
// (14 digits); with "Erittely" exactly "6" every payment goes to the account of its product's group
// (the group code in six digits, the till plus 10 in eight).
//
// A value is never cut to its columns: when one does not fit (cents over ten digits, a count over
// six, a sum over eleven, a group code over six) no batch is appended, a message names the text
// record and DALMOVTE.TMP stays for another try. So it does when the export file cannot be opened
// or written, which is cut back to its length before the batch. A product or group that cannot be
// found, or a missing or malformed "ViitePankkitili", gives the payment the store and till account
// and is named in one message. Messages come once the bracket is left.

#include "dayclose/export_batch.h"

namespace core {
struct Till;
}  // namespace core

namespace dayclose {

// The day's batch, composed without writing anything (the journal must be open); its path is
// empty when there is nothing to append.
ExportBatch composeReferencePayments(core::Till& till);
// Appends a composed batch by the appender, then deletes DALMOVTE.TMP and says what the batch
// left to say; a refused batch only says why.
void appendReferencePayments(core::Till& till, const ExportBatch& batch, ExportAppender& appender);

}  // namespace dayclose
