/*
 * Records the request to take stored documents as one text: the mode's number, a blank and the
 * first entry of the dialog's List1.
 */
#include "sale/stored_documents.h"

#include "core/stand_in_call.h"
#include "core/till.h"
#include "sale/stored_document_dialog.h"
#include "ui/application.h"

namespace sale {

void takeStoredDocumentIntoSale(core::Till& till, StoredDocumentMode mode) {
    const StoredDocumentDialog& dialog = till.app->form<StoredDocumentDialog>();
    core::recordStandInCall(
        till, "takeStoredDocumentIntoSale",
        std::to_string(static_cast<int16_t>(mode)) + " " + dialog.List1.list(0));
}

}  // namespace sale
