#include "goodsin/supplier_mail_file.h"

#include <cstdio>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/text_filters.h"
#include "core/till.h"
#include "platform/file.h"
#include "ui/message_box.h"

namespace goodsin {

namespace {

using namespace platform::literals;

constexpr int16_t kMailHeadShopWidth = 40;
constexpr int16_t kMailNameColumns = 25;
constexpr const char* kMailLineEnd = "\r\n";

// The name of a key record without its type letter, "*" when the product has none.
std::string mailKeyName(const core::Till& till, int32_t keyRecordNumber) {
    return core::padRight(keyRecordNumber < 1 ? "*" : core::keyName(till, keyRecordNumber),
                          kMailNameColumns);
}

std::string mailFileName(std::int32_t supplierKeyRecord) {
    char name[24];
    std::snprintf(name, sizeof name, "TA%06d.0EM", supplierKeyRecord);
    return name;
}

}  // namespace

std::string supplierMailHead(const core::Till& till, std::string_view address) {
    return core::padRight("EUR " + till.shopHeader1, kMailHeadShopWidth) + std::string(address) +
           "\t" + core::formatDateLong(till.transactionTime) + " " +
           core::formatTime(till.transactionTime);
}

std::string goodsReceiptMailLine(const core::Till& till, const products::ProductRecord& product,
                                 platform::Currency quantity, platform::Currency purchasePrice) {
    return product.code.str() + " " + product.name.str() + " " + product.unit.str() +
           core::formatAmount(-quantity, -8) + core::formatAmount(purchasePrice, 8) +
           core::formatAmount(product.salesPrice, 8) + " " +
           mailKeyName(till, product.classKeyRecord) + " " +
           mailKeyName(till, product.groupKeyRecord) + " " +
           core::alignRight(std::to_string(product.vatPercent), 2) + "  " +
           mailKeyName(till, product.supplierKeyRecord);
}

std::string supplierMailPath(const core::Till& till, std::int32_t supplierKeyRecord) {
    return platform::resolvePath(till.dataFolder + "upload/" + mailFileName(supplierKeyRecord));
}

std::string supplierMailBackupPath(const core::Till& till, std::int32_t supplierKeyRecord) {
    return platform::resolvePath(till.dataFolder + "upload/backup/" +
                                 mailFileName(supplierKeyRecord));
}

void writeSupplierMailLine(core::Till& till, const products::ProductRecord& product,
                           platform::Currency quantity, platform::Currency purchasePrice,
                           std::int32_t supplierKeyRecord, std::string_view supplierNotes,
                           bool orderLine) {
    if (orderLine) return;
    const std::string address = core::extractMailtoAddress(supplierNotes);
    if (address.empty()) return;
    // The transfer program may take the file away at any moment, so the line is added only once
    // the posting is stored, never rolled back; it is composed now, from the product as posted.
    // Whether it starts with the head is decided by what the file will hold when the posting's
    // earlier work is done, so that an empty file left behind never loses the head.
    const std::string path = supplierMailPath(till, supplierKeyRecord);
    const std::string told = " Toimittajan postitiedostoa "_w + path;
    try {
        const std::string before = core::contentAfterCommit(till, path);
        const std::string added =
            (before.empty() ? supplierMailHead(till, address) + kMailLineEnd : std::string()) +
            goodsReceiptMailLine(till, product, quantity, purchasePrice) + kMailLineEnd;
        core::appendAfterCommit(till, path, added, told, true);
        // The backup follows the mail file as it stands after the line; a failure of both is
        // told once.
        core::replaceAfterCommit(till, supplierMailBackupPath(till, supplierKeyRecord),
                                 before + added, told, true);
    } catch (const platform::FileError& error) {
        till.boxes.show(told + " ei voitu kirjoittaa: " + error.what(),
                        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    }
}

}  // namespace goodsin
