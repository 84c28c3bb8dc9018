#include "sale/sale_rebuild.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/file_table.h"
#include "core/item_index.h"
#include "core/kassa_window.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"
#include "devices/receipt_text.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "sale/field_value.h"
#include "sale/free_text_dialog.h"
#include "sale/on_screen_receipt.h"
#include "sale/payment_key_filter.h"
#include "sale/payment_values.h"
#include "sale/sale_line_checks.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

using namespace platform::literals;
using platform::Currency;
using products::ProductRecord;

namespace {

const char* const kWorkFileName = "DALMO.tmr";
constexpr int16_t kEmptiesKassaReceipt = 2;
// The rest that the last line's quantity absorbs when its price alone cannot.
const Currency kLargestRest = Currency::fromRaw(50);

// What one rebuild carries from line to line.
struct Rebuild {
    bool scale = false;
    Currency remaining;  // new total - old total, less what the lines so far took
    // The prices scale by newTotal / oldTotal; nothing is left of them without an old total.
    Currency oldTotal;
    Currency newTotal;
    int32_t headerKey = 0;  // the key record of "D*": lines priced without a benefit
};

// The product's VAT percent when the line was stored without it (a customer without VAT) and
// "AlvTapa" of section "Asiakas" leaves the VAT to the entry; else 0.
int64_t vatToPutBack(core::Till& till, const SaleLineRecord& line) {
    const ProductRecord& product = till.currentProduct;
    const bool storedWithoutVat =
        line.vatPercent < product.vatPercent && till.registry.get("Asiakas", "AlvTapa", "").empty();
    return storedWithoutVat ? product.vatPercent : 0;
}

std::string fieldQuantityText(Currency quantity) {
    return platform::trimLeft(core::formatAmount(quantity, -9));
}

void fillScaledLine(core::Till& till, SaleWindow& w, const SaleLineRecord& line, bool last,
                    Rebuild& rebuild) {
    const ProductRecord& product = till.currentProduct;
    w.Tuoteyks.setCaption(std::string(product.unit.view()));
    w.Tnimi.setText(line.lineText.str());
    w.setStoredLineName(platform::trimRight(product.name.view()));
    w.setLineBenefitKeyRecord(line.benefitKeyRecord);

    // The scaling runs on the prices as stored, so that the remaining difference stays in the
    // units of the totals; a line stored without VAT shows its VAT again for the entry to take off.
    const Currency listPrice = line.listPrice;
    const Currency stored = line.unitPrice;
    Currency quantity = line.quantity;
    const Currency scaledPrice =
        rebuild.oldTotal == Currency{}
            ? Currency{}
            : scaled(stored, rebuild.newTotal.raw(), rebuild.oldTotal.raw());
    Currency price = roundToCents(scaledPrice);
    if (last && quantity != Currency{}) {
        price = quotient(times(quantity, stored) + rebuild.remaining, quantity);
    }
    rebuild.remaining += times(quantity, stored) - times(quantity, price);
    if (last && magnitude(rebuild.remaining) > kLargestRest && price != Currency{}) {
        quantity = quotient(times(price, quantity) + rebuild.remaining, price);
    }

    const int64_t vat = vatToPutBack(till, line);
    w.ovhtxt.setText(core::formatUnitPrice(till, grossOfVat(listPrice, vat)));
    w.Mhinta.setText(core::commaToPoint(core::formatAmount(grossOfVat(price, vat), 100)));
    if (line.discountPercent != 0 && listPrice > price) {
        w.ale.setText(
            core::formatDiscountPercent(till, magnitude(percentOf(listPrice - price, listPrice))));
    }
    w.Mkpl.setText(fieldQuantityText(quantity));
}

struct StoredPrices {
    Currency unitPrice;
    Currency listPrice;
};

void fillRepricedLine(core::Till& till, SaleWindow& w, const SaleLineRecord& line,
                      const Rebuild& rebuild) {
    products::showFoundItem(till);
    w.Tnimi.setText(line.lineText.str());
    const int64_t vat = vatToPutBack(till, line);
    const StoredPrices stored{grossOfVat(line.unitPrice, vat), grossOfVat(line.listPrice, vat)};
    const Currency shownPrice = amountValue(w.Mhinta.text());
    if (shownPrice == Currency{} || stored.unitPrice > stored.listPrice) {
        w.ovhtxt.setText(core::formatUnitPrice(till, stored.listPrice));
        w.Mhinta.setText(core::formatUnitPrice(till, stored.unitPrice));
        w.ale.setText("");
    }
    if (stored.unitPrice < amountValue(w.Mhinta.text()) &&
        line.benefitKeyRecord == rebuild.headerKey) {
        // No benefit priced the line: its lower price was a discount given by hand.
        w.setLineBenefitKeyRecord(line.benefitKeyRecord);
        w.ovhtxt.setText(core::formatUnitPrice(till, stored.listPrice));
        w.ale.setText(
            core::formatDiscountPercent(till, Currency::fromDoubleHalfEven(line.discountPercent)));
        w.Mhinta.setText(core::formatUnitPrice(till, stored.unitPrice));
    }
    w.Mkpl.setText(fieldQuantityText(line.quantity));
}

void showMissingProduct(core::Till& till, const SaleLineRecord& line) {
    till.boxes.show("Tuotetta "_w + line.itemCode.trimmed() +
                        " ei enää löydy tuoterekisteristä.\nRiviä \""_w + line.lineText.trimmed() +
                        "\" ei otettu mukaan myyntiin."_w,
                    ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

// What a line entry leaves behind in the sale: the entry refuses a line without touching any of
// it, and every line it takes changes the count, the running total or the last line's quantity.
struct SaleMark {
    int16_t lineCount = 0;
    Currency runningTotal;
    Currency lastQuantity;

    explicit SaleMark(const core::Till& till)
        : lineCount(till.sale.saleLineCount), runningTotal(till.sale.saleLines.at(0).lineTotal) {
        if (lineCount > 0) {
            lastQuantity = till.sale.saleLines.at(static_cast<std::size_t>(lineCount)).quantity;
        }
    }
    bool operator==(const SaleMark&) const = default;
};

enum class LineEnd { Entered, Refused, ProductMissing };

LineEnd reenterLine(core::Till& till, SaleWindow& w, const SaleLineRecord& line, bool last,
                    Rebuild& rebuild) {
    w.setStoredLineName("");
    if (line.itemCode.trimmed().empty()) {
        FreeTextDialog& dialog = till.app->form<FreeTextDialog>(till);
        dialog.load();
        dialog.kysytxt.setText(line.lineText.str());
        w.Tkoodi0.setText("");
        enterSaleLine(till);
        return LineEnd::Entered;
    }
    w.Tkoodi0.setText(line.itemCode.str());
    if (core::holdFoundItem(till, core::findItemByCode(till, line.itemCode.str())) < 1) {
        // Without its product the line would carry nothing of it: left out, as a refused line.
        showMissingProduct(till, line);
        return LineEnd::ProductMissing;
    }
    w.setSerialStart(serialNumberMarker(till, till.currentProduct));
    w.clearLineBenefit();
    if (rebuild.scale) {
        fillScaledLine(till, w, line, last, rebuild);
    } else {
        fillRepricedLine(till, w, line, rebuild);
    }
    till.sale.lastPriceText = w.Mhinta.text();
    const SaleMark before(till);
    enterSaleLine(till);
    return SaleMark(till) == before ? LineEnd::Refused : LineEnd::Entered;
}

// The lines of the sale into the work file, which is then read back record by record. False,
// with the sale untouched, when the file cannot be written whole.
bool storeLines(core::Till& till, const std::string& path) {
    try {
        platform::File file =
            platform::File::open(path, platform::Access::ReadWrite, platform::Share::DenyWrite,
                                 platform::Create::IfMissing);
        for (int16_t n = 1; n <= till.sale.saleLineCount; ++n) {
            core::writeRecord(file, n, till.sale.saleLines.at(static_cast<std::size_t>(n)));
        }
        file.sync();
        return true;
    } catch (const platform::FileError& error) {
        core::deleteFileQuietly(till, path);
        till.boxes.show("Myynnin rivejä ei voitu kirjoittaa työtiedostoon "_w + path + ":\n" +
                            error.what() + "\nMyynti jäi ennalleen."_w,
                        ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        return false;
    }
}

// The lines as the work file gives them back, read through one opening. Should the file fail on
// the way back, the lines still held in memory stand for what it cannot give: nothing is lost.
std::vector<SaleLineRecord> readBackLines(const std::string& path,
                                          std::vector<SaleLineRecord> lines) {
    try {
        const platform::File file = platform::File::openSharedRead(path);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto stored = core::readRecord<SaleLineRecord>(file, static_cast<int32_t>(i + 1));
            if (stored) lines[i] = *stored;
        }
    } catch (const platform::FileError&) {
        // The held lines are the same lines the file was written from.
    }
    return lines;
}

// What the sale and its window were before the rebuild, to be put back when the rebuild keeps no
// product line: a voucher without its goods must never stand behind a window that shows them.
struct SaleBefore {
    std::vector<SaleLineRecord> lines;
    int16_t lineCount = 0;
    std::array<Currency, 101> vatTotals{};
    double transactionTime = 0;
    SaleWindow::ShownSale shown;
    PaymentInProgress payment;

    SaleBefore(const core::Till& till, const SaleWindow& w)
        : lines(till.sale.saleLines),
          lineCount(till.sale.saleLineCount),
          vatTotals(till.sale.saleVatTotals),
          transactionTime(till.transactionTime),
          shown(w.shownSale()),
          payment(till.sale.payment) {}

    void putBack(core::Till& till, SaleWindow& w) const {
        till.sale.saleLines = lines;
        till.sale.saleLineCount = lineCount;
        till.sale.saleVatTotals = vatTotals;
        till.transactionTime = transactionTime;
        w.showSaleAgain(shown, exactTotalText(payment));
        till.sale.payment.exactTotal = payment.exactTotal;
        till.sale.payment.exactTotalAwaited = payment.exactTotalAwaited;
        till.sale.payment.totalToPay = payment.totalToPay;
        core::clearEntryFields(till);
        w.myynayta(till, kEndViewOffset, kEndViewKeep);
        scrollSaleReceipt(till, 0);
        devices::composeReceiptText(till, devices::receipt_text::kSubtotal);
    }
};

enum class RebuildEnd { Rebuilt, PutBack, WorkFileFailed };

RebuildEnd rebuildLines(core::Till& till, SaleWindow& w, bool scale) {
    const std::string path = till.workFolder + kWorkFileName;
    core::deleteFileQuietly(till, path);
    const std::vector<SaleLineRecord> held(
        till.sale.saleLines.begin() + 1, till.sale.saleLines.begin() + 1 + till.sale.saleLineCount);
    if (!storeLines(till, path)) return RebuildEnd::WorkFileFailed;
    const std::vector<SaleLineRecord> lines = readBackLines(path, held);
    const SaleBefore before(till, w);
    const bool hadProducts = hasCodedSaleLines(till);

    till.sale.saleLineCount = -1;
    core::clearKassaReceipt(till, kEmptiesKassaReceipt);
    Rebuild rebuild;
    rebuild.scale = scale;
    if (scale) {
        rebuild.oldTotal = till.sale.payment.exactTotal;
        rebuild.newTotal = amountValue(w.Annettu[2].text());
        rebuild.remaining = rebuild.newTotal - rebuild.oldTotal;
    } else {
        rebuild.headerKey = core::findOrCreateKeyRecord(till, "D*");
    }
    // The last product line takes up the rest of a new total; free text may follow it.
    std::size_t lastProductLine = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].itemCode.trimmed().empty()) lastProductLine = i;
    }
    bool refused = false;
    for (std::size_t i = 0; i < lines.size() && !refused; ++i) {
        // A new total is taken whole or not at all: a line that refuses its share would leave
        // goods off the receipt and the rest carried by the others.
        refused =
            reenterLine(till, w, lines[i], i == lastProductLine, rebuild) == LineEnd::Refused &&
            scale;
    }
    core::deleteFileQuietly(till, path);
    if (refused || (hadProducts && !hasCodedSaleLines(till))) {
        before.putBack(till, w);
        return RebuildEnd::PutBack;
    }
    return RebuildEnd::Rebuilt;
}

}  // namespace

bool reenterSaleLines(core::Till& till, bool scale) {
    SaleWindow& w = saleWindow(till);
    const RebuildEnd end =
        till.sale.saleLineCount < 1 ? RebuildEnd::Rebuilt : rebuildLines(till, w, scale);
    // A work file that failed leaves the marker, so that the lines are priced again next time.
    if (end != RebuildEnd::WorkFileFailed) w.setRepricedForCustomer("");
    return end == RebuildEnd::Rebuilt;
}

}  // namespace sale
