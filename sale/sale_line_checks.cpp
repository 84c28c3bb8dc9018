/*
 * Judges serial numbers, credit and margin from the product in front, the sale lines and the typed
 * fields. A serial refusal goes back to the caller as text, while the credit and margin checks
 * show their own box and let the sale go on. The caller must have put the right product in
 * currentProduct, or the right customer in keyRecord, beforehand.
 */
#include "sale/sale_line_checks.h"

#include <string_view>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "invoicing/collective_invoice_making.h"
#include "platform/text.h"
#include "products/product_file_name.h"
#include "sale/field_value.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

using namespace platform::literals;
using platform::Currency;

namespace {

// Counts the serial's lines in the stock list and subtracts the quantities of this sale's lines
// for the same product. A return has a negative quantity and so adds back: two in the list, two
// sold and one returned leave 2 - 1 - 1 + 1 = 1.
int64_t serialsInStock(core::Till& till, const std::string& serial) {
    const products::ProductRecord& product = till.currentProduct;
    int64_t count = 0;
    const auto listed =
        core::readTextLines(till, products::productFilePath(till, product.code.view(), "SER"));
    for (const std::string& line : listed.value_or(std::vector<std::string>{})) {
        if (platform::trim(line) == serial) ++count;
    }
    const SaleState& sale = till.sale;
    for (int16_t n = 1; n <= sale.saleLineCount; ++n) {
        const SaleLineRecord& line = sale.saleLines.at(static_cast<std::size_t>(n));
        if (line.itemCode == product.code &&
            platform::trim(line.lineText.view()).ends_with(serial)) {
            count -= wholeUnits(line.quantity);
        }
    }
    return count;
}

}  // namespace

std::string checkSerialNumberAtSale(core::Till& till, const std::string& serial) {
    const std::string wanted = platform::trim(serial);
    if (wanted.empty()) return " Anna tuotteen sarjanumero ";
    const std::string quantity = saleWindow(till).Mkpl.text();
    // Answered before the stock is searched, since a serial being returned need not be in the
    // list. A blank serial has been refused already, for returns too.
    if (quantity == "-1") return "";
    if (quantity != "1") return " Näitä tuotteita voidaan myydä vain yksittäiskappalein "_w;
    if (serialsInStock(till, wanted) < 1) return " Annettua sarjanumeroa ei löydy varastosta "_w;
    return "";
}

void checkCreditLimit(core::Till& till, Currency newBalance) {
    const auto info = core::readRecord<customers::KeyInfoRecord>(till.files.at(core::kKeyInfoSlot),
                                                                 till.keyRecord.recordNumber);
    if (!info) return;
    const std::string notes = platform::upperCase(info->notesText.view());
    const std::size_t tag = notes.find("LR=");
    if (tag == std::string::npos) return;
    // The position given to mid counts from 1, so tag + 4 is the first character after "LR=". At
    // most eight characters are read.
    const int64_t limit = wholeValue(platform::mid(notes, static_cast<long>(tag) + 4, 8));
    if (limit == 0) return;
    // Owing exactly the limit passes: with LR=500 a balance of -500.00 is quiet and -500.01 warns.
    if (-newBalance > Currency::fromUnits(limit))
        core::showMessage(till, core::Message::creditLimitExceeded);
}

void warnLowMargin(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    const products::ProductRecord& product = till.currentProduct;
    const Currency purchase = product.averagePrice;
    // Any other colour means that a line is selected. A zero purchase price gives nothing to
    // compare with, and it is a divisor further down.
    if (w.myykuitti.backColor() != SaleWindow::kLineEntryColour || purchase == Currency{}) return;
    if (100 + product.vatPercent <= 0) return;
    const Currency net = netOfVat(amountValue(w.Mhinta.text()), product.vatPercent);
    if (net == Currency{}) return;
    const std::string minimumText = till.registry.get("Asiakas", "Katevaroitus", "");
    if (minimumText.empty()) return;
    const Currency minimum = amountValue(minimumText);

    // The margin is a share of the net price: 14.26 with 24 % VAT is 11.50 net, and over a
    // purchase price of 10.00 that is 1.50 / 11.50 = 13.0 %. A margin equal to the minimum still
    // warns.
    const Currency margin = percentOf(net - purchase, net);
    if (margin > minimum) return;
    std::string text;
    if (margin > Currency{}) {
        text = " Myyntikate on vain " + core::formatInSystemNumbers(till, margin, "0.0") + " % ";
    } else {
        // A loss is measured against the purchase price instead: 11.00 is 8.87 net, which is 11.3
        // % below 10.00. A margin of exactly zero also ends up here, as 0.0 %.
        const Currency shortfall = percentOf(purchase - net, purchase);
        text = " Myyntihinta on " + core::formatInSystemNumbers(till, shortfall, "0.0") +
               " % alle hankintahinnan ";
    }
    till.boxes.show(text, ui::kOkOnly + ui::kIconInformation, " Katevaroitus ");
}

bool isInternalSale(core::Till& till) {
    return invoicing::isInternalGroupText(saleWindow(till).aryhma[11].text());
}

std::optional<int64_t> serialNumberMarker(core::Till& till,
                                          const products::ProductRecord& product) {
    const std::string mark = till.registry.get("Asiakas", "IMEI", "");
    // An empty mark has to be ruled out first, because find would report it in every product's
    // notes.
    if (mark.empty() || product.notes.view().find(mark) == std::string_view::npos)
        return std::nullopt;
    return static_cast<int64_t>(platform::trimRight(product.name.view()).size());
}

int16_t getSaleLineCount(const core::Till& till) {
    return till.sale.saleLineCount;
}

bool hasCodedSaleLines(const core::Till& till) {
    const SaleState& sale = till.sale;
    for (int16_t n = 1; n <= sale.saleLineCount; ++n) {
        if (!platform::trim(sale.saleLines.at(static_cast<std::size_t>(n)).itemCode.view()).empty())
            return true;
    }
    return false;
}

}  // namespace sale
