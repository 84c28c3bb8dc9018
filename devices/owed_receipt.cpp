#include "devices/owed_receipt.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "core/damaged_data_file.h"
#include "core/mark_reader.h"
#include "core/payment_code.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "devices/device_settings.h"
#include "devices/devices_state.h"
#include "devices/owed_receipt_proof.h"
#include "devices/owed_receipt_seal.h"
#include "devices/print_buffer.h"
#include "devices/print_list_copy.h"
#include "devices/receipt_lines.h"
#include "devices/receipt_printing.h"
#include "devices/sale_receipt_view.h"
#include "devices/spool_file.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/list_box.h"
#include "ui/message_box.h"

namespace devices {

using namespace platform::literals;

namespace {

constexpr std::string_view kHeading = "KUITTI\r\n";
constexpr std::size_t kVoucherDigits = 6;
constexpr std::size_t kDocumentDigits = 5;

// The mark's field naming what stored the receipt, with the digits of its number.
struct StoredBy {
    OwedReceiptOf of;
    std::string_view field;
    std::size_t digits;
};
constexpr StoredBy kStoredBy[] = {{OwedReceiptOf::Voucher, "tosite=", kVoucherDigits},
                                  {OwedReceiptOf::Offer, "tarjous=", kDocumentDigits},
                                  {OwedReceiptOf::Order, "tilaus=", kDocumentDigits}};

const StoredBy& storedBy(OwedReceiptOf of) {
    for (const StoredBy& by : kStoredBy) {
        if (by.of == of) return by;
    }
    return kStoredBy[0];
}

// "Tosite 000004 on tallennettu", "Tarjous 00012 on tallennettu", and what not to make again.
std::string storedLine(const OwedReceipt& owed) {
    const char* what = owed.of == OwedReceiptOf::Offer   ? "Tarjous "
                       : owed.of == OwedReceiptOf::Order ? "Tilaus "
                                                         : "Tosite ";
    return what + owed.voucher + " on tallennettu";
}
std::string notAgain(const OwedReceipt& owed) {
    if (owed.of == OwedReceiptOf::Offer) return "Älä tee tarjousta uudelleen."_w;
    if (owed.of == OwedReceiptOf::Order) return "Älä tee tilausta uudelleen."_w;
    return "Älä tee myyntiä uudelleen."_w;
}
// Far above any receipt; a mark that claims more is not one of ours.
constexpr std::size_t kMostLines = 5000;
constexpr int64_t kMostBytes = 512 * 1024;

// The receipt the sale in the window is about to print on a receipt printer, as
// dispatchPrintList prints it; none when it prints none.
std::optional<OwedReceipt> receiptOfSale(core::Till& till, const std::string& voucher) {
    SaleReceiptView* sale = saleReceiptView(till, false);
    if (sale == nullptr || !receiptPrinterSet(till)) return std::nullopt;
    const core::PaymentCode code =
        core::paymentCodeOfText(sale->paymentCodeText()).value_or(core::PaymentCode::TypedCard);
    if (code == core::PaymentCode::Invoice) return std::nullopt;
    OwedReceipt owed{voucher, listLines(&sale->slipLines(), true),
                     listLines(&sale->receiptLines(), true)};
    if (owed.receipt.empty()) return std::nullopt;
    if (owed.cardPart.empty() && !documentAllowed(till, document_code::kTillTransactions))
        return std::nullopt;
    return owed;
}

// Whether the spool file ends with the bytes of these lines: the run stopped after spooling
// them, before the mark learnt of it, and they go out with the next print of that spool.
bool waitsIn(const core::Till& till, const std::string& spool,
             const std::vector<std::string>& lines) {
    const std::string path = platform::resolvePath(till.programFolder + spool);
    if (lines.empty() || !platform::fileExists(path) || platform::notPlainFileAt(path))
        return false;
    const std::string bytes = spoolBytesOf(till, lines);
    try {
        return platform::File::openSharedRead(path).readAll().ends_with(bytes);
    } catch (const platform::FileError&) {
        // A spool that cannot be read holds nothing the till could send either.
        return false;
    }
}

// The same of either spool a document of this till's printer may wait in.
bool waitsInSpool(const core::Till& till, const std::vector<std::string>& lines) {
    const std::string field = portField(deviceSetting(till, "Portti"));
    for (const std::string& previous : {std::string(), std::string(kFirstLineSpool)}) {
        if (waitsIn(till, receiptSpoolName(field, previous), lines)) return true;
    }
    return false;
}

// The mark written inside the bracket that stores its document, its seal first: as written, and
// as it will be once its card part is in the spool.
void writeOwedMark(core::Till& till, const OwedReceipt& owed) {
    std::vector<std::string> sealed{encodeOwedReceipt(owed)};
    if (!owed.cardPart.empty()) {
        OwedReceipt alone = owed;
        alone.cardPart.clear();
        sealed.push_back(encodeOwedReceipt(alone));
    }
    sealOwedReceipt(till, sealed);
    core::replaceWithBracket(till, owedReceiptPath(till), sealed.front());
}

void tellMarkStays(core::Till& till, const std::exception& error) {
    till.boxes.show(
        "Kuitin tulostusmerkintää "_w + owedReceiptPath(till) + " ei voitu poistaa: "_w +
            error.what() +
            ".\r\nKuitti on jo tulostimella, ja seuraava käynnistys poistaa merkinnän "
            "tulostamatta mitään. Jos kassa silloin kuitenkin kysyy kuitin kopiota, tulosta kopio "
            "vain, jos asiakkaan kuitti puuttuu."_w,
        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

// The mark once the card part is in the spool: the receipt alone is owed. Changed in a bracket
// of its own, so that a stop midway leaves the mark as it was and no work file behind. A mark
// that cannot be changed is told, since the next start would offer the card part again.
void markCardPartSpooled(core::Till& till, OwedReceipt owed) {
    owed.cardPart.clear();
    const auto tell = [&till](const std::string& what) {
        till.boxes.show(what +
                            ".\r\nAllekirjoitettava tosite on jo tulostimella. Jos kassa kysyy "
                            "seuraavalla käynnistyksellä kopiota, tulosta vain se, mikä "
                            "asiakkaalta puuttuu."_w,
                        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    };
    const std::string alone = encodeOwedReceipt(owed);
    try {
        core::WriteModeScope bracket(till);
        core::replaceWithBracket(till, owedReceiptPath(till), alone);
        bracket.commit();
    } catch (const std::exception& error) {
        tell("Kuitin tulostusmerkintää "_w + owedReceiptPath(till) + " ei voitu muuttaa: "_w +
             error.what());
        return;
    }
    // Only now does the seal let the card part go: a stop before leaves the mark as it was, and
    // sealed. A seal that cannot be changed still holds the mark as it was too: the mark as it
    // stands owes the receipt alone, but one put back with its card part would offer it again.
    try {
        sealOwedReceipt(till, {alone});
    } catch (const platform::FileError& error) {
        tell("Kuitin tulostusmerkinnän sinettiä ei voitu muuttaa: "_w + error.what());
    }
}

void printCopy(core::Till& till, const OwedReceipt& owed) {
    if (!owed.cardPart.empty()) {
        fillPrintBuffer(till, owed.cardPart);
        printReceiptBuffer(till, "");
    }
    fillPrintBuffer(till, owed.receipt);
    printReceiptBuffer(till, "", [&till] { settleSpooledReceipt(till); });
}

int askCopy(core::Till& till, const OwedReceipt& owed) {
    const std::string text =
        owed.cardPart.empty()
            ? storedLine(owed) +
                  ", mutta kassa pysähtyi ennen kuin sen kuitti ehti tulostimelle.\r\n"_w +
                  notAgain(owed) + " Tulostetaanko kuitista kopio asiakkaalle?"_w
            : storedLine(owed) +
                  ", mutta kassa pysähtyi ennen kuin sen allekirjoitettava tosite ja kuitti "
                  "ehtivät tulostimelle.\r\n"_w +
                  notAgain(owed) + " Tulostetaanko niistä kopiot?"_w;
    return till.boxes.show(text, ui::kYesNo + ui::kIconExclamation, " HUOMAUTUS");
}

// A seal left with no mark of its own goes; one that cannot go is told, since a mark put back
// would print again.
void dropSeal(core::Till& till) {
    try {
        unsealOwedReceipt(till);
    } catch (const platform::FileError& error) {
        till.boxes.show(error.what(), ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    }
}

// The mark's bytes and what they read as; none read when it is no plain file, one with other
// names (the till's own mark has one), or larger than any mark.
struct FoundMark {
    std::string bytes;
    std::optional<OwedReceipt> owed;
};

FoundMark readMark(const std::string& path) {
    if (platform::notPlainFileAt(path) || platform::hasOtherNamesAt(path) ||
        platform::fileLength(path) > kMostBytes)
        return {};
    FoundMark found{platform::File::openSharedRead(path).readAll(), std::nullopt};
    found.owed = decodeOwedReceipt(found.bytes);
    return found;
}

// The mark as a print finds it; none when there is none, or when it cannot be read, is not of its
// layout or is not sealed: the start that offers the copy reads it again and tells.
std::optional<OwedReceipt> markDuringPrint(const core::Till& till) {
    // Spelt as the till makes it: a look that every print makes stays cheap in a large folder.
    const std::string path = owedReceiptPath(till);
    if (!platform::fileExistsAsSpelt(path)) return std::nullopt;
    try {
        FoundMark found = readMark(path);
        if (!found.owed || unsealedMark(till, found.bytes)) return std::nullopt;
        return std::move(found.owed);
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

}  // namespace

void setOwedMarkAside(core::Till& till, const std::string& path, const std::string& finding) {
    std::string told;
    try {
        told = core::setAsideDamaged(path, finding, "Siitä ei tulostettu mitään."_w).what();
    } catch (const platform::FileError& error) {
        told = error.what();
    }
    till.boxes.show(told, ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

std::string encodeOwedReceipt(const OwedReceipt& owed) {
    std::string bytes(kHeading);
    bytes += std::string(storedBy(owed.of).field) + owed.voucher + "\r\n";
    core::putMarkLines(bytes, "kortti", owed.cardPart);
    core::putMarkLines(bytes, "kuitti", owed.receipt);
    return bytes;
}

std::optional<OwedReceipt> decodeOwedReceipt(std::string_view bytes) {
    core::MarkReader reader(bytes);
    const auto width = static_cast<std::size_t>(kReceiptWidth);
    if (!reader.take(kHeading)) return std::nullopt;
    OwedReceipt owed;
    const StoredBy* by = nullptr;
    for (const StoredBy& candidate : kStoredBy) {
        if (reader.take(candidate.field)) {
            by = &candidate;
            break;
        }
    }
    if (by == nullptr) return std::nullopt;
    owed.of = by->of;
    const std::optional<std::string> voucher = reader.digits(by->digits);
    if (!voucher || !reader.take("\r\n")) return std::nullopt;
    // Offers and orders are numbered from 1.
    if (owed.of != OwedReceiptOf::Voucher && *voucher == std::string(kDocumentDigits, '0'))
        return std::nullopt;
    owed.voucher = *voucher;
    std::optional<std::vector<std::string>> cardPart = reader.lines("kortti", kMostLines, width);
    if (!cardPart) return std::nullopt;
    std::optional<std::vector<std::string>> receipt = reader.lines("kuitti", kMostLines, width);
    if (!receipt || receipt->empty() || !reader.atEnd()) return std::nullopt;
    owed.cardPart = std::move(*cardPart);
    owed.receipt = std::move(*receipt);
    return owed;
}

std::string owedReceiptPath(const core::Till& till) {
    return till.workFolder + "DALMO." + till.storeRecord.tillId.str() + "K";
}

void recordOwedReceipt(core::Till& till, const std::string& voucher) {
    if (const std::optional<OwedReceipt> owed = receiptOfSale(till, voucher))
        writeOwedMark(till, *owed);
}

void recordOwedCopy(core::Till& till, OwedReceiptOf of, int32_t number) {
    SaleReceiptView* sale = saleReceiptView(till, false);
    if (sale == nullptr || !receiptPrinterSet(till)) return;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(number));
    const OwedReceipt owed{digits, listLines(&sale->slipLines(), true),
                           listLines(&sale->receiptLines(), true), of};
    if (!owed.receipt.empty()) writeOwedMark(till, owed);
}

void settleOwedReceipt(core::Till& till) {
    // The seal goes after the mark. A mark that stays is sealed as settled: the next start
    // removes it and prints nothing, and one put back once it has gone finds no seal.
    try {
        core::deleteMarkFile(owedReceiptPath(till), till.workFolder);
    } catch (const platform::FileError& markStays) {
        try {
            settleOwedReceiptSeal(till);
        } catch (const platform::FileError& sealStays) {
            // The seal holds the mark owed still: the next start offers its copy, as the cashier
            // is told.
            throw platform::FileError(std::string(markStays.what()) +
                                          "; kuitin sinettiä ei voitu merkitä hoidetuksi: "_w +
                                          sealStays.what(),
                                      markStays.failure());
        }
        throw;
    }
    unsealOwedReceipt(till);
}

void settleSpooledReceipt(core::Till& till) {
    try {
        settleOwedReceipt(till);
    } catch (const platform::FileError& error) {
        tellMarkStays(till, error);
    }
}

void settleOwedReceiptWaitingInSpool(core::Till& till) {
    const std::optional<OwedReceipt> owed = markDuringPrint(till);
    if (!owed) return;
    const std::string& spool = till.devices.currentSpoolFile;
    if (waitsIn(till, spool, owed->receipt)) {
        settleSpooledReceipt(till);
    } else if (waitsIn(till, spool, owed->cardPart)) {
        markCardPartSpooled(till, *owed);
    }
}

void settleSpooledCardPart(core::Till& till) {
    const std::optional<OwedReceipt> owed = markDuringPrint(till);
    if (owed && !owed->cardPart.empty()) markCardPartSpooled(till, *owed);
}

void offerOwedReceipt(core::Till& till) {
    const std::string path = platform::resolvePath(owedReceiptPath(till));
    if (!platform::fileExists(path) && !platform::notPlainFileAt(path)) {
        // A seal whose mark went (the till stopped between the two) decides nothing.
        dropSeal(till);
        return;
    }
    FoundMark found;
    try {
        found = readMark(path);
    } catch (const platform::FileError& error) {
        till.boxes.show(error.what(), ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        return;
    }
    std::optional<OwedReceipt>& owed = found.owed;
    std::optional<std::string> why;
    if (!owed) {
        why = "ei ole kassan omaa muotoa"_w;
    } else if (settledMark(till, found.bytes)) {
        // Its receipt was settled and only its removal failed: it goes, and prints nothing.
        settleSpooledReceipt(till);
        return;
    } else if (!(why = unsealedMark(till, found.bytes))) {
        why = unprovenOwedReceipt(till, *owed);
    }
    if (why) {
        setOwedMarkAside(till, path, "Kuitin tulostusmerkintä "_w + *why);
        dropSeal(till);
        return;
    }
    if (!waitsInSpool(till, owed->receipt)) {
        // A card part that waits for the next print goes out with it: the receipt alone is owed.
        if (waitsInSpool(till, owed->cardPart)) owed->cardPart.clear();
        if (askCopy(till, *owed) == ui::kAnswerYes) printCopy(till, *owed);
    }
    settleSpooledReceipt(till);
}

}  // namespace devices
