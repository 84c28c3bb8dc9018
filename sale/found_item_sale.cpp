// The found-item display in the sale window: the product as the next sale line.

#include <cmath>
#include <string>

#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/key_register.h"
#include "core/till.h"
#include "core/window_views.h"
#include "customers/customer_benefit.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "products/incoming_goods_note.h"
#include "sale/field_value.h"
#include "sale/margin_percent.h"
#include "sale/sale_line_checks.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_document_dialog.h"
#include "search/search_state.h"

namespace sale {

namespace {

using platform::Currency;
using products::ProductRecord;

// The on-screen receipt holds at least its header once it has been started.
constexpr int kStartedReceiptLines = 4;

// The product's group and class key records as six digits each, then its code: what a customer
// benefit names.
std::string benefitItemText(const ProductRecord& product) {
    return core::formatWithPattern(Currency::fromUnits(product.groupKeyRecord), "000000") +
           core::formatWithPattern(Currency::fromUnits(product.classKeyRecord), "000000") +
           std::string(product.code.view());
}

// Notes beginning "{-}" or "(-)" mark a product that is normally taken back, not sold.
std::string defaultQuantity(const core::Till& till, const ProductRecord& product) {
    const std::string_view notes = product.notes.view();
    if (notes.starts_with("{-}") || notes.starts_with("(-)")) return "-1";
    return till.registry.get("Asiakas", "Mkpl", "1");
}

// "Hammasharjat" of a class key "HAMMASHARJAT".
std::string capitalised(const std::string& name) {
    if (name.empty()) return name;
    return platform::trim(name.substr(0, 1) + platform::lowerCase(name.substr(1)));
}

// What the lines of the current sale leave of the stock of the product.
Currency stockLeft(const core::Till& till, const ProductRecord& product) {
    Currency left = product.stockQuantity;
    const SaleState& sale = till.sale;
    for (int16_t n = 1; n <= sale.saleLineCount; ++n) {
        if (static_cast<std::size_t>(n) >= sale.saleLines.size()) break;
        const SaleLineRecord& line = sale.saleLines[static_cast<std::size_t>(n)];
        if (line.itemCode == product.code) left -= line.quantity;
    }
    return left;
}

bool storedDocumentRowsComing(const core::Till& till) {
    const StoredDocumentDialog* rows = core::existingWindow<StoredDocumentDialog>(till);
    return rows != nullptr && rows->isLoaded() &&
           rows->mark().kind == StoredDocumentMark::Kind::RowsComing;
}

}  // namespace

void SaleWindow::showFoundItem(core::Till& till) {
    ProductRecord& product = till.currentProduct;
    const Currency price = showCustomerPrice(till, product);
    // While the sale's lines are priced again for a new customer (the re-price marker is set),
    // the rebuild wants the customer's prices alone.
    if (!facts_.repricedForCustomer.empty()) return;
    Tkoodi0.setText(std::string(product.code.view()));
    Mkpl.setText(defaultQuantity(till, product));
    const long inStoreValue = showInStoreQuantity(price);
    showProductTexts(till, product);
    showStockLeft(till, product);
    showPurchaseFigures(till, product);

    if (products::searchPickInProgress(till)) return;
    core::enableEntryFields(till, -1);
    if (myylista.listCount() < kStartedReceiptLines) myyots(till, 0);
    till.search.searchPickPending = 0;
    setSerialAwaited(false);

    // Stored document rows are being taken in one by one: the rows set the fields themselves.
    if (storedDocumentRowsComing(till)) return;
    moveToLineInput(till, product, inStoreValue);
}

Currency SaleWindow::showCustomerPrice(core::Till& till, ProductRecord& product) {
    const std::string itemText = benefitItemText(product);
    // A customer tagged for the second price pays it for every product of this sale.
    if (platform::upperCase(asrek[1].text()).find("HR=2") != std::string::npos) {
        product.salesPrice = product.secondPrice;
    }
    const Currency price = product.salesPrice;
    if (!customers::applyCustomerBenefit(till, itemText, price)) {
        const std::string priceText = core::formatUnitPrice(till, price);
        Mhinta.setText(priceText);
        ovhtxt.setText(priceText);
        facts_.givenListPrice = priceText;
    }
    till.sale.lastPriceText = Mhinta.text();
    return price;
}

long SaleWindow::showInStoreQuantity(Currency price) {
    // An in-store bar code carries a weight in grams (negative) or a total price in cents.
    const long inStoreValue = std::lround(platform::leadingDecimal(facts_.inStoreValue));
    if (inStoreValue < 0) {
        Mkpl.setText(
            core::formatWithPattern(Currency::fromRaw(-int64_t{inStoreValue} * 10), "#.000"));
    } else if (inStoreValue == 0) {
        facts_.inStoreValue.clear();
    } else if (price.raw() > 0) {
        // A total in cents: a hundredth of a unit is one hundred 1/10,000.
        const Currency quantity = quotient(Currency::fromRaw(int64_t{inStoreValue} * 100), price);
        Mkpl.setText(core::formatAmount(quantity, 100));
    }
    return inStoreValue;
}

void SaleWindow::showProductTexts(core::Till& till, const ProductRecord& product) {
    const std::string name = platform::trimRight(product.name.view());
    Tuoteyks.setCaption(platform::lowerCase(product.unit.view()));
    // The stored name first: the name field keeps whatever it holds behind it.
    setStoredLineName(name);
    Tnimi.setText(name);
    mpanot.setText(platform::trimRight(product.notes.view()));
    products::showIncomingGoodsNote(till);
    if (till.installationVariant == "ZUZEDIZ") {
        myframe.setCaption(capitalised(core::keyName(till, product.classKeyRecord)));
    }
}

void SaleWindow::showStockLeft(const core::Till& till, const ProductRecord& product) {
    const bool countsStock = product.countsStock();
    Lvarasto.setVisible(countsStock);
    LabVarasto.setVisible(countsStock);
    if (!countsStock) return;
    const Currency left = stockLeft(till, product);
    Lvarasto.setCaption(" " + core::formatAmount(left, 100));
    Lvarasto.setBackColor(left < Currency::fromUnits(product.alertLimit)
                              ? products::kStockBelowAlertColor
                              : products::kStockColor);
}

void SaleWindow::showPurchaseFigures(core::Till& till, const ProductRecord& product) {
    const std::string marginInfo = till.registry.get("Asiakas", "KateInfo", "");
    if (marginInfo == "ZUDARA") {
        showComparisonPrice(netOfVat(product.salesPrice, product.vatPercent));
        Labvalsum[1].setVisible(true);
        Labvalvrt[1].setVisible(true);
        Labvalvrt[1].setCaption("Veroton");
    } else if (marginInfo != "Ei") {
        showComparisonPrice(grossOfVat(product.averagePrice, product.vatPercent));
        showMarginPercent(till);
    }
}

void SaleWindow::moveToLineInput(core::Till& till, const ProductRecord& product,
                                 long inStoreValue) {
    setSerialStart(std::nullopt);
    if (!platform::trimRight(product.name.view()).ends_with("/")) {
        const Currency listPrice = amountValue(ovhtxt.text());
        const Currency discount = amountValue(ale.text());
        if (listPrice != Currency{} || discount == Currency{}) {
            if (amountValue(Mhinta.text()) == Currency{}) {
                Mhinta.setFocus();
            } else if (inStoreValue != 0) {
                enterSaleLine(till);
            } else {
                Mkpl.setFocus();
            }
        } else {
            ovhtxt.setFocus();
        }
        return;
    }
    // A serial-numbered product: the serial is typed after the name.
    setSerialStart(serialNumberMarker(till, product));
    setSerialAwaited(true);
    Tnimi.setFocus();
}

}  // namespace sale
