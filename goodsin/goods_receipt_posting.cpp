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
#include "core/other_till_words.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "devices/devices_state.h"
#include "devices/owed_goods_receipt.h"
#include "goodsin/goods_receipt_voucher_lines.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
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

constexpr int kStockFieldIndex = 5;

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

// The line being received, as the steps of its posting work it out and hand it on.
struct ReceivedLine {
    // As typed: the quantity's text ("<quantity>/<order id>" for an order line), its value, the
    // net price and the total.
    std::string quantityText;
    bool orderLine = false;
    Currency quantity;
    Currency purchasePrice;
    Currency typedTotal;
    // Worked out: the unit price (total / quantity to two decimals), the net total and the value
    // with VAT.
    Currency unitPrice;
    Currency netTotal;
    Currency grossValue;
    // The stock the line starts from (as the inventory dialog counted it, else as stored), and
    // whether it is booked as an inventory first.
    Currency counted;
    bool inventoryCorrection = false;
    // The stock and average price before the purchase, and the change of the stock's value.
    Currency stockBefore;
    Currency averageBefore;
    Currency valueChange;
};

// The supplier's key record the purchase is chained to, and where it is stored.
struct SupplierChain {
    core::KeyRecord key;
    int32_t indexPosition = 0;
    int32_t recordNumber = 0;
};

// The purchase record of the line, before the supplier's key is looked up.
core::LogRecord purchaseRecord(const core::Till& till, const products::ProductRecord& product,
                               const ReceivedLine& line, int32_t voucherNumber) {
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

// The first line after a print starts a new voucher; the inventory total runs on until the print.
void startVoucherWhenNew(core::Till& till, GoodsReceiptWindow& w) {
    GoodsInState& voucher = till.goodsin;
    if (voucher.goodsReceiptLineCount != 0) return;
    till.transactionTime = till.clock.now();
    voucher.purchaseVoucherNumber = 0;
    voucher.goodsReceiptValue = Currency();
    voucher.pickupNoticeTotal = Currency();
    voucher.goodsReceiptTotal = Currency();
    voucher.inventoryLineCount = 0;
    w.ostlistb.clear();
}

// The line as typed, with the stock it starts from: the inventory dialog's count, and its next
// inventory, when it changed either. The hidden posting field shows that stock.
ReceivedLine typedLine(core::Till& till, GoodsReceiptWindow& w, products::ProductRecord& product) {
    ReceivedLine line;
    line.quantityText = w.osto[0].text();
    line.orderLine = line.quantityText.find('/') != std::string::npos;
    line.quantity = core::amountValue(line.quantityText);
    line.purchasePrice = core::amountValue(w.osto[1].text());
    line.typedTotal = core::amountValue(w.osto[2].text());
    const ReceiptLine& shown = till.goodsin.line;
    std::string stockText = platform::trimLeft(core::formatAmount(product.stockQuantity, -9));
    if (shown.counted()) {
        line.inventoryCorrection = true;
        stockText = core::formatAmount(shown.stockCounted, 100);
        product.inventoryIntervalDays = shown.inventoryIntervalDays;
        product.inventoryDate = till.transactionTime;
    }
    w.osto[kStockFieldIndex].setText(stockText);
    line.counted = core::amountValue(stockText);
    return line;
}

// Stock plus quantity, or the stock's value plus the total, beyond the largest purchase line:
// told, the focus on the field to mend.
bool beyondLimits(core::Till& till, GoodsReceiptWindow& w, const products::ProductRecord& product,
                  const ReceivedLine& line) {
    const Currency limit = till.controlRecord.maxPurchaseLineAmount;
    if (platform::magnitude(line.counted + line.quantity) > limit) {
        core::showMessage(till, core::Message::quantityTooLarge);
        w.osto[0].setFocus();
        return true;
    }
    if (platform::magnitude(platform::times(product.averagePrice, line.counted) + line.typedTotal) >
        limit) {
        core::showMessage(till, core::Message::stockValueTooLarge);
        w.osto[1].setFocus();
        return true;
    }
    return false;
}

// The unit price and net total of the line; a line with a quantity leaves its label job.
void workOutPrices(core::Till& till, const products::ProductRecord& product, ReceivedLine& line) {
    if (line.quantity != Currency()) {
        line.unitPrice = twoDecimalQuotient(line.typedTotal, line.quantity);
        writeLabelJob(till, product, till.goodsin.line.salesPriceText, line.quantity,
                      line.orderLine);
    }
    line.netTotal = platform::times(line.unitPrice, line.quantity);
}

// The stock counted, or a purchase that brings the stock to 0, or stock without an average price
// valued at the line's unit price: an inventory record first, the product written at once.
void postInventoryCorrection(core::Till& till, GoodsReceiptWindow& w,
                             products::ProductRecord& product, int32_t recordNumber,
                             ReceivedLine& line) {
    Currency stockAfter = line.counted + line.quantity;
    if (line.quantity != Currency() && stockAfter == Currency()) line.inventoryCorrection = true;
    if (product.averagePrice == Currency() && line.unitPrice != Currency() &&
        line.counted != Currency()) {
        stockAfter = Currency();
        line.inventoryCorrection = true;
    }
    if (!line.inventoryCorrection && line.counted == product.stockQuantity) return;
    const Currency valuation = stockAfter != Currency() ? product.averagePrice : line.unitPrice;
    GoodsInState& voucher = till.goodsin;
    ++voucher.inventoryLineCount;
    product.stockMode = "0";
    core::LogRecord counting =
        makeInventoryLogRecord(till, product, line.counted, valuation,
                               takeInventoryVoucherNumber(till), voucher.inventoryLineCount);
    const int32_t number = core::appendLogRecord(till, counting);
    product.stockQuantity = line.counted;
    product.lastLogRecord = number;
    product.averagePrice = valuation;
    product.inventoryDate = till.transactionTime;
    product.lastTouchedAt = till.transactionTime;
    core::writeRecord(till.files.at(core::kItemSlot), recordNumber, product);
    addInventoryVoucherLines(till, w.ostlistb, counting, product);
}

// The purchase on the product's stock and average price and on the voucher's totals.
void addPurchaseToStock(core::Till& till, products::ProductRecord& product, ReceivedLine& line) {
    GoodsInState& voucher = till.goodsin;
    line.stockBefore = product.stockQuantity;
    line.averageBefore = product.averagePrice;
    const Currency valueBefore = platform::times(line.averageBefore, line.stockBefore);
    product.stockQuantity += line.quantity;
    voucher.supplierLinePosted = true;
    voucher.goodsReceiptTotal += line.netTotal;
    line.grossValue =
        platform::times(line.quantity, till.goodsin.line.vatPerUnit + line.purchasePrice);
    voucher.goodsReceiptValue += line.grossValue;
    if (product.stockQuantity != Currency()) {
        product.averagePrice =
            twoDecimalQuotient(valueBefore + line.netTotal, product.stockQuantity);
    }
    line.valueChange = platform::times(product.averagePrice, product.stockQuantity) - valueBefore;
}

// The line on the purchase voucher, whose number its first line takes inside its bracket: a line
// taken back gives the number back. The voucher's number.
int32_t addToPurchaseVoucher(core::Till& till, GoodsReceiptWindow& w,
                             const products::ProductRecord& product, const ReceivedLine& line) {
    GoodsInState& voucher = till.goodsin;
    if (voucher.purchaseVoucherNumber == 0) {
        voucher.purchaseVoucherNumber =
            core::advanceNumberSeries(till, core::kPurchaseVoucherSeries, 1);
    }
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
    addPurchaseVoucherLines(till, w.ostlista, entry, w.akoodi2.text(),
                            voucher.purchaseVoucherNumber);
    w.ostnayta(0, 1);
    return voucher.purchaseVoucherNumber;
}

// The purchase record of the line, chained to the supplier's key (created when new).
core::LogRecord supplierPurchase(core::Till& till, const GoodsReceiptWindow& w,
                                 const products::ProductRecord& product, const ReceivedLine& line,
                                 int32_t voucherNumber, SupplierChain& supplier) {
    core::LogRecord purchase = purchaseRecord(till, product, line, voucherNumber);
    purchase.amount1 = line.valueChange;
    purchase.amount4 = line.stockBefore;
    purchase.amount5 = line.averageBefore;
    purchase.attribute =
        platform::upperCase(w.torek[1].text()).find("KÄTEI"_w) != std::string::npos ? 1 : -1;
    purchase.keyRecordNumber =
        core::findOrCreateKeyRecord(till, "H" + platform::trim(w.akoodi2.text()));
    supplier.key = till.keyRecord;
    supplier.indexPosition = till.lastKeyIndexPosition;
    supplier.recordNumber = till.lastKeyRecordNumber;
    purchase.extra = supplier.key.lastEventRecord;
    return purchase;
}

// The purchase written when something is received: nothing received drops the purchase's changes
// to the product (the inventory's stay); a product outside stock accounting asks first.
void writePurchase(core::Till& till, products::ProductRecord& product, int32_t recordNumber,
                   const ReceivedLine& line, core::LogRecord& purchase, SupplierChain& supplier) {
    if (line.quantity == Currency() || line.orderLine) {
        if (const auto stored = core::readRecord<products::ProductRecord>(
                till.files.at(core::kItemSlot), recordNumber)) {
            product = *stored;
        }
    }
    if (!line.orderLine && product.stockMode.view() == "E") {
        askStockAccounting(till, product, purchase);
    }
    if (line.quantity == Currency() || line.orderLine) return;
    const int32_t number = core::appendLogRecord(till, purchase);
    supplier.key.lastEventRecord = number;
    core::writeRecord(till.files.at(core::kKeyIndexSlot), supplier.indexPosition, supplier.key);
    core::writeRecord(till.files.at(core::kKeySlot), supplier.recordNumber, supplier.key);
    till.keyRecord = supplier.key;
    product.lastLogRecord = number;
}

// The product finished and written: its price when received free, the order rows the line books
// (the row chosen for the line, as its quantity decided, then an order line's own row), and its
// supplier.
void finishProduct(core::Till& till, products::ProductRecord& product, int32_t recordNumber,
                   const ReceivedLine& line, int32_t supplierKey) {
    const std::string code = platform::trimRight(product.code.view());
    if (!line.orderLine) {
        if (product.stockQuantity == Currency() && line.unitPrice == Currency() &&
            line.purchasePrice != Currency()) {
            product.averagePrice = line.purchasePrice;
        }
        product.lastTouchedAt = till.transactionTime;
    }
    GoodsInState& voucher = till.goodsin;
    if (!voucher.pendingOrderBooking.empty()) {
        updateSupplierOrderBook(till, supplierKey, code, voucher.pendingOrderBooking,
                                line.purchasePrice);
        voucher.pendingOrderBooking.clear();
    }
    if (line.orderLine) {
        updateSupplierOrderBook(till, supplierKey, code, line.quantityText, line.unitPrice);
    }
    if (line.quantity >= Currency()) product.supplierKeyRecord = supplierKey;
    core::writeRecord(till.files.at(core::kItemSlot), recordNumber, product);
}

// The line is emptied for the next product once it is stored: the code field, entered, empties
// the whole line (and the serials typed), which a line taken back still needs.
void emptyLineOnceStored(core::Till& till) {
    core::runAfterCommit(till, [](core::Till& stored) {
        GoodsReceiptWindow& window = stored.app->form<GoodsReceiptWindow>(stored);
        window.Tkoodi2.setText("");
        window.Tkoodi2.setFocus();
        for (int index = 0; index <= 2; ++index) window.osto[index].setText("");
    });
}

// The received line booked: the inventory first when called for, the purchase, its record and the
// product, the mail line and the emptying of the line once stored.
void bookReceivedLine(core::Till& till, GoodsReceiptWindow& w, products::ProductRecord& product,
                      int32_t recordNumber, ReceivedLine& line) {
    postInventoryCorrection(till, w, product, recordNumber, line);
    addPurchaseToStock(till, product, line);
    const int32_t voucherNumber = addToPurchaseVoucher(till, w, product, line);
    SupplierChain supplier;
    core::LogRecord purchase = supplierPurchase(till, w, product, line, voucherNumber, supplier);
    postLineSerials(till, w, purchase);
    writePurchase(till, product, recordNumber, line, purchase, supplier);
    finishProduct(till, product, recordNumber, line, purchase.keyRecordNumber);
    writeSupplierMailLine(till, product, line.quantity, line.purchasePrice,
                          purchase.keyRecordNumber, w.torek[1].text(), line.orderLine);
    emptyLineOnceStored(till);
}

}  // namespace

bool postGoodsReceiptLine(core::Till& till) {
    if (till.writeModeDepth < 1) {
        throw std::logic_error("a goods-receipt line is posted only inside the write-mode bracket");
    }
    GoodsReceiptWindow& w = till.app->form<GoodsReceiptWindow>(till);
    startVoucherWhenNew(till, w);

    // Another till may have purged the product since it was shown: nothing is written then.
    const int32_t recordNumber =
        core::holdFoundItem(till, core::findItemByCode(till, w.Tkoodi2.text()));
    if (recordNumber < 1) {
        core::showMessage(till, core::Message::productNotInRegister);
        w.osto[0].setFocus();
        return false;
    }
    products::ProductRecord& product = till.currentProduct;
    const std::string restoreText =
        platform::trimLeft(core::formatAmount(product.stockQuantity, -9));
    ReceivedLine line = typedLine(till, w, product);
    if (beyondLimits(till, w, product, line)) {
        w.osto[kStockFieldIndex].setText(restoreText);
        return false;
    }
    ++till.goodsin.goodsReceiptLineCount;
    workOutPrices(till, product, line);
    bookReceivedLine(till, w, product, recordNumber, line);
    // The voucher prints only when the receipt ends: until then its print is owed, and a run that
    // ends first leaves its next start the mark to print it by.
    devices::recordOwedGoodsReceipt(till, till.goodsin.purchaseVoucherNumber);
    return true;
}

struct PostingStateKept::Kept {
    GoodsInState voucher;
    Currency inventoryVoucherTotal;
    products::ProductRecord product;
    std::vector<std::string> purchaseLines;
    std::vector<std::string> inventoryLines;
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
    kept_->code = w.Tkoodi2.text();
    for (int index = 0; index <= kStockFieldIndex; ++index) {
        kept_->lineFields.push_back(w.osto[index].text());
    }
}

PostingStateKept::~PostingStateKept() = default;

void PostingStateKept::restoreAndTell(const std::exception& error) {
    GoodsReceiptWindow& w = till_.app->form<GoodsReceiptWindow>(till_);
    till_.goodsin = kept_->voucher;
    till_.devices.inventoryVoucherTotal = kept_->inventoryVoucherTotal;
    till_.currentProduct = kept_->product;
    putListLinesBack(w.ostlista, kept_->purchaseLines);
    putListLinesBack(w.ostlistb, kept_->inventoryLines);
    w.Tkoodi2.setText(kept_->code);
    for (int index = 0; index <= kStockFieldIndex; ++index) {
        w.osto[index].setText(kept_->lineFields[static_cast<std::size_t>(index)]);
    }
    w.ostnayta(0, 0);
    if (!kept_->code.empty()) w.osto[2].setFocus();
    till_.boxes.show(
        " Riviä ei kirjattu: "_w + error.what() + "\r\nRivi on yhä auki. "_w +
            core::whatToDoAfter(error, "Tarkista tietokansion yhteys ja yritä uudelleen."_w),
        ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
}

bool postGoodsReceiptLineStored(core::Till& till) {
    PostingStateKept kept(till);
    const uint64_t commitsBefore = till.rollbackJournal.commitCount();
    bool taken = false;
    try {
        core::WriteModeScope bracket(till);
        taken = postGoodsReceiptLine(till);
        bracket.commit();
        return taken;
    } catch (const platform::FileError& error) {
        if (till.rollbackJournal.commitCount() == commitsBefore) {
            kept.restoreAndTell(error);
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
