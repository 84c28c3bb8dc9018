#include "invoicing/owed_invoice.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <system_error>

#include "core/damaged_data_file.h"
#include "core/mark_reader.h"
#include "core/number_series.h"
#include "core/payment_code.h"
#include "core/print_after_commit.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/key_info_record.h"
#include "customers/payment_terms.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_handover.h"
#include "invoicing/invoice_text_file.h"
#include "invoicing/invoice_text_lines.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace invoicing {

using namespace platform::literals;

namespace {

constexpr std::string_view kHeading = "LASKU\r\n";
constexpr std::string_view kStoredHeading = "LASKU TALLENNETTU\r\n";
constexpr std::size_t kVoucherDigits = 6;
constexpr std::size_t kLastInvoiceNumber = 99'999;
constexpr std::size_t kLastPaymentCode = 999;
// The days of the years 100 to 9999, the dates the till's calendar has.
constexpr double kFirstDate = -657434;
constexpr double kLastDate = 2958465;
// Far above any field and any sale's lasku.tmp; a mark that claims more is not one of ours.
constexpr std::size_t kMostFieldBytes = 1024;
constexpr std::size_t kMostTextBytes = 2 * 1024 * 1024;
constexpr int64_t kMostBytes = 3 * 1024 * 1024;

std::string dateText(double date) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, date);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::optional<double> readDate(core::MarkReader& reader) {
    std::optional<std::string> text = reader.text("paiva", kMostFieldBytes);
    if (!text) return std::nullopt;
    double date = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), date);
    if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(date) ||
        date < kFirstDate || date > kLastDate)
        return std::nullopt;
    return date;
}

// lasku.tmp's lines as the build reads them: a header naming the customer's key, then lines of
// the invoice text's width.
bool isInvoiceText(const std::string& text) {
    const std::vector<std::string> lines = core::splitTextLines(text);
    if (lines.empty() || platform::leadingNumber(platform::left(lines.front(), 6)) < 1)
        return false;
    for (const std::string& line : lines) {
        if (line.size() > kInvoiceLineWidth) return false;
    }
    return true;
}

// The short texts of the mark, in their order.
struct TextFields {
    const char* name;
    std::string OwedInvoice::*field;
};
constexpr TextFields kTexts[] = {
    {"myyja", &OwedInvoice::sellerName},           {"ehto", &OwedInvoice::paymentTerm},
    {"viite", &OwedInvoice::customerReference},    {"toimitus", &OwedInvoice::deliveryDate},
    {"kehys", &OwedInvoice::customerFrameCaption}, {"ryhma", &OwedInvoice::customerGroup},
    {"lisa", &OwedInvoice::detailCaption},
};

// The payment code a mark of `kind` is made by: a sale on invoice, or an offer or order printed
// on paper.
long paymentCodeOfKind(InvoiceDocumentKind kind) {
    if (kind == InvoiceDocumentKind::Offer)
        return core::codeNumber(core::PaymentCode::OfferPrinted);
    if (kind == InvoiceDocumentKind::OrderConfirmation)
        return core::codeNumber(core::PaymentCode::OrderPrinted);
    return core::codeNumber(core::PaymentCode::Invoice);
}

bool isMarkKind(std::size_t kind) {
    for (const InvoiceDocumentKind known :
         {InvoiceDocumentKind::Invoice, InvoiceDocumentKind::InternalInvoice,
          InvoiceDocumentKind::Offer, InvoiceDocumentKind::OrderConfirmation}) {
        if (kind == static_cast<std::size_t>(known)) return true;
    }
    return false;
}

bool readNumbers(core::MarkReader& reader, OwedInvoice& owed) {
    const std::optional<std::string> voucher = reader.digitsField("tosite", kVoucherDigits);
    const std::optional<std::size_t> kind = voucher ? reader.numberField("laji", 99) : std::nullopt;
    if (!kind || !isMarkKind(*kind)) return false;
    owed.kind = static_cast<InvoiceDocumentKind>(*kind);
    // An offer made before the first sale reads voucher series 0; an invoice has its voucher.
    if (*voucher == "000000" && !isOwedPrintKind(owed.kind)) return false;
    const std::optional<std::size_t> number = reader.numberField("numero", kLastInvoiceNumber);
    const std::optional<double> date = number ? readDate(reader) : std::nullopt;
    if (!date || *number < 1) return false;
    owed.voucher = *voucher;
    owed.invoiceNumber = static_cast<int32_t>(*number);
    owed.date = *date;
    return true;
}

bool readSaleFacts(core::MarkReader& reader, OwedInvoice& owed) {
    const std::optional<std::size_t> code = reader.numberField("koodi", kLastPaymentCode);
    const std::optional<std::size_t> goods = code ? reader.numberField("rivit", 1) : std::nullopt;
    if (!goods || *code != static_cast<std::size_t>(paymentCodeOfKind(owed.kind))) return false;
    owed.paymentCode = static_cast<long>(*code);
    owed.hasGoodsLines = *goods == 1;
    for (const TextFields& text : kTexts) {
        std::optional<std::string> value = reader.text(text.name, kMostFieldBytes);
        if (!value) return false;
        owed.*text.field = std::move(*value);
    }
    std::optional<std::string> invoiceText = reader.text("teksti", kMostTextBytes);
    if (!invoiceText || !isInvoiceText(*invoiceText)) return false;
    owed.invoiceText = std::move(*invoiceText);
    return true;
}

bool markStands(const std::string& path) {
    return platform::fileExists(path) || platform::notPlainFileAt(path);
}

std::optional<OwedInvoice> readMark(const std::string& path) {
    if (platform::notPlainFileAt(path) || platform::fileLength(path) > kMostBytes)
        return std::nullopt;
    return decodeOwedInvoice(platform::File::openSharedRead(path).readAll());
}

void tellProblem(core::Till& till, const std::string& text) {
    till.boxes.show(text, ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

// A mark that is not ours to make an invoice of: set aside and named.
void setMarkAside(core::Till& till, const std::string& path) {
    try {
        tellProblem(till,
                    core::setAsideDamaged(path, "Laskun tekomerkintä ei ole kassan omaa muotoa"_w,
                                          "Siitä ei tehty eikä tulostettu laskua."_w)
                        .what());
    } catch (const platform::FileError& error) {
        tellProblem(till, error.what());
    }
}

InvoiceDocumentNaming namingOf(const core::Till& till, const OwedInvoice& owed) {
    const bool internal = owed.kind == InvoiceDocumentKind::InternalInvoice;
    return invoiceDocumentNaming(
        owed.kind, owed.invoiceNumber,
        till.registry.get("Asiakas", internal ? "Laskusarja sis" : "Laskusarja ulk", ""),
        till.storeRecord.tillId.str());
}

// An invoice stored whose hand-over the till never reached: named, a copy offered, and the mark
// goes.
void offerStoredCopy(core::Till& till, const OwedInvoice& owed) {
    const InvoiceDocumentNaming naming = namingOf(till, owed);
    const std::string document = till.dataFolder + naming.storedName;
    const int answer = till.boxes.show(
        "Tositteen "_w + owed.voucher + " lasku "_w + naming.documentNumber +
            " on tallennettu, mutta kassa pysähtyi ennen kuin lasku ehti tulostukseen.\r\nÄlä "
            "tee myyntiä tai laskua uudelleen. Tulostetaanko laskusta kopio?"_w,
        ui::kYesNo + ui::kIconExclamation, " HUOMAUTUS");
    if (answer == ui::kAnswerYes &&
        printStoredInvoiceCopy(till, document, owed.printMode) == InvoiceCopyPrint::missing) {
        tellProblem(till, "Laskua "_w + document + " ei löydy, eikä kopiota tulostettu."_w);
    }
    settleOwedHandOver(till, owedDocumentOf(till, owed, naming.documentNumber, owed.printMode));
}

// Whether the mark says its invoice is stored (its hand-over told or owed).
bool markOfStoredInvoice(const std::string& path) {
    try {
        const std::optional<OwedInvoice> owed = readMark(path);
        return owed && owed->stored;
    } catch (const platform::FileError&) {
        return false;
    }
}

void buildFromMark(core::Till& till, const OwedInvoice& owed) {
    InvoiceDocumentSale sale;
    sale.paymentCode = owed.paymentCode;
    sale.internal = owed.kind == InvoiceDocumentKind::InternalInvoice;
    sale.body.hasGoodsLines = owed.hasGoodsLines;
    sale.customerFrameCaption = owed.customerFrameCaption;
    sale.customerGroup = owed.customerGroup;
    sale.detailCaption = owed.detailCaption;
    sale.deliveryDate = owed.deliveryDate;
    sale.customerReference = owed.customerReference;
    sale.owed = &owed;
    buildInvoiceDocument(till, owed.kind, sale);
}

bool askRetry(core::Till& till, const OwedInvoice& owed, const std::string& number) {
    return till.boxes.show(
               "Tosite "_w + owed.voucher + " on tallennettu, mutta sen laskua "_w + number +
                   " ei tehty. Laskun tiedot ovat tallessa tiedostossa "_w + owedInvoicePath(till) +
                   ".\r\nValitse Uudelleen, kun levy toimii. Jos valitset "
                   "Peruuta, lasku tehdään, kun kassa seuraavan kerran käynnistyy "
                   "tai kun seuraava laskumyynti maksetaan. Älä tee myyntiä "
                   "uudelleen."_w,
               ui::kRetryCancel + ui::kIconExclamation, " VIRHETILANNE") == ui::kAnswerRetry;
}

// A bracket left unfinished (a store whose mark's delete waits) is finished before the mark is
// made, so that the mark made is the one the disk keeps; false when it cannot be, which is told.
bool settleEarlierBracket(core::Till& till) {
    try {
        core::WriteModeScope bracket(till);
        bracket.leave();
        return true;
    } catch (const std::exception& error) {
        tellProblem(till, "Tietokansioon ei voitu kirjoittaa: "_w + error.what() + "."_w);
        return false;
    }
}

// The mark as the disk holds it; none when there is none, it was set aside or it cannot be read,
// each told but the first.
std::optional<OwedInvoice> markToMake(core::Till& till, const std::string& path) {
    if (!markStands(path)) return std::nullopt;
    try {
        std::optional<OwedInvoice> owed = readMark(path);
        if (!owed) setMarkAside(till, path);
        return owed;
    } catch (const platform::FileError& error) {
        tellProblem(till, error.what());
        return std::nullopt;
    }
}

void tellFinished(core::Till& till, const OwedInvoice& owed, const std::string& number) {
    till.boxes.show("Tosite "_w + owed.voucher + " oli tallennettu, mutta sen lasku "_w + number +
                        " jäi tekemättä, kun kassa pysähtyi tai levy ei toiminut.\r\nLasku "_w +
                        number + " on nyt tehty. Älä tee myyntiä uudelleen."_w,
                    ui::kOkOnly + ui::kIconInformation, " HUOMAUTUS");
}

// The words the boxes of an owed offer or order confirmation name it by.
struct PrintWords {
    std::string stored;     // "Tarjous 00012 on tallennettu"
    std::string markOf;     // "Tarjouksen 00012"
    std::string unprinted;  // ", mutta sitä ei tulostettu"
    std::string stopped;    // ", mutta kassa pysähtyi ennen kuin se ehti tulostukseen"
    std::string again;      // "Älä tee tarjousta uudelleen."
    std::string question;   // "Tulostetaanko tarjous?"
    std::string document;   // "tarjous"
};

PrintWords printWordsOf(const OwedInvoice& owed) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(owed.invoiceNumber));
    const std::string stored = storedDocumentLine(owed.kind, owed.invoiceNumber);
    const std::string again = notAgainLine(owed.kind);
    if (owed.kind == InvoiceDocumentKind::Offer) {
        return {stored,
                "Tarjouksen "_w + digits,
                ", mutta sitä ei tulostettu"_w,
                ", mutta kassa pysähtyi ennen kuin se ehti tulostukseen"_w,
                again,
                "Tulostetaanko tarjous?"_w,
                "tarjous"_w};
    }
    return {stored,
            "Tilauksen "_w + digits,
            ", mutta sen tilausvahvistusta ei tulostettu"_w,
            ", mutta kassa pysähtyi ennen kuin sen tilausvahvistus ehti tulostukseen"_w,
            again,
            "Tulostetaanko tilausvahvistus?"_w,
            "tilausvahvistus"_w};
}

// The sale's own print that never reached the print program (the build told why): what is
// stored and the option that builds the same document again, as the sale's print names them.
void tellSalePrintMissing(core::Till& till) {
    tellProblem(till, "Asiakirjaa ei tulostettu."_w + core::afterPrintFailure(till));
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

// The offer or order confirmation of a mark: printed from it alone, then the mark goes. Found at
// the start or the next sale (`told`), it is named and its print offered once; the sale's own is
// printed without a question. True when no mark is left.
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
            settleOwedHandOver(till, owedDocumentOf(till, owed, number, {}));
            return !markStands(path);
        }
        if (!askRetryPrint(till, owed)) return false;
    }
}

// The mark of the document of `kind` numbered `number` that the sale in the window is to print,
// written inside the bracket that stores what it belongs to.
void recordMark(core::Till& till, const InvoiceDocumentSale& sale, const std::string& voucher,
                InvoiceDocumentKind kind, int32_t number) {
    // The customer's form and payment term as the document reads them: the stored term.
    customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::loadIntoForm);
    customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::showPaymentTerm);
    OwedInvoice owed;
    owed.voucher = voucher;
    owed.kind = kind;
    owed.invoiceNumber = number;
    owed.date = till.clock.now();
    owed.sellerName = till.signIn.sellerName.str();
    owed.paymentTerm = customers::currentPaymentTerm(till);
    owed.customerReference = sale.customerReference;
    owed.deliveryDate = sale.deliveryDate;
    owed.paymentCode = isOwedPrintKind(kind) ? paymentCodeOfKind(kind) : sale.paymentCode;
    owed.hasGoodsLines = sale.body.hasGoodsLines;
    owed.customerFrameCaption = sale.customerFrameCaption;
    owed.customerGroup = sale.customerGroup;
    owed.detailCaption = sale.detailCaption;
    owed.invoiceText = platform::File::openSharedRead(invoiceTextPath(till)).readAll();
    core::replaceWithBracket(till, owedInvoicePath(till), encodeOwedInvoice(owed));
}

}  // namespace

std::string encodeOwedInvoice(const OwedInvoice& owed) {
    std::string bytes(owed.stored ? kStoredHeading : kHeading);
    core::putMarkValue(bytes, "tosite", owed.voucher);
    core::putMarkValue(bytes, "laji", std::to_string(static_cast<int>(owed.kind)));
    core::putMarkValue(bytes, "numero", std::to_string(owed.invoiceNumber));
    core::putMarkText(bytes, "paiva", dateText(owed.date));
    core::putMarkValue(bytes, "koodi", std::to_string(owed.paymentCode));
    core::putMarkValue(bytes, "rivit", owed.hasGoodsLines ? "1" : "0");
    for (const TextFields& text : kTexts) core::putMarkText(bytes, text.name, owed.*text.field);
    core::putMarkText(bytes, "teksti", owed.invoiceText);
    core::putMarkText(bytes, "tulostus", owed.printMode);
    return bytes;
}

std::optional<OwedInvoice> decodeOwedInvoice(std::string_view bytes) {
    core::MarkReader reader(bytes);
    OwedInvoice owed;
    owed.stored = reader.take(kStoredHeading);
    if ((!owed.stored && !reader.take(kHeading)) || !readNumbers(reader, owed) ||
        !readSaleFacts(reader, owed))
        return std::nullopt;
    std::optional<std::string> printMode = reader.text("tulostus", kMostFieldBytes);
    if (!printMode || !reader.atEnd() || (owed.stored && isOwedPrintKind(owed.kind)))
        return std::nullopt;
    owed.printMode = std::move(*printMode);
    return owed;
}

std::string owedInvoicePath(const core::Till& till) {
    return till.workFolder + "DALMO." + till.storeRecord.tillId.str() + "J";
}

void recordOwedInvoice(core::Till& till, const std::string& voucher) {
    const std::optional<InvoiceDocumentSale> sale = invoiceDocumentSaleOfWindow(till);
    if (!sale) return;
    const InvoiceDocumentKind kind =
        sale->internal ? InvoiceDocumentKind::InternalInvoice : InvoiceDocumentKind::Invoice;
    recordMark(till, *sale, voucher, kind,
               sale->internal ? till.controlRecord.internalInvoiceSeries
                              : till.controlRecord.externalInvoiceSeries);
}

void recordOwedPrint(core::Till& till, InvoiceDocumentKind kind, int32_t number) {
    const std::optional<InvoiceDocumentSale> sale = invoiceDocumentSaleOfWindow(till);
    if (!sale) return;
    // The header of a document of the window reads the voucher series as it stands.
    char voucher[16];
    std::snprintf(voucher, sizeof voucher, "%06d",
                  static_cast<int>(core::advanceNumberSeries(till, 1, 0)));
    recordMark(till, *sale, voucher, kind, number);
}

std::string storedDocumentLine(InvoiceDocumentKind kind, int32_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(number));
    return (kind == InvoiceDocumentKind::Offer ? "Tarjous "_w : "Tilaus "_w) + digits +
           " on tallennettu"_w;
}

std::string notAgainLine(InvoiceDocumentKind kind) {
    return kind == InvoiceDocumentKind::Offer ? "Älä tee tarjousta uudelleen."_w
                                              : "Älä tee tilausta uudelleen."_w;
}

bool isOwedPrintKind(InvoiceDocumentKind kind) {
    return kind == InvoiceDocumentKind::Offer || kind == InvoiceDocumentKind::OrderConfirmation;
}

OwedDocument owedDocumentOf(const core::Till& till, const OwedInvoice& owed,
                            const std::string& documentNumber, const std::string& printMode) {
    OwedDocument document{
        owedInvoicePath(till), owed.voucher, documentNumber, owed.invoiceText, {}, {}, {}, {}};
    if (isOwedPrintKind(owed.kind)) {
        const PrintWords words = printWordsOf(owed);
        document.markOf = words.markOf;
        document.whenUnprinted = core::afterPrintFailure(till);
        document.whenGivenUp = words.stored +
                               ". Valitse Uudelleen, kun levy toimii. Jos "
                               "valitset Peruuta, kassa kysyy seuraavalla "
                               "käynnistyksellä, tulostetaanko "_w +
                               words.document + ": tulosta se vain, jos "_w + words.document +
                               " puuttuu."_w;
        return document;
    }
    OwedInvoice stored = owed;
    stored.stored = true;
    stored.printMode = printMode;
    document.storedMark = encodeOwedInvoice(stored);
    document.markOf = "Laskun "_w + documentNumber;
    document.whenGivenUp =
        "Lasku on tallennettu. Valitse Uudelleen, kun levy toimii. Jos valitset Peruuta, kassa "
        "kysyy seuraavalla käynnistyksellä, tulostetaanko laskusta kopio: tulosta se vain, jos "
        "lasku puuttuu."_w;
    return document;
}

void makeSaleInvoice(core::Till& till, InvoiceDocumentKind kind) {
    if (owedInvoiceStands(till)) {
        makeOwedInvoice(till, false);
    } else {
        printInvoiceDocument(till, kind);
    }
}

bool owedInvoiceStands(const core::Till& till) {
    return markStands(platform::resolvePath(owedInvoicePath(till)));
}

bool makeOwedInvoice(core::Till& till, bool told) {
    const std::string path = platform::resolvePath(owedInvoicePath(till));
    for (;;) {
        std::optional<OwedInvoice> owed = markToMake(till, path);
        if (!owed) return !markStands(path);
        const std::string number = namingOf(till, *owed).documentNumber;
        // Read again once any earlier bracket is finished: its commit may have taken the mark.
        if (settleEarlierBracket(till)) {
            owed = markToMake(till, path);
            if (!owed) return !markStands(path);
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
        if (!askRetry(till, *owed, number)) return false;
    }
}

}  // namespace invoicing
