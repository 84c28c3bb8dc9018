#include "invoicing/owed_document_print.h"

#include <optional>

#include "core/print_after_commit.h"
#include "core/till.h"
#include "invoicing/invoice_handover.h"
#include "invoicing/owed_document.h"
#include "invoicing/owed_mark_file.h"
#include "invoicing/owed_print_words.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace invoicing {

using namespace platform::literals;

namespace {

// The sale's own print that never reached the print program (the build told why): what is
// stored and the option that builds the same document again, as the sale's print names them.
void tellSalePrintMissing(core::Till& till) {
    tellOwedProblem(till, "Asiakirjaa ei tulostettu."_w + core::afterPrintFailure(till));
}

bool askRetryPrint(core::Till& till, const OwedInvoice& owed) {
    const PrintWords words = printWordsOf(owed);
    return till.boxes.show(words.stored + words.unprinted +
                               ". Sen tiedot ovat tallessa "
                               "tiedostossa "_w +
                               owedInvoicePath(till) +
                               ".\r\nValitse Uudelleen, kun levy toimii. Jos valitset Peruuta, "
                               "kassa kysyy sitä, kun se seuraavan kerran käynnistyy. "_w +
                               words.again,
                           ui::kRetryCancel + ui::kIconExclamation,
                           " VIRHETILANNE") == ui::kAnswerRetry;
}

}  // namespace

bool printOwedDocument(core::Till& till, const std::string& path, const OwedInvoice& owed,
                       bool told) {
    const PrintWords words = printWordsOf(owed);
    const std::string number = namingOf(till, owed).documentNumber;
    // The sale's own print is named by the sale, which knows the document's file and options;
    // the start's has no options to name.
    std::optional<core::PrintAfterCommit> printing;
    if (told) printing.emplace(till, words.stored + ".", words.again);
    if (told && till.boxes.show(
                    words.stored + words.stopped + ".\r\n"_w + words.again + " " + words.question,
                    ui::kYesNo + ui::kIconExclamation, " HUOMAUTUS") != ui::kAnswerYes) {
        settleOwedHandOver(till, owedDocumentOf(till, owed, number, {}));
        return !markStands(path);
    }
    for (;;) {
        buildFromMark(till, owed);
        if (!markStands(path)) return true;
        // The build stopped before the hand-over, and told why.
        if (!told) {
            tellSalePrintMissing(till);
            settleOwedHandOver(till, owedDocumentOf(till, owed, number, {}), OwedLeft::Unprinted);
            return !markStands(path);
        }
        if (!askRetryPrint(till, owed)) {
            markOwedUnprinted(till, owedDocumentOf(till, owed, number, {}));
            return false;
        }
    }
}

}  // namespace invoicing
