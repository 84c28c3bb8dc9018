#include "invoicing/owed_invoice.h"

#include <exception>
#include <optional>

#include "core/till.h"
#include "core/write_mode_scope.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_handover.h"
#include "invoicing/owed_document.h"
#include "invoicing/owed_document_print.h"
#include "invoicing/owed_mark_file.h"
#include "invoicing/owed_mark_proof.h"
#include "invoicing/owed_paid_printing.h"
#include "invoicing/owed_print_words.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace invoicing {

using namespace platform::literals;

namespace {

// An invoice stored whose hand-over the till never reached: named, a copy offered, and the mark
// goes once the copy is printed or declined. A copy that did not print leaves the mark, so that
// the stored invoice is asked for again and never lost unprinted.
void offerStoredCopy(core::Till& till, const OwedInvoice& owed) {
    const InvoiceDocumentNaming naming = namingOf(till, owed);
    const std::string document = till.dataFolder + naming.storedName;
    const int answer = till.boxes.show(
        "Tositteen "_w + owed.voucher + " lasku "_w + naming.documentNumber + " on tallennettu"_w +
            leftUnprintedWords(owed) +
            ".\r\nÄlä tee myyntiä tai laskua uudelleen. Tulostetaanko laskusta kopio?"_w,
        ui::kYesNo + ui::kIconExclamation, " HUOMAUTUS");
    if (answer == ui::kAnswerYes) {
        const InvoiceCopyPrint copy = printStoredInvoiceCopy(
            till, document, owed.printMode,
            "\r\nLasku on tallennettu. Kassa kysyy kopiota uudelleen, kun se seuraavan kerran "
            "käynnistyy tai kun seuraava laskumyynti maksetaan."_w);
        const OwedDocument owedDocument =
            owedDocumentOf(till, owed, naming.documentNumber, owed.printMode);
        if (copy == InvoiceCopyPrint::notPrinted) {
            markOwedUnprinted(till, owedDocument);
            return;
        }
        if (copy == InvoiceCopyPrint::missing)
            tellOwedProblem(till, "Laskua "_w + document + " ei löydy, eikä kopiota tulostettu."_w);
        settleOwedHandOver(
            till, owedDocument,
            copy == InvoiceCopyPrint::started ? OwedLeft::HandedOver : OwedLeft::AsItStands);
        return;
    }
    settleOwedHandOver(till, owedDocumentOf(till, owed, naming.documentNumber, owed.printMode));
}

// `ownSale`: the invoice is the one of the sale in the window, whose option 3 makes it.
bool askRetry(core::Till& till, const OwedInvoice& owed, const std::string& number, bool ownSale) {
    const std::string whenCancelled =
        ownSale ? "Jos valitset Peruuta, tee lasku myynnin jatkovalinnalla 3 (ylimääräinen "
                  "laskukopio), kun levy toimii; muuten lasku tehdään, kun kassa seuraavan kerran "
                  "käynnistyy tai kun seuraava laskumyynti maksetaan."_w
                : "Jos valitset Peruuta, lasku tehdään, kun kassa seuraavan kerran käynnistyy "
                  "tai kun seuraava laskumyynti maksetaan."_w;
    return till.boxes.show(
               "Tosite "_w + owed.voucher + " on tallennettu, mutta sen laskua "_w + number +
                   " ei tehty. Laskun tiedot ovat tallessa tiedostossa "_w + owedInvoicePath(till) +
                   ".\r\nValitse Uudelleen, kun levy toimii. "_w + whenCancelled +
                   " Älä tee myyntiä uudelleen."_w,
               ui::kRetryCancel + ui::kIconExclamation, " VIRHETILANNE") == ui::kAnswerRetry;
}

// A bracket left unfinished (a store whose mark's delete waits) is finished before the mark is
// made, so that the mark made is the one the disk keeps; false when it cannot be, which is told.
bool settleEarlierBracket(core::Till& till) {
    try {
        core::WriteModeScope bracket(till);
        bracket.commit();
        return true;
    } catch (const std::exception& error) {
        tellOwedProblem(till, "Tietokansioon ei voitu kirjoittaa: "_w + error.what() + "."_w);
        return false;
    }
}

// Where the invoice of the mark standing is stored, made or not; empty for a mark of another kind
// or one that cannot be read (its make tells why).
std::string storedDocumentOfMark(core::Till& till) {
    const std::optional<OwedInvoice> owed =
        readMarkQuietly(platform::resolvePath(owedInvoicePath(till)));
    if (!owed || isOwedPrintKind(owed->kind)) return {};
    return till.dataFolder + namingOf(till, *owed).storedName;
}

void tellFinished(core::Till& till, const OwedInvoice& owed, const std::string& number) {
    till.boxes.show("Tosite "_w + owed.voucher + " oli tallennettu, mutta sen lasku "_w + number +
                        " jäi tekemättä, kun kassa pysähtyi tai levy ei toiminut.\r\nLasku "_w +
                        number + " on nyt tehty. Älä tee myyntiä uudelleen."_w,
                    ui::kOkOnly + ui::kIconInformation, " HUOMAUTUS");
}

}  // namespace

std::string makeSaleInvoice(core::Till& till, InvoiceDocumentKind kind) {
    if (!owedInvoiceStands(till)) {
        printInvoiceDocument(till, kind);
        return {};
    }
    const std::string path = storedDocumentOfMark(till);
    makeOwedInvoice(till, false);
    return path;
}

std::string saleInvoiceOptionAdvice() {
    return "Kun kirjoitin ja levy toimivat, tulosta lasku myynnin jatkovalinnalla 3 "
           "(ylimääräinen laskukopio)."_w;
}

void printSaleInvoiceAgain(core::Till& till, const std::string& documentPath) {
    const std::string path = platform::resolvePath(owedInvoicePath(till));
    // The documents of a sale paid at the till are made before anything else is printed.
    if (owedPaidDocumentsStand(till) && !makeOwedInvoice(till, false)) return;
    const std::optional<OwedInvoice> owed =
        markStands(path) ? markToMake(till, path) : std::nullopt;
    if (owed && !owed->stored && !isOwedPrintKind(owed->kind)) {
        makeOwedInvoice(till, false);
        return;
    }
    if (documentPath.empty()) {
        printInvoiceDocument(till, InvoiceDocumentKind::LastJobAgain);
        return;
    }
    const std::string again = "\r\n"_w + saleInvoiceOptionAdvice();
    const InvoiceCopyPrint copy =
        printStoredInvoiceCopy(till, documentPath, saleInvoicePrintMode(till), again);
    if (copy == InvoiceCopyPrint::missing)
        tellOwedProblem(till, "Laskua "_w + documentPath + " ei löydy, eikä kopiota tulostettu."_w);
    // The copy printed stands for the hand-over a stored mark still waited for.
    if (copy == InvoiceCopyPrint::started && owed && owed->stored &&
        till.dataFolder + namingOf(till, *owed).storedName == documentPath)
        settleOwedHandOver(
            till,
            owedDocumentOf(till, *owed, namingOf(till, *owed).documentNumber, owed->printMode),
            OwedLeft::HandedOver);
}

bool owedInvoiceStands(const core::Till& till) {
    return markStands(platform::resolvePath(owedInvoicePath(till)));
}

bool makeOwedInvoice(core::Till& till, bool told) {
    const std::string path = platform::resolvePath(owedInvoicePath(till));
    // A mark of the documents of a sale paid at the till has a road of its own; the bracket
    // that may have changed it is finished first, as for an invoice's.
    if (owedPaidDocumentsStand(till))
        return settleEarlierBracket(till) && finishOwedPaidDocuments(till, told);
    for (;;) {
        std::optional<OwedInvoice> owed = markToMake(till, path);
        if (!owed) return !markStands(path);
        const std::string number = namingOf(till, *owed).documentNumber;
        // Read again once any earlier bracket is finished: its commit may have taken the mark.
        if (settleEarlierBracket(till)) {
            owed = markToMake(till, path);
            if (!owed) return !markStands(path);
            if (!isOwedPrintKind(owed->kind)) {
                if (const std::optional<std::string> why = unprovenOwedInvoice(till, *owed)) {
                    setMarkAside(till, path, "Laskun tekomerkintä "_w + *why);
                    return !markStands(path);
                }
            }
            if (owed->stored) {
                offerStoredCopy(till, *owed);
                return !markStands(path);
            }
            if (isOwedPrintKind(owed->kind)) return printOwedDocument(till, path, *owed, told);
            buildFromMark(till, *owed);
            if (!markStands(path) || markOfStoredInvoice(path)) {
                if (told) tellFinished(till, *owed, number);
                return true;
            }
        }
        if (!askRetry(till, *owed, number, !told)) return false;
    }
}

}  // namespace invoicing
