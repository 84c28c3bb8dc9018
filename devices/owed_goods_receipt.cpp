#include "devices/owed_goods_receipt.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "core/damaged_data_file.h"
#include "core/mark_reader.h"
#include "core/number_series.h"
#include "core/print_after_commit.h"
#include "core/print_service.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/told_change.h"
#include "devices/devices_state.h"
#include "devices/goods_receipt_print.h"
#include "devices/goods_receipt_view.h"
#include "devices/owed_receipt.h"
#include "devices/owed_receipt_seal.h"
#include "devices/print_bookkeeping.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace devices {

using namespace platform::literals;

namespace {

constexpr std::string_view kGoodsHeading = "OSTOKUITTI\r\n";
constexpr std::string_view kCash = "KT";
constexpr std::string_view kOnAccount = "OT";
constexpr std::size_t kPurchaseVoucherDigits = 6;
// Far above any goods receipt; a mark that claims more is not one of ours.
constexpr std::size_t kMostGoodsLines = 20000;
constexpr std::size_t kMostGoodsWidth = 256;
constexpr int64_t kMostGoodsBytes = 4 * 1024 * 1024;

// "Ostokuitti 000012".
std::string voucherWords(const OwedGoodsReceipt& owed) {
    return "Ostokuitti "_w + owed.voucher;
}

constexpr SealedMark kGoods = SealedMark::GoodsReceipt;

// The mark's bytes and what they read as; none read when it is no plain file, one with other
// names (the till's own mark has one), or larger than any mark.
struct FoundGoodsMark {
    std::string bytes;
    std::optional<OwedGoodsReceipt> owed;
};

FoundGoodsMark readGoodsReceiptMark(const std::string& path) {
    if (platform::notPlainFileAt(path) || platform::hasOtherNamesAt(path) ||
        platform::fileLength(path) > kMostGoodsBytes)
        return {};
    FoundGoodsMark found{platform::File::openSharedRead(path).readAll(), std::nullopt};
    found.owed = decodeOwedGoodsReceipt(found.bytes);
    return found;
}

// The mark a line's bracket is about to replace, when its seal holds it owed: a bracket taken
// back puts it back, and it must still print. None when there is none or it is not sealed.
std::optional<std::string> sealedMarkNow(const core::Till& till) {
    const std::string path = owedGoodsReceiptPath(till);
    if (!platform::fileExists(path)) return std::nullopt;
    try {
        FoundGoodsMark found = readGoodsReceiptMark(path);
        if (!found.owed || unsealedMark(till, found.bytes, kGoods)) return std::nullopt;
        return std::move(found.bytes);
    } catch (const platform::FileError&) {
        // Unreadable, it is set aside at the next start whatever the seal says.
        return std::nullopt;
    }
}

// Why the mark is not borne out, as a finding that names it; none when the purchase voucher
// series has given its number.
std::optional<std::string> unprovenGoodsReceipt(core::Till& till, const OwedGoodsReceipt& owed) {
    const int32_t given = core::advanceNumberSeries(till, core::kPurchaseVoucherSeries, 0);
    if (platform::leadingNumber(owed.voucher) > given)
        return "nimeää ostokuitin "_w + owed.voucher + ", jonka numeroa ei ole vielä annettu"_w;
    return std::nullopt;
}

bool askPrint(core::Till& till, const OwedGoodsReceipt& owed) {
    return till.boxes.show(voucherWords(owed) +
                               ": sen rivit on tallennettu, mutta ohjelma päättyi ennen kuin "
                               "ostokuitin tulostus valmistui.\r\nÄlä kirjaa tavaroita "
                               "uudelleen. Tulostetaanko ostokuitti nyt? Jos se jo tulostui, "
                               "vastaa Ei."_w,
                           ui::kYesNo + ui::kIconExclamation, " HUOMAUTUS") == ui::kAnswerYes;
}

// What a mark that stays costs: the next start offers the voucher again.
std::string markStaysWords() {
    return "Kun kassa seuraavan kerran käynnistyy, se tarjoaa ostokuittia uudelleen. Tulosta se "
           "vain, jos sitä ei ole jo tulostettu."_w;
}

// What a mark left once its vouchers printed costs: its seal says so, and the next start removes
// it without a word, unless the seal could not say so either.
std::string printedMarkStaysWords() {
    return "Ostokuitti on tulostettu, ja seuraava käynnistys poistaa merkinnän tulostamatta "
           "mitään. Jos kassa silloin kuitenkin tarjoaa ostokuittia, tulosta se vain, jos sitä ei "
           "ole jo tulostettu."_w;
}

// A seal that cannot go or change is told: a mark put back would print again.
void tellSealStays(core::Till& till, const std::exception& error) {
    till.boxes.show(error.what(), ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

void dropGoodsSeal(core::Till& till) {
    try {
        unsealOwedReceipt(till, kGoods);
    } catch (const platform::FileError& error) {
        tellSealStays(till, error);
    }
}

// Once the bracket that settled the mark has committed: the seal goes with the mark, or, when
// the mark could not go, says its vouchers are settled.
void sealAfterSettling(core::Till& till) {
    if (!platform::fileExists(owedGoodsReceiptPath(till)) &&
        !platform::notPlainFileAt(owedGoodsReceiptPath(till))) {
        dropGoodsSeal(till);
        return;
    }
    try {
        settleOwedReceiptSeal(till, kGoods);
    } catch (const platform::FileError& error) {
        tellSealStays(till, error);
    }
}

// A mark the start prints nothing of (declined, or settled before) goes, and then its seal; one
// that stays keeps its seal, and the cashier is told what the next start does with it (`stays`).
void removeMarkAtStart(core::Till& till, const std::string& path, const std::string& stays) {
    try {
        core::deleteMarkFile(path, till.workFolder);
    } catch (const platform::FileError& error) {
        till.boxes.show("Ostokuitin tulostusmerkintää "_w + owedGoodsReceiptPath(till) +
                            " ei voitu poistaa: "_w + error.what() + ".\r\n" + stays,
                        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        return;
    }
    dropGoodsSeal(till);
}

// The print offered, in one bracket with the mark's going: a print taken back leaves the mark
// for the next start.
void printOwed(core::Till& till, const OwedGoodsReceipt& owed) {
    runDayChange(till, core::DocumentKind::goodsReceipt);
    const core::PrintAfterCommit printing(
        till, voucherWords(owed) + " on tallennettu."_w,
        "Kun kirjoitin ja levy toimivat, tulosta tosite raporttien päiväkirjasta "
        "OSTOPÄIVÄKIRJA (2). Älä kirjaa tavaroita uudelleen."_w);
    const std::size_t takenBefore = till.devices.handOversTakenInBrackets;
    const std::string again = "Kassa tarjoaa sitä uudelleen seuraavalla käynnistyksellä."_w;
    // A printer that took the voucher before the bracket was taken back has printed it.
    const auto notStoredNow = [&]() -> std::pair<std::string, std::string> {
        if (till.devices.handOversTakenInBrackets == takenBefore)
            return {"Ostokuittia "_w + owed.voucher + " ei tulostettu", again};
        return {voucherWords(owed) + " tulostui, mutta sitä ei merkitty tulostetuksi"_w,
                again + " Vastaa silloin Ei."};
    };
    core::changeInToldBracket(
        till,
        {"Ostokuittia "_w + owed.voucher + " ei tulostettu", again,
         voucherWords(owed) + " on tulostettu", notStoredNow},
        [&] {
            settleOwedGoodsReceipt(till);
            printGoodsReceiptDocuments(till, owed.print);
        },
        [] {});
}

}  // namespace

std::string encodeOwedGoodsReceipt(const OwedGoodsReceipt& owed) {
    std::string bytes(kGoodsHeading);
    core::putMarkValue(bytes, "tosite", owed.voucher);
    core::putMarkValue(bytes, "laji", owed.print.cashPurchase ? kCash : kOnAccount);
    core::putMarkLines(bytes, "inventointi", owed.print.inventoryPart);
    core::putMarkLines(bytes, "kuitti", owed.print.voucher);
    return bytes;
}

std::optional<OwedGoodsReceipt> decodeOwedGoodsReceipt(std::string_view bytes) {
    core::MarkReader reader(bytes);
    if (!reader.take(kGoodsHeading)) return std::nullopt;
    OwedGoodsReceipt owed;
    std::optional<std::string> voucher = reader.digitsField("tosite", kPurchaseVoucherDigits);
    // The series numbers from 1.
    if (!voucher || *voucher == std::string(kPurchaseVoucherDigits, '0')) return std::nullopt;
    owed.voucher = std::move(*voucher);
    if (!reader.take("laji=")) return std::nullopt;
    if (reader.take(kCash)) {
        owed.print.cashPurchase = true;
    } else if (!reader.take(kOnAccount)) {
        return std::nullopt;
    }
    if (!reader.take("\r\n")) return std::nullopt;
    std::optional<std::vector<std::string>> inventory =
        reader.lines("inventointi", kMostGoodsLines, kMostGoodsWidth);
    if (!inventory) return std::nullopt;
    std::optional<std::vector<std::string>> voucherLines =
        reader.lines("kuitti", kMostGoodsLines, kMostGoodsWidth);
    if (!voucherLines || voucherLines->empty() || !reader.atEnd()) return std::nullopt;
    owed.print.inventoryPart = std::move(*inventory);
    owed.print.voucher = std::move(*voucherLines);
    return owed;
}

std::string owedGoodsReceiptPath(const core::Till& till) {
    return till.workFolder + "DALMO." + till.storeRecord.tillId.str() + "T";
}

void recordOwedGoodsReceipt(core::Till& till, int32_t voucherNumber) {
    GoodsReceiptView* receipt = goodsReceiptView(till);
    if (receipt == nullptr) return;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06d", static_cast<int>(voucherNumber));
    const OwedGoodsReceipt owed{digits, goodsReceiptPrintOf(till, *receipt)};
    // A voucher that prints nothing is owed nothing, and one owed before goes.
    if (!goodsReceiptPrintsAnything(till, owed.print)) {
        settleOwedGoodsReceipt(till);
        return;
    }
    // Written in place, its old bytes kept by the bracket: each line of a voucher rewrites the
    // mark, and a replace under a second name would leave one for every line to remove. Sealed
    // first, with the mark it replaces, which a bracket taken back puts back.
    const std::string bytes = encodeOwedGoodsReceipt(owed);
    // No commit since a line last sealed: the mark on disk is that line's, or the one its
    // bracket, taken back, put back; either way the one sealed before it is what a taking back
    // restores.
    std::optional<DevicesState::GoodsMarkBeforeBracket>& before =
        till.devices.goodsMarkBeforeBracket;
    const uint64_t commits = till.rollbackJournal.commitCount();
    if (!before || before->commits != commits) before = {commits, sealedMarkNow(till)};
    std::vector<std::string> sealed{bytes};
    if (before->bytes) sealed.push_back(*before->bytes);
    sealOwedReceipt(till, sealed, kGoods);
    platform::File mark = core::openWithBracket(till, owedGoodsReceiptPath(till));
    mark.writeAt(0, bytes);
    mark.truncate(static_cast<int64_t>(bytes.size()));
}

void settleOwedGoodsReceipt(core::Till& till) {
    const std::string path = owedGoodsReceiptPath(till);
    if (platform::fileExists(path)) {
        core::deleteWithBracket(till, path, printedMarkStaysWords());
        core::runAfterCommit(till, sealAfterSettling);
    }
}

void offerOwedGoodsReceipt(core::Till& till) {
    const std::string path = platform::resolvePath(owedGoodsReceiptPath(till));
    if (!platform::fileExists(path) && !platform::notPlainFileAt(path)) {
        // A seal whose mark went (the till stopped between the two) decides nothing.
        dropGoodsSeal(till);
        return;
    }
    FoundGoodsMark found;
    try {
        found = readGoodsReceiptMark(path);
    } catch (const platform::FileError& error) {
        till.boxes.show(error.what(), ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        return;
    }
    const std::optional<OwedGoodsReceipt>& owed = found.owed;
    std::optional<std::string> why;
    if (!owed) {
        why = "ei ole kassan omaa muotoa"_w;
    } else if (settledMark(till, found.bytes, kGoods)) {
        // Its vouchers printed and only its removal failed: it goes, and prints nothing.
        removeMarkAtStart(till, path, printedMarkStaysWords());
        return;
    } else if (!(why = unsealedMark(till, found.bytes, kGoods))) {
        why = unprovenGoodsReceipt(till, *owed);
    }
    if (why) {
        setOwedMarkAside(till, path, "Ostokuitin tulostusmerkintä "_w + *why);
        dropGoodsSeal(till);
        return;
    }
    if (askPrint(till, *owed)) {
        printOwed(till, *owed);
        return;
    }
    removeMarkAtStart(till, path, markStaysWords());
}

}  // namespace devices
