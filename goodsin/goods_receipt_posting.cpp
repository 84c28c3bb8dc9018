#include "goodsin/goods_receipt_posting.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/field_value.h"
#include "core/file_table.h"
#include "core/item_index.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/messages.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "devices/devices_state.h"
#include "goodsin/goods_receipt_voucher_lines.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/inventory_dialog.h"
#include "goodsin/inventory_log_line.h"
#include "goodsin/label_job.h"
#include "goodsin/order_books.h"
#include "goodsin/supplier_mail_file.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/serial_number_dialogs.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace goodsin {

using namespace platform::literals;
using platform::Currency;

namespace {

constexpr int16_t kPurchaseVoucherSeries = 2;
constexpr int kStockFieldIndex = 5;
constexpr int kVatFieldIndex = 7;

std::string postingDigits(const char* format, int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// A quotient as the posting rounds it to two decimals: the exact quotient to 1/10,000 (a half to
// the even neighbour), then as its two-decimal text shows it (a half away from zero).
Currency twoDecimalQuotient(Currency numerator, Currency denominator) {
    return platform::quotient(numerator, denominator).rounded(2);
}

// The line as typed and worked out, read once.
struct PostedLine {
    std::string quantityText;
    bool orderLine = false;
    Currency quantity;
    Currency purchasePrice;
    Currency unitPrice;
    Currency netTotal;
    Currency grossValue;
};

// The purchase record of the line, before the supplier's key is looked up.
core::LogRecord purchaseRecord(const core::Till& till, const products::ProductRecord& product,
                               const PostedLine& line, int32_t voucherNumber) {
    core::LogRecord record;
    record.setType(core::LogRecordType::GoodsIn);
    record.voucherNumber = postingDigits("%06d", voucherNumber);
    record.lineNumber = postingDigits("%03d", till.goodsin.goodsReceiptLineCount);
    record.eventTime = till.transactionTime;
    record.storeId = till.storeRecord.storeId;
    record.tillId = till.storeRecord.tillId;
    record.userCode = till.signIn.sellerCode;
    record.itemCode = product.code.view();
    record.amount2 = line.unitPrice;
    record.amount3 = line.quantity;
    record.productChainLink = product.lastLogRecord;
    record.link = static_cast<int32_t>(
        core::wholeUnits(platform::times(line.grossValue, Currency::fromUnits(100))));
    return record;
}

// The serial numbers typed for a serial-numbered product's line, logged under the purchase
// record's reference ("H" also when it becomes "h"). The dialog is unloaded only once the
// posting is stored, so that a line whose bracket is taken back keeps what was typed.
void postLineSerials(core::Till& till, const GoodsReceiptWindow& w,
                     const core::LogRecord& purchase) {
    const std::string name = w.TNIMI2.text();
    if (name.empty() || name.back() != '/') return;
    if (!products::isSerialNumberProduct(till, name, w.mpanot.text())) return;
    auto* serials = core::existingWindow<products::GoodsReceiptSerialDialog>(till);
    if (serials == nullptr || !serials->isLoaded()) return;
    serials->PutData("H" + purchase.voucherNumber.str() + "-" + purchase.lineNumber.str() + "\t" +
                     core::formatDateLong(till.transactionTime));
    core::runAfterCommit(till,
                         [](core::Till& stored) { products::discardGoodsReceiptSerials(stored); });
}

// A product outside stock accounting: the user decides whether its stock is counted from now on.
// No leaves it outside: an "h" record, its stock 0.
void askStockAccounting(core::Till& till, products::ProductRecord& product,
                        core::LogRecord& purchase) {
    const int answer =
        till.boxes.show(" Tämä tuote ei kuulu varastokirjanpidon piiriin. "_w + "\r\n" +
                            " Käynnistetäänkö varastokirjanpito ? "_w,
                        ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2, " Kysymys ");
    if (answer == ui::kAnswerYes) {
        product.stockMode = "0";
        return;
    }
    product.stockQuantity = Currency();
    purchase.amount4 = Currency();
    purchase.setType(core::LogRecordType::GoodsInOutsideStock);
}

}  // namespace

bool postGoodsReceiptLine(core::Till& till) {
    if (till.writeModeDepth < 1) {
        throw std::logic_error("a goods-receipt line is posted only inside the write-mode bracket");
    }
    GoodsReceiptWindow& w = till.app->form<GoodsReceiptWindow>(till);
    InventoryDialog& inventory = till.app->form<InventoryDialog>(till);
    GoodsInState& voucher = till.goodsin;

    // The first line after a print starts a new voucher; the inventory total runs on until the
    // print.
    if (voucher.goodsReceiptLineCount == 0) {
        till.transactionTime = till.clock.now();
        voucher.purchaseVoucherNumber = 0;
        voucher.goodsReceiptValue = Currency();
        voucher.pickupNoticeTotal = Currency();
        voucher.goodsReceiptTotal = Currency();
        voucher.inventoryLineCount = 0;
        w.ostlistb.clear();
    }

    // Another till may have purged the product since it was shown: nothing is written then.
    const int32_t recordNumber =
        core::holdFoundItem(till, core::findItemByCode(till, w.Tkoodi2.text()));
    if (recordNumber < 1) {
        core::showMessage(till, core::Message::productNotInRegister);
        w.osto[0].setFocus();
        return false;
    }
    products::ProductRecord& product = till.currentProduct;
    ui::TextBox& stockField = w.osto[kStockFieldIndex];
    const std::string restoreText =
        platform::trimLeft(core::formatAmount(product.stockQuantity, -9));
    stockField.setText(restoreText);

    // The inventory dialog changed the stock or the next inventory month.
    bool inventoryCorrection = false;
    if (inventory.inv[3].text() != inventory.inv[2].tag() || w.vsaldo.tag() != w.vsaldo.caption()) {
        inventoryCorrection = true;
        stockField.setText(w.vsaldo.caption());
        product.inventoryIntervalDays =
            static_cast<int16_t>(core::wholeValue(inventory.inv[3].tag()));
        product.inventoryDate = till.transactionTime;
    }

    const Currency counted = core::amountValue(stockField.text());
    const Currency typedQuantity = core::amountValue(w.osto[0].text());
    const Currency limit = till.controlRecord.maxPurchaseLineAmount;
    if (platform::magnitude(counted + typedQuantity) > limit) {
        core::showMessage(till, core::Message::quantityTooLarge);
        stockField.setText(restoreText);
        w.osto[0].setFocus();
        return false;
    }
    if (platform::magnitude(platform::times(product.averagePrice, counted) +
                            core::amountValue(w.osto[2].text())) > limit) {
        core::showMessage(till, core::Message::stockValueTooLarge);
        stockField.setText(restoreText);
        w.osto[1].setFocus();
        return false;
    }

    ++voucher.goodsReceiptLineCount;
    PostedLine line;
    line.quantityText = w.osto[0].text();
    line.orderLine = line.quantityText.find('/') != std::string::npos;
    line.quantity = typedQuantity;
    line.purchasePrice = core::amountValue(w.osto[1].text());
    const Currency typedTotal = core::amountValue(w.osto[2].text());
    if (line.quantity != Currency()) {
        line.unitPrice = twoDecimalQuotient(typedTotal, line.quantity);
        writeLabelJob(till, product, w.Mhinta.caption(), line.quantity, line.orderLine);
    }
    line.netTotal = platform::times(line.unitPrice, line.quantity);

    // A purchase that brings the stock to 0, or stock without an average price, is valued at the
    // line's unit price first.
    Currency stockAfter = counted + line.quantity;
    if (line.quantity != Currency() && stockAfter == Currency()) inventoryCorrection = true;
    if (product.averagePrice == Currency() && line.unitPrice != Currency() &&
        counted != Currency()) {
        stockAfter = Currency();
        inventoryCorrection = true;
    }
    if (inventoryCorrection || counted != product.stockQuantity) {
        const Currency valuation = stockAfter != Currency() ? product.averagePrice : line.unitPrice;
        ++voucher.inventoryLineCount;
        product.stockMode = "0";
        core::LogRecord counting =
            makeInventoryLogRecord(till, product, counted, valuation,
                                   takeInventoryVoucherNumber(till), voucher.inventoryLineCount);
        const int32_t number = core::appendLogRecord(till, counting);
        product.stockQuantity = counted;
        product.lastLogRecord = number;
        product.averagePrice = valuation;
        product.inventoryDate = till.transactionTime;
        product.lastTouchedAt = till.transactionTime;
        core::writeRecord(till.files.at(core::kItemSlot), recordNumber, product);
        addInventoryVoucherLines(till, w.ostlistb, counting, product);
    }

    // The purchase.
    const Currency stockBefore = product.stockQuantity;
    const Currency averageBefore = product.averagePrice;
    const Currency valueBefore = platform::times(averageBefore, stockBefore);
    product.stockQuantity += line.quantity;
    w.akoodi2.setTag("T");
    voucher.goodsReceiptTotal += line.netTotal;
    line.grossValue = platform::times(
        line.quantity, core::amountValue(w.osto[kVatFieldIndex].tag()) + line.purchasePrice);
    voucher.goodsReceiptValue += line.grossValue;
    if (product.stockQuantity != Currency()) {
        product.averagePrice =
            twoDecimalQuotient(valueBefore + line.netTotal, product.stockQuantity);
    }
    const Currency valueChange =
        platform::times(product.averagePrice, product.stockQuantity) - valueBefore;

    // Taken inside the bracket of the voucher's first line: a line taken back gives it back.
    if (voucher.purchaseVoucherNumber == 0) {
        voucher.purchaseVoucherNumber = core::advanceNumberSeries(till, kPurchaseVoucherSeries, 1);
    }
    const int32_t voucherNumber = voucher.purchaseVoucherNumber;
    PurchaseVoucherEntry entry;
    entry.code = product.code.str();
    entry.name = w.TNIMI2.text();
    entry.unit = product.unit.str();
    entry.quantityText = line.quantityText;
    entry.orderLine = line.orderLine;
    entry.quantity = line.quantity;
    entry.purchasePrice = line.purchasePrice;
    entry.netTotal = line.netTotal;
    entry.salesPrice = product.salesPrice;
    addPurchaseVoucherLines(till, w.ostlista, entry, w.akoodi2.text(), voucherNumber);
    w.ostnayta(0, 1);

    core::LogRecord purchase = purchaseRecord(till, product, line, voucherNumber);
    purchase.amount1 = valueChange;
    purchase.amount4 = stockBefore;
    purchase.amount5 = averageBefore;
    purchase.attribute =
        platform::upperCase(w.torek[1].text()).find("KÄTEI"_w) != std::string::npos ? 1 : -1;
    purchase.keyRecordNumber =
        core::findOrCreateKeyRecord(till, "H" + platform::trim(w.akoodi2.text()));
    core::KeyRecord supplier = till.keyRecord;
    const int32_t supplierIndexPosition = till.lastKeyIndexPosition;
    const int32_t supplierRecordNumber = till.lastKeyRecordNumber;
    purchase.extra = supplier.lastEventRecord;

    postLineSerials(till, w, purchase);

    // Nothing received: the purchase's changes are dropped, the inventory's stay.
    if (line.quantity == Currency() || line.orderLine) {
        if (const auto stored = core::readRecord<products::ProductRecord>(
                till.files.at(core::kItemSlot), recordNumber)) {
            product = *stored;
        }
    }
    if (!line.orderLine && product.stockMode.view() == "E") {
        askStockAccounting(till, product, purchase);
    }
    if (line.quantity != Currency() && !line.orderLine) {
        const int32_t number = core::appendLogRecord(till, purchase);
        supplier.lastEventRecord = number;
        core::writeRecord(till.files.at(core::kKeyIndexSlot), supplierIndexPosition, supplier);
        core::writeRecord(till.files.at(core::kKeySlot), supplierRecordNumber, supplier);
        till.keyRecord = supplier;
        product.lastLogRecord = number;
    }

    const std::string code = platform::trimRight(product.code.view());
    if (!line.orderLine) {
        if (product.stockQuantity == Currency() && line.unitPrice == Currency() &&
            line.purchasePrice != Currency()) {
            product.averagePrice = line.purchasePrice;
        }
        product.lastTouchedAt = till.transactionTime;
    }
    // The order row chosen for the line, as its quantity decided, then an order line's own row.
    if (!voucher.pendingOrderBooking.empty()) {
        updateSupplierOrderBook(till, purchase.keyRecordNumber, code, voucher.pendingOrderBooking,
                                line.purchasePrice);
        voucher.pendingOrderBooking.clear();
    }
    if (line.orderLine) {
        updateSupplierOrderBook(till, purchase.keyRecordNumber, code, line.quantityText,
                                line.unitPrice);
    }
    if (line.quantity >= Currency()) product.supplierKeyRecord = purchase.keyRecordNumber;
    core::writeRecord(till.files.at(core::kItemSlot), recordNumber, product);

    writeSupplierMailLine(till, product, line.quantity, line.purchasePrice,
                          purchase.keyRecordNumber, w.torek[1].text(), line.orderLine);

    // The line is emptied for the next product once it is stored: the code field, entered,
    // empties the whole line (and the serials typed), which a line taken back still needs.
    core::runAfterCommit(till, [](core::Till& stored) {
        GoodsReceiptWindow& window = stored.app->form<GoodsReceiptWindow>(stored);
        window.Tkoodi2.setText("");
        window.Tkoodi2.setFocus();
        for (int index = 0; index <= 2; ++index) window.osto[index].setText("");
    });
    return true;
}

struct PostingStateKept::Kept {
    GoodsInState voucher;
    Currency inventoryVoucherTotal;
    products::ProductRecord product;
    std::vector<std::string> purchaseLines;
    std::vector<std::string> inventoryLines;
    std::string supplierMark;
    std::string code;
    std::vector<std::string> lineFields;
};

namespace {

std::vector<std::string> keptListLines(const ui::ListBox& list) {
    std::vector<std::string> lines;
    for (int index = 0; index < list.listCount(); ++index) lines.push_back(list.list(index));
    return lines;
}

void putListLinesBack(ui::ListBox& list, const std::vector<std::string>& lines) {
    list.clear();
    for (const std::string& line : lines) list.addItem(line);
}

}  // namespace

PostingStateKept::PostingStateKept(core::Till& till)
    : till_(till), kept_(std::make_unique<Kept>()) {
    const GoodsReceiptWindow& w = till.app->form<GoodsReceiptWindow>(till);
    kept_->voucher = till.goodsin;
    kept_->inventoryVoucherTotal = till.devices.inventoryVoucherTotal;
    kept_->product = till.currentProduct;
    kept_->purchaseLines = keptListLines(w.ostlista);
    kept_->inventoryLines = keptListLines(w.ostlistb);
    kept_->supplierMark = w.akoodi2.tag();
    kept_->code = w.Tkoodi2.text();
    for (int index = 0; index <= kStockFieldIndex; ++index) {
        kept_->lineFields.push_back(w.osto[index].text());
    }
}

PostingStateKept::~PostingStateKept() = default;

void PostingStateKept::restoreAndTell(const std::string& reason) {
    GoodsReceiptWindow& w = till_.app->form<GoodsReceiptWindow>(till_);
    till_.goodsin = kept_->voucher;
    till_.devices.inventoryVoucherTotal = kept_->inventoryVoucherTotal;
    till_.currentProduct = kept_->product;
    putListLinesBack(w.ostlista, kept_->purchaseLines);
    putListLinesBack(w.ostlistb, kept_->inventoryLines);
    w.akoodi2.setTag(kept_->supplierMark);
    w.Tkoodi2.setText(kept_->code);
    for (int index = 0; index <= kStockFieldIndex; ++index) {
        w.osto[index].setText(kept_->lineFields[static_cast<std::size_t>(index)]);
    }
    w.ostnayta(0, 0);
    if (!kept_->code.empty()) w.osto[2].setFocus();
    till_.boxes.show(" Riviä ei kirjattu: "_w + reason + "\r\n" +
                         "Rivi on yhä auki. Tarkista tietokansion yhteys ja yritä uudelleen."_w,
                     ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
}

bool postGoodsReceiptLineStored(core::Till& till) {
    PostingStateKept kept(till);
    const uint64_t commitsBefore = till.rollbackJournal.commitCount();
    bool taken = false;
    try {
        core::WriteModeScope bracket(till);
        taken = postGoodsReceiptLine(till);
        bracket.leave();
        return taken;
    } catch (const platform::FileError& error) {
        if (till.rollbackJournal.commitCount() == commitsBefore) {
            kept.restoreAndTell(error.what());
            return false;
        }
        // The leave failed past its commit point: the line is stored and is not offered again.
        till.boxes.show(
            "Rivi on kirjattu; tallennuksen viimeistely ei onnistunut: "_w + error.what() + ".",
            ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        return taken;
    }
}

}  // namespace goodsin
