#include "invoicing/owed_paid_printing.h"

#include <algorithm>
#include <optional>

#include "core/damaged_data_file.h"
#include "core/print_after_commit.h"
#include "core/record_files.h"
#include "core/till.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_document_build.h"
#include "invoicing/invoice_document_record.h"
#include "invoicing/invoice_handover.h"
#include "invoicing/owed_invoice_mark.h"
#include "invoicing/owed_mark_file.h"
#include "invoicing/owed_paid_documents.h"
#include "invoicing/owed_print_words.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace invoicing {

using namespace platform::literals;

namespace {

using Kind = InvoiceDocumentKind;

constexpr int64_t kMostPaidMarkBytes = 5 * 1024 * 1024;

// How the boxes name a document of a kind.
struct KindWords {
    std::string noun;       // "käteislasku"
    std::string partitive;  // "käteislaskua"
    std::string genitive;   // "käteislaskun"
    std::string elative;    // "käteislaskusta"
};

KindWords wordsOf(Kind kind) {
    if (kind == Kind::CardPaymentDocument) {
        return {"korttimaksutosite", "korttimaksutositetta", "korttimaksutositteen",
                "korttimaksutositteesta"};
    }
    return {"käteislasku"_w, "käteislaskua"_w, "käteislaskun"_w, "käteislaskusta"_w};
}

std::string capitalised(std::string text) {
    if (!text.empty()) text[0] = platform::upperCase(text.substr(0, 1))[0];
    return text;
}

std::string markPath(const core::Till& till) {
    return platform::resolvePath(owedInvoicePath(till));
}

// The mark at its name as this part reads it: whether it is one of paid documents, and the
// documents when it is of their layout.
struct PaidMark {
    bool paid = false;
    std::optional<OwedPaidDocuments> owed;
};

// Throws platform::FileError. Anything not a plain file of paid documents is left to the
// invoice's road, which sets it aside.
PaidMark readPaidMark(const core::Till& till, const std::string& path) {
    if (!platform::fileExists(path)) return {};
    const std::optional<std::string> bytes = markBytes(path, kMostPaidMarkBytes);
    if (!bytes || !isPaidDocumentsMark(*bytes)) return {};
    return {true, decodeOwedPaidDocuments(*bytes, till.storeRecord.tillId.str())};
}

// The mark read, or nothing when none of paid documents stands; one that cannot be read or is
// damaged is told (the damaged one set aside and named), and `told` says so.
std::optional<OwedPaidDocuments> owedToFinish(core::Till& till, bool& found) {
    const std::string path = markPath(till);
    found = false;
    try {
        const PaidMark mark = readPaidMark(till, path);
        found = mark.paid;
        if (!mark.paid || mark.owed) return mark.owed;
        tellOwedProblem(
            till,
            core::setAsideDamaged(
                path, "Maksetun myynnin asiakirjojen tulostusmerkintä ei ole kassan omaa muotoa"_w,
                "Siitä ei tulostettu mitään."_w)
                .what());
    } catch (const platform::FileError& error) {
        found = true;
        tellOwedProblem(till, error.what());
    }
    return std::nullopt;
}

InvoiceDocumentNaming namingOfDocument(const core::Till& till, const OwedPaidDocuments& owed,
                                       const OwedPaidDocument& document) {
    return invoiceDocumentNaming(document.kind,
                                 static_cast<int32_t>(platform::leadingNumber(owed.voucher)), "",
                                 till.storeRecord.tillId.str());
}

// "Korttimaksutositetta ei tulostettu, eikä käteislaskua." and where it is had again.
std::string whenNotStored(const OwedPaidDocuments& owed, bool told) {
    const bool more = owed.documents.size() > 1;
    const std::string text =
        capitalised(wordsOf(owed.documents.front().kind).partitive) + " ei tulostettu"_w +
        (more ? ", eikä "_w + wordsOf(owed.documents.back().kind).partitive : std::string()) +
        ". "_w;
    const std::string them = more ? "niitä"_w : "sitä"_w;
    if (told) {
        return text + "Kassa kysyy "_w + them +
               " uudelleen, kun se seuraavan kerran käynnistyy tai kun seuraava myynti "
               "maksetaan."_w;
    }
    return text + "Kun levy toimii, tulosta "_w + (more ? "ne" : "se") +
           " myynnin jatkovalinnalla 3; muuten kassa kysyy "_w + them +
           ", kun se seuraavan kerran käynnistyy."_w;
}

// The mark as it stands once its first document is stored, saying why it was left.
std::string markLeftFor(OwedPaidDocuments mark, OwedCause cause) {
    mark.cause = cause;
    return encodeOwedPaidDocuments(mark);
}

OwedDocument owedDocumentOfPaid(const core::Till& till, const OwedPaidDocuments& owed,
                                const InvoiceDocumentNaming& naming, bool told) {
    const KindWords words = wordsOf(owed.documents.front().kind);
    OwedPaidDocuments stored = owed;
    stored.documents.front().stored = true;
    stored.cause = OwedCause::Stopped;
    OwedPaidDocuments settled = stored;
    settled.documents.erase(settled.documents.begin());
    OwedDocument document;
    document.markPath = owedInvoicePath(till);
    document.voucher = owed.voucher;
    document.invoiceNumber = naming.documentNumber;
    document.storedMark = encodeOwedPaidDocuments(stored);
    document.markUnprinted = markLeftFor(stored, OwedCause::PrintFailed);
    document.markHandedOver = markLeftFor(stored, OwedCause::HandedOver);
    document.markOf = "Tositteen "_w + owed.voucher + " " + words.genitive;
    document.whenGivenUp = capitalised(words.noun) +
                           " on tallennettu. Valitse Uudelleen, kun levy toimii. Jos valitset "
                           "Peruuta, kassa kysyy seuraavalla käynnistyksellä, tulostetaanko "_w +
                           words.elative + " kopio: tulosta se vain, jos "_w + words.noun +
                           " puuttuu."_w;
    if (!till.storedBehindPrint.stored.empty())
        document.whenUnprinted = core::afterPrintFailure(till);
    document.settledMark =
        settled.documents.empty() ? std::string() : encodeOwedPaidDocuments(settled);
    document.notStoredWhat = capitalised(words.partitive) + " " + naming.documentNumber;
    document.whenNotStored = whenNotStored(owed, told);
    return document;
}

// The mark's first document handed over: stored and handed as the build does, or, stored
// already, printed as a copy from the mark. True when it left the mark (printed, or the cashier
// told why not and the disk let the mark change).
bool handOverFirst(core::Till& till, const OwedPaidDocuments& owed, bool told) {
    const OwedPaidDocument& document = owed.documents.front();
    const InvoiceDocumentNaming naming = namingOfDocument(till, owed, document);
    const OwedDocument mark = owedDocumentOfPaid(till, owed, naming, told);
    if (document.stored) {
        const KindWords words = wordsOf(document.kind);
        const InvoiceCopyPrint copy = printInvoiceJobCopy(
            till, document.job,
            {words.genitive + " " + naming.documentNumber,
             capitalised(words.partitive) + " " + naming.documentNumber},
            owed.printMode,
            "\r\n"_w + capitalised(words.noun) +
                " on tallennettu. Kassa kysyy kopiota uudelleen, kun se seuraavan kerran "
                "käynnistyy."_w);
        if (copy != InvoiceCopyPrint::started) {
            markOwedUnprinted(till, mark);
            return false;
        }
        settleOwedHandOver(till, mark, OwedLeft::HandedOver);
    } else {
        const std::string title = platform::trim(document.job.substr(0, kDocumentRecordSize));
        handOverInvoiceJob(
            till,
            InvoiceHandOver{
                title, naming.storedName, false, false, owed.printMode, {}, mark, document.job});
    }
    bool found = false;
    const std::optional<OwedPaidDocuments> after = owedToFinish(till, found);
    return !found || !after || *after != owed;
}

// Why the mark's first document waits, following "Tosite 000042 on tallennettu": the cause the
// mark holds, in the invoice's words; without one, a stop or a failing disk, which the mark
// cannot tell apart.
std::string leftUnprinted(const OwedPaidDocuments& owed, const KindWords& words) {
    if (owed.cause != OwedCause::Stopped)
        return leftUnprintedWords(owed.cause, "sen "_w + words.noun);
    return ", mutta kassa pysähtyi tai levy ei toiminut ennen kuin sen "_w + words.noun +
           (owed.documents.front().stored ? " oli varmasti tulostunut"_w : " ehti tulostukseen"_w);
}

// The start's question of the mark's first document: its print, or, stored and perhaps printed
// already, its copy.
bool askToPrint(core::Till& till, const OwedPaidDocuments& owed) {
    const OwedPaidDocument& document = owed.documents.front();
    const KindWords words = wordsOf(document.kind);
    const std::string question = document.stored ? "Tulostetaanko "_w + words.elative +
                                                       " kopio? Tulosta se vain, jos "_w +
                                                       words.noun + " puuttuu."_w
                                                 : "Tulostetaanko "_w + words.noun + "?";
    const std::string text = "Tosite "_w + owed.voucher + " on tallennettu"_w +
                             leftUnprinted(owed, words) + ".\r\nÄlä tee myyntiä uudelleen. "_w +
                             question;
    return till.boxes.show(text, ui::kYesNo + ui::kIconExclamation, " HUOMAUTUS") == ui::kAnswerYes;
}

// The mark's first document declined: it leaves the mark, the others stay owed.
void declineFirst(core::Till& till, const OwedPaidDocuments& owed) {
    OwedDocument mark =
        owedDocumentOfPaid(till, owed, namingOfDocument(till, owed, owed.documents.front()), true);
    mark.whenGivenUp =
        "Valitse Uudelleen, kun levy toimii. Jos valitset Peruuta, kassa kysyy "
        "sitä uudelleen seuraavalla käynnistyksellä."_w;
    settleOwedHandOver(till, mark);
}

}  // namespace

std::string recordOwedPaidDocuments(core::Till& till, const std::string& voucher,
                                    const std::vector<InvoiceDocumentKind>& kinds) {
    if (kinds.empty()) return {};
    const std::optional<InvoiceDocumentSale> sale = invoiceDocumentSaleOfWindow(till);
    if (!sale) return {};
    OwedPaidDocuments owed;
    owed.voucher = voucher;
    for (const InvoiceDocumentKind kind : kinds) {
        const std::optional<ComposedDocument> composed = composePaidDocument(till, kind, *sale);
        if (!composed) continue;
        owed.printMode = composed->printMode;
        owed.documents.push_back({kind, false, composed->total, composed->job});
    }
    if (owed.documents.empty()) return {};
    std::string bytes = encodeOwedPaidDocuments(owed);
    core::replaceWithBracket(till, owedInvoicePath(till), bytes);
    return bytes;
}

bool owedPaidDocumentsStand(const core::Till& till) {
    try {
        return readPaidMark(till, markPath(till)).paid;
    } catch (const platform::FileError&) {
        return false;
    }
}

bool handOverOwedPaidDocument(core::Till& till, InvoiceDocumentKind kind) {
    bool found = false;
    const std::optional<OwedPaidDocuments> owed = owedToFinish(till, found);
    if (!found) return false;
    // Each goes in its turn: one left before it (its store failed, which was told) keeps this
    // one with it for the after-sale option or the next start.
    if (owed && owed->documents.front().kind == kind) handOverFirst(till, *owed, false);
    return true;
}

bool finishOwedPaidDocuments(core::Till& till, bool told) {
    bool found = false;
    std::optional<OwedPaidDocuments> owed = owedToFinish(till, found);
    if (!owed) return !markStands(markPath(till));
    // Each document is asked about on its own: a stored one perhaps printed, the next one not.
    while (owed) {
        if (told && !askToPrint(till, *owed)) {
            declineFirst(till, *owed);
            const std::optional<OwedPaidDocuments> after = owedToFinish(till, found);
            if (after && *after == *owed) return false;
        } else if (!handOverFirst(till, *owed, told)) {
            return false;
        }
        owed = owedToFinish(till, found);
    }
    return !markStands(markPath(till));
}

bool printPaidDocumentCopy(core::Till& till, const std::string& composed,
                           InvoiceDocumentKind kind) {
    if (composed.empty()) return false;
    const std::optional<OwedPaidDocuments> owed =
        decodeOwedPaidDocuments(composed, till.storeRecord.tillId.str());
    if (!owed) {
        tellOwedProblem(till,
                        "Myynnin asiakirjoja ei voitu lukea kassan muistista, eikä kopiota "
                        "tulostettu."_w);
        return true;
    }
    const auto document = std::ranges::find(owed->documents, kind, &OwedPaidDocument::kind);
    if (document == owed->documents.end()) return false;
    const KindWords words = wordsOf(kind);
    const InvoiceDocumentNaming naming = namingOfDocument(till, *owed, *document);
    printInvoiceJobCopy(till, document->job,
                        {words.genitive + " " + naming.documentNumber,
                         capitalised(words.partitive) + " " + naming.documentNumber},
                        owed->printMode,
                        "\r\nMyynti on tallennettu. Kun kirjoitin toimii, valitse jatkovalinta "
                        "uudelleen."_w);
    return true;
}

}  // namespace invoicing
