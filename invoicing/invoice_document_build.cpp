/*
 * Turns one sale into a printable document in two stages: composeDocument gathers number, text,
 * body, recipient, dates and header into a job in memory, and makeInvoiceDocument then saves that
 * job and passes it to the hand-over. The steps run in a fixed order, because the first line of
 * lasku.tmp as read back supplies the customer record and the first sale date that later steps
 * use. A step that fails tells the user itself and answers false or none, so its callers just
 * stop. An OwedInvoice on the sale replaces the till's present number, date, term, voucher, seller
 * and text with stored ones. buildInvoiceDocument refuses to run inside the write-mode bracket,
 * while composePaidDocument may run there and lets file errors through.
 */
#include "invoicing/invoice_document_build.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "customers/payment_terms.h"
#include "invoicing/invoice_address_lines.h"
#include "invoicing/invoice_customer.h"
#include "invoicing/invoice_document_kinds.h"
#include "invoicing/invoice_handover.h"
#include "invoicing/invoice_print_job.h"
#include "invoicing/invoice_print_mode.h"
#include "invoicing/invoice_reference.h"
#include "invoicing/invoice_terms.h"
#include "invoicing/owed_document.h"
#include "invoicing/owed_invoice_mark.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace invoicing {

namespace {

using platform::literals::operator""_w;
using Kind = InvoiceDocumentKind;

constexpr long kCollectiveInvoiceCode = 3;
// The code under which a collective-invoice sale's delivery note writes lasku.tmp and not the
// customer's pending collective lines.
constexpr int16_t kTextFileOnlyCode = 127;

void tellDocumentNotMade(core::Till& till, const std::string& text) {
    till.boxes.show(text, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

// An owed invoice keeps the number it already has. The two invoice series are read from the
// control record without being advanced here, so asking again during one build, as the reference
// number does, gives the same answer. Other kinds ask their number series with a step of 0, and a
// kind without a series gets 0.
int32_t documentNumberOf(core::Till& till, Kind kind, const OwedInvoice* owed) {
    if (owed != nullptr) return owed->invoiceNumber;
    if (kind == Kind::Invoice) return till.controlRecord.externalInvoiceSeries;
    if (kind == Kind::InternalInvoice) return till.controlRecord.internalInvoiceSeries;
    const int16_t series = invoiceDocumentSeries(kind);
    return series == 0 ? 0 : core::advanceNumberSeries(till, series, 0);
}

// The two invoice kinds take a prefix from the registry; other kinds get none here. With the
// internal prefix "S" and number 7 the document is stored as S00007.
std::string seriesPrefixOf(const core::Till& till, Kind kind) {
    if (kind == Kind::Invoice) return till.registry.get("Asiakas", "Laskusarja ulk", "");
    if (kind == Kind::InternalInvoice) return till.registry.get("Asiakas", "Laskusarja sis", "");
    return {};
}

// lasku.tmp anew from the sale for the A4 receipt, the card document and the delivery note.
bool rewriteInvoiceText(core::Till& till, Kind kind, const InvoiceDocumentSale& sale) {
    // The remaining kinds print lasku.tmp as it already stands, so true here means that the build
    // may go on, not that something was written.
    if (kind != Kind::CashInvoice && kind != Kind::CardPaymentDocument &&
        kind != Kind::DeliveryNote) {
        return true;
    }
    // Changes go into a copy: the sale itself must keep its real payment code, which the header's
    // delivery text reads later.
    InvoiceTextSale text = sale.text;
    text.voucherNumber = core::advanceNumberSeries(till, 1, 0);
    text.customerReference = sale.customerReference;
    // A delivery note of a sale with code 3 is written with 127, while one with code 6 keeps its
    // 6. Cash and card documents keep their code whatever it is.
    if (kind == Kind::DeliveryNote && sale.paymentCode == kCollectiveInvoiceCode)
        text.paymentCode = kTextFileOnlyCode;
    try {
        writeInvoiceTextFile(till, text);
        return true;
    } catch (const BlockAppendedUnfinished& unfinished) {
        // The sale's lines stand in the collective file once; a repeat would invoice them twice.
        tellDocumentNotMade(till,
                            "Myynnin rivit on lisätty kokoomalaskun tiedostoon, mutta levy ei "
                            "vahvistanut tallennuksen viimeistelyä: "_w +
                                unfinished.what() +
                                ". Asiakirjaa ei tehty. Älä lisää rivejä uudelleen: seuraava "
                                "tallennus tai käynnistys viimeistelee tallennuksen."_w);
        return false;
    } catch (const platform::FileError& error) {
        // Inside a storing bracket the failure is the bracket's: what it stores is not stored.
        if (till.writeModeDepth > 0) throw;
        tellDocumentNotMade(till, "Laskun tekstitiedostoa "_w + error.failure().path +
                                      " ei voitu kirjoittaa. Asiakirjaa ei tehty."_w);
        return false;
    }
}

// lasku.tmp as read back (as the owed mark holds it); none when it cannot be read, which is told.
std::optional<InvoiceText> readInvoiceTextTelling(core::Till& till, const OwedInvoice* owed) {
    // The owed invoice's lines come from the mark in memory. lasku.tmp is not read for it, since
    // that file may hold another sale by now.
    if (owed != nullptr)
        return InvoiceText{owedInvoicePath(till), core::splitTextLines(owed->invoiceText)};
    try {
        return readInvoiceText(invoiceTextPath(till));
    } catch (const platform::FileError&) {
        // Inside a bracket the error goes on to whoever opened it; outside, it ends here as a
        // message and an empty result.
        if (till.writeModeDepth > 0) throw;
        tellDocumentNotMade(till, "Laskun tekstitiedostoa "_w + invoiceTextPath(till) +
                                      " ei voitu lukea. Asiakirjaa ei tehty."_w);
        return std::nullopt;
    }
}

// The customer's part of the document: its code, reference number, address and e-invoice
// address.
struct DocumentRecipient {
    std::string code;
    // Stays empty for kinds that are not invoices.
    std::string reference;
    std::vector<std::string> address;
    // Filled for Kind::Invoice alone. Whether it is empty is also passed to the hand-over.
    std::string eInvoiceAddress;
};

// The customer and keyRecord must belong to the same record: the address and e-invoice address
// come from the former, the reference number from the latter. An owed invoice leaves the
// customer's form untouched.
DocumentRecipient documentRecipientOf(core::Till& till, Kind kind, const InvoiceDocumentSale& sale,
                                      const InvoiceCustomer& customer, int32_t keyRecord,
                                      const InvoiceDocumentNaming& naming) {
    DocumentRecipient recipient;
    recipient.code = invoiceCustomerCode(customer.key);
    // The form shows the sale's customer only while the sale is the one in the window.
    if (sale.owed == nullptr)
        customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::loadIntoForm);
    // With the ledger setting at its default "On", key record 2 and invoice 00042 give the base
    // 200042. Its weighted sum is 2×7 + 4×3 + 2×1 = 28, so the check digit is 2 and the reference
    // prints as 20 00422. With a ledger file named instead, the key record stays out of the base.
    if (isInvoiceKind(kind)) {
        recipient.reference = invoiceReferenceNumber(
            invoiceReferenceBase({till.registry.get("Asiakas", "Reskontra", "On"),
                                  till.registry.get("NoxNet", "Myymälä"_w, ""), keyRecord,
                                  documentNumberOf(till, kind, sale.owed), naming.documentNumber}));
    }

    recipient.address = invoiceAddressLines(customer.info.infoText.view(), recipient.code);
    // The marked text replaces the first address line and adds none, so a customer without address
    // lines stays without. "Merkintä Työmaa 5" puts "Työmaa 5" there, and the lines below remain
    // the customer's.
    if (isVoucherKind(kind) && !markedAddressLine(sale.customerFrameCaption).empty() &&
        !recipient.address.empty())
        recipient.address[0] = markedAddressLine(sale.customerFrameCaption);
    // An address in the customer's notes wins over the registry default, which may itself be
    // empty. An internal invoice gets neither.
    if (kind == Kind::Invoice) {
        recipient.eInvoiceAddress = eInvoiceAddressFromNotes(customer.info.notesText.view());
        if (recipient.eInvoiceAddress.empty())
            recipient.eInvoiceAddress = till.registry.get("XML", "Default", "");
    }
    return recipient;
}

// What the header's dates and terms are made of, read as the header is made.
struct DocumentDating {
    std::string firstSaleDate;  // of lasku.tmp's first line
    // For an owed invoice this is the mark's date, so the due date counts from that day and not
    // from the day of printing.
    double today = 0;
    std::string term;
    int32_t voucher = 0;
    std::string sellerName;
};

// Collects date, term, voucher and seller in one place, so that the header and the ledger entry
// are made from the same values.
DocumentDating documentDatingOf(core::Till& till, const InvoiceDocumentSale& sale,
                                const std::string& firstSaleDate) {
    // Returning here keeps the form call below from running for an owed invoice. The mark holds
    // its voucher as text, hence the parsing of its leading number.
    if (const OwedInvoice* owed = sale.owed) {
        return {firstSaleDate, owed->date, owed->paymentTerm,
                static_cast<int32_t>(platform::leadingNumber(owed->voucher)), owed->sellerName};
    }
    // The term has to be shown before currentPaymentTerm reads it in the next statement; in the
    // other order it could be an earlier customer's term.
    customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::showPaymentTerm);
    return {firstSaleDate, till.clock.now(), customers::currentPaymentTerm(till),
            core::advanceNumberSeries(till, 1, 0), till.signIn.sellerName.str()};
}

// Formats values gathered earlier and writes no file. The order of the fields here does not
// matter, because invoiceHeaderRecords decides which record each one goes to.
InvoiceHeaderValues headerValuesOf(core::Till& till, Kind kind, const InvoiceDocumentSale& sale,
                                   const std::string& title, const std::string& documentNumber,
                                   const InvoiceBody& body, const DocumentRecipient& recipient,
                                   const DocumentDating& dating) {
    const core::InvoiceSettingsRecord& settings = till.invoiceSettings;
    InvoiceHeaderValues values;
    values.title = title;
    values.documentNumber = documentNumber;
    values.referenceNumber = recipient.reference;
    values.invoiceDate = core::formatDateLong(dating.today);
    values.customerReference = sale.customerReference;
    // With till 01 and delivery date 05.11.2025 a delivery note gets "M01-", the six-digit voucher
    // and " / 05.11.2025". Cash and card documents leave this record blank.
    values.deliveryText =
        invoiceDeliveryText({kind, sale.paymentCode, till.storeRecord.tillId.str(), dating.voucher,
                             sale.deliveryDate, dating.firstSaleDate, dating.today});
    values.paymentTerm = invoicePaymentTermText(dating.term);
    // The kind decides what stands here: an offer with the caption " Voimassa 30 päivää" shows "30
    // PÄIVÄÄ", and a cash invoice shows that it is receipted as paid.
    values.dueDate = invoiceDueDateText(kind, dating.term, dating.today, sale.detailCaption);
    values.overdueInterest =
        overdueInterestText(settings.overdueInterest, till.systemDecimalSeparator);
    // The amount is set to the right in 14 columns before the currency, so -124.00 becomes seven
    // spaces, "-124.00" and "EUR".
    values.totalText = core::formatAmount(body.grandTotal, 14) + "EUR";
    values.invoiceRemark = settings.invoiceRemark.trimmed();
    values.lineCount = std::to_string(body.countedLines);
    values.customerCode = recipient.code;
    values.addressLines = recipient.address;
    values.sellerName = dating.sellerName;
    values.storeHeaderLines = {till.shopHeader1, till.shopHeader2, till.shopHeader3};
    values.businessId = settings.businessId.str();
    values.phone = settings.phone.str();
    values.fax = settings.fax.str();
    values.bankConnection1 = settings.bankConnection1.str();
    values.bankConnection2 = settings.bankConnection2.str();
    values.eInvoiceAddress = recipient.eInvoiceAddress;
    return values;
}

// Date, term, address and total are the very values printed in the header, so ledger and paper
// agree. The internal flag follows the kind and not sale.internal, because buildInvoiceDocument
// has already turned the one into the other.
InvoiceLedgerEntry ledgerEntryOf(Kind kind, const InvoiceDocumentSale& sale,
                                 const std::string& documentNumber, const InvoiceBody& body,
                                 const DocumentRecipient& recipient, const DocumentDating& dating,
                                 const std::string& printMode) {
    InvoiceLedgerEntry entry;
    entry.documentNumber = documentNumber;
    entry.customerCode = recipient.code;
    entry.grandTotal = body.grandTotal;
    entry.today = dating.today;
    entry.paymentTerm = dating.term;
    entry.addressLines = recipient.address;
    entry.printMode = printMode;
    entry.customerGroup = sale.customerGroup;
    entry.internal = kind == Kind::InternalInvoice;
    return entry;
}

// Everything of a document up to its job: what the hand-over and the ledger take of it.
struct ComposedParts {
    InvoicePrintJob job;
    std::string title;
    InvoiceDocumentNaming naming;
    InvoiceBody body;
    DocumentRecipient recipient;
    DocumentDating dating;
    std::string printMode;
};

// The document's job with its header; none when a step stopped it, told by that step.
std::optional<ComposedParts> composeDocument(core::Till& till, Kind kind,
                                             const InvoiceDocumentSale& sale) {
    // The number is settled first, since the stored name and the printed number both derive from
    // it. For till 01 and voucher 5 a cash invoice is stored under K01-000005.
    const InvoiceDocumentNaming naming =
        invoiceDocumentNaming(kind, documentNumberOf(till, kind, sale.owed),
                              seriesPrefixOf(till, kind), till.storeRecord.tillId.str());
    if (!rewriteInvoiceText(till, kind, sale)) return std::nullopt;
    const std::optional<InvoiceText> text = readInvoiceTextTelling(till, sale.owed);
    if (!text) return std::nullopt;
    // Columns 1 to 6 hold the key record and columns 7 to 16 the date, so "00000201.11.2025" gives
    // record 2 and 01.11.2025. An empty text gives an empty line here and no usable key record.
    const std::string firstLine = text->lines.empty() ? std::string() : text->lines.front();
    const auto keyRecord =
        static_cast<int32_t>(platform::leadingNumber(platform::left(firstLine, 6)));

    // The body goes in before the header, because the title, the total and the line count depend
    // on it.
    InvoicePrintJob job;
    const auto body = writeInvoiceBody(till, kind, *text, sale.body, job);
    if (!body) return std::nullopt;
    // The sign of the total picks between titles: an invoice of -124.00 is headed HYVITYSLASKU. A
    // cash invoice without goods lines is headed MYYNTITILIIN.
    const std::string title =
        invoiceDocumentTitle(kind, body->grandTotal.raw() < 0, sale.body.hasGoodsLines);
    const auto customer = readInvoiceCustomer(till, keyRecord);
    if (!customer) return std::nullopt;
    const DocumentRecipient recipient =
        documentRecipientOf(till, kind, sale, *customer, keyRecord, naming);

    // Runs after documentRecipientOf, so that the form operations come in the order of loading the
    // customer first and showing the payment term second.
    const DocumentDating dating = documentDatingOf(till, sale, platform::mid(firstLine, 7, 10));
    const InvoiceHeaderValues values =
        headerValuesOf(till, kind, sale, title, naming.documentNumber, *body, recipient, dating);
    const auto records = invoiceHeaderRecords(kind, values);
    // Header records count from 1 while the vector counts from 0: the title at index 0 becomes
    // record 1 and the total at index 9 becomes record 10.
    for (int32_t n = 0; n < static_cast<int32_t>(records.size()); ++n)
        job.setHeader(n + 1, records[static_cast<std::size_t>(n)]);
    // The job is moved, so it must not be used after this point. The print mode comes from the
    // notes of the customer read from the key file, not from those in the sale window.
    return ComposedParts{std::move(job),
                         title,
                         naming,
                         *body,
                         recipient,
                         dating,
                         getInvoicePrintMode(till, customer->info.notesText.view())};
}

// The job saved as DAL03.DAX; false when it cannot be, which is told.
bool saveJob(core::Till& till, const InvoicePrintJob& job) {
    // No look at writeModeDepth is needed, unlike in the lasku.tmp steps: this is reached through
    // buildInvoiceDocument, which has already refused an open bracket.
    try {
        saveInvoicePrintJob(job, printJobPath(till.workFolder));
        return true;
    } catch (const platform::FileError&) {
        tellDocumentNotMade(till, "Tulostettavaa asiakirjaa "_w + printJobPath(till.workFolder) +
                                      " ei voitu kirjoittaa. Asiakirjaa ei tehty."_w);
        return false;
    }
}

// The document made and handed over; false when a step stopped it, told by that step.
bool makeInvoiceDocument(core::Till& till, Kind kind, const InvoiceDocumentSale& sale) {
    const std::optional<ComposedParts> parts = composeDocument(till, kind, sale);
    // The job is saved only after the composition has succeeded, so a document stopped earlier
    // does not touch DAL03.DAX.
    if (!parts || !saveJob(till, parts->job)) return false;
    // The values are matched by position and must follow the member order of InvoiceHandOver. The
    // empty ones at the end include the owed and ledger parts, which are set below when they
    // apply.
    InvoiceHandOver handOver{parts->title,
                             parts->naming.storedName,
                             !parts->recipient.eInvoiceAddress.empty(),
                             isInvoiceKind(kind),
                             parts->printMode,
                             {},
                             {},
                             {}};
    if (sale.owed != nullptr) {
        handOver.owed =
            owedDocumentOf(till, *sale.owed, parts->naming.documentNumber, parts->printMode);
    }
    // Offers, orders, receipts and delivery notes pass no ledger entry. An internal invoice does
    // pass one, marked as internal.
    if (isInvoiceKind(kind)) {
        handOver.ledger = ledgerEntryOf(kind, sale, parts->naming.documentNumber, parts->body,
                                        parts->recipient, parts->dating, parts->printMode);
    }
    return handOverInvoiceJob(till, handOver);
}

}  // namespace

bool buildInvoiceDocument(core::Till& till, Kind kind, const InvoiceDocumentSale& sale) {
    if (till.writeModeDepth > 0)
        throw std::logic_error("an invoice document is built outside the write-mode bracket");
    // Done before anything else, so that number series, prefix, title, e-invoice address and
    // ledger entry all follow the same kind.
    if (kind == Kind::Invoice && sale.internal) kind = Kind::InternalInvoice;
    const bool done = makeInvoiceDocument(till, kind, sale);
    // Opens the read set again after a failure, whichever step it came from, so the till can go on
    // reading its files.
    if (!done) core::manageDataFiles(till, 0);
    return done;
}

// Stops after the composition: DAL03.DAX is not saved and nothing is handed over, and the caller
// receives the job as bytes. lasku.tmp is still written anew on the way.
std::optional<ComposedDocument> composePaidDocument(core::Till& till, InvoiceDocumentKind kind,
                                                    const InvoiceDocumentSale& sale) {
    // Both accepted kinds write lasku.tmp from the sale given. Another kind is a mistake in the
    // calling code and therefore throws instead of telling the user.
    if (kind != Kind::CashInvoice && kind != Kind::CardPaymentDocument)
        throw std::logic_error("only a document of a sale paid at the till is composed alone");
    std::optional<ComposedParts> parts = composeDocument(till, kind, sale);
    if (!parts) return std::nullopt;
    return ComposedDocument{parts->job.bytes(), parts->title, parts->naming, parts->printMode,
                            parts->body.grandTotal};
}

}  // namespace invoicing
