/*
 * Builds the fixed-column text lines of invoices and of the mail file from sale data and till
 * settings. A caller asks for the item line style once per sale and passes it to the item lines,
 * while the header, voucher and heading lines need no settings. Fields are padded or cut to their
 * widths before they are joined, so readers can find them by column. The functions return text and
 * keep no state.
 */
#include "invoicing/invoice_text_lines.h"

#include <algorithm>
#include <cstdio>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/text.h"

namespace invoicing {

namespace {

using platform::Currency;

constexpr int16_t kFirstRecipeCode = 96;
constexpr int32_t kVatOnlyFromRecipes = 99;
// The quick code stands after " Pikakoodi = " in the caption of cfmyy.takaisin.
constexpr long kQuickCodeColumn = 13;
constexpr std::size_t kTextIndent = 14;
constexpr int16_t kMailNameWidth = 25;
constexpr int16_t kMailEntryHeadWidth = 40;

// Six digits is a minimum width: 42 gives "000042", but a value above 999,999 takes more columns
// and moves what follows.
std::string sixDigits(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%06d", value);
    return text;
}

// A field wider than its columns keeps its rightmost characters, so no line ever outgrows 98.
std::string rightIn(const std::string& text, int width) {
    return core::alignRight(text, width);
}

// The pattern decides how a one-digit percent looks: "%02d" gives "05", "%d" gives " 5". Three
// digits keep the last two, so 124 becomes "24".
std::string vatDigits(int16_t percent, const char* pattern) {
    char text[16];
    std::snprintf(text, sizeof text, pattern, static_cast<int>(percent));
    return rightIn(text, 2);
}

std::string dateAndTime(double time) {
    return core::formatDateLong(time) + " " + core::formatTime(time);
}

}  // namespace

ItemLineStyle itemLineStyle(const core::Till& till, int16_t paymentCode) {
    int32_t withVat =
        static_cast<int32_t>(platform::leadingNumber(till.registry.get("Asiakas", "AlvLasku", "")));
    // With the setting at 99, code 95 is written net and code 96 with VAT. Another nonzero value
    // means with VAT whatever the code.
    if (withVat == kVatOnlyFromRecipes && paymentCode < kFirstRecipeCode) withVat = 0;
    return {withVat != 0, till.registry.get("Asiakas", "Ale100%", "") == "Ei"};
}

std::string headerLine(int32_t keyRecordNumber, double date, const std::string& tagText) {
    // The number and date fill columns 1 to 16, so the tag text starts at column 17, and the
    // places of the numbers inside it follow from that.
    return core::fittedLine(sixDigits(keyRecordNumber) + core::formatDateLong(date) + tagText,
                            kInvoiceLineWidth);
}

std::string documentTagText(const std::string& numberCaption, const std::string& detailCaption,
                            const std::string& sellerCode, int32_t keyRecordNumber,
                            const std::string& reference) {
    // The reference stands last because its length is free: when the line is too long, the cut
    // falls on it and not on the seller or the key.
    return numberCaption + detailCaption + " @MY = " + core::padRight(sellerCode, 3) +
           " @AS = " + sixDigits(keyRecordNumber) + " @AV = " + reference;
}

std::string recipeTagText(const std::string& quickCodeCaption, const std::string& sellerCode) {
    return platform::trim(platform::mid(quickCodeCaption, kQuickCodeColumn)) +
           " @MY = " + core::padRight(sellerCode, 3);
}

std::string voucherLine(const std::string& tillId, int32_t voucherNumber, double time,
                        const std::string& reference) {
    std::string line = "TOS " + core::padRight(tillId, 2) + "-" + sixDigits(voucherNumber) + " " +
                       dateAndTime(time);
    // A reference of blanks alone counts as none, so no " / " is left hanging at the end.
    const std::string given = platform::trimRight(reference);
    if (!given.empty()) line += " / " + given;
    return core::fittedLine(line, kInvoiceLineWidth);
}

std::string indentedTextLine(const std::string& text) {
    return core::fittedLine(std::string(kTextIndent, ' ') + text, kInvoiceLineWidth);
}

// Code, blank, text and quantity take columns 1 to 58. The three layouts then fill 38 columns in
// their own ways, so the VAT percent stands in columns 97 and 98 in all of them.
std::string itemLine(const core::Till& till, const sale::SaleLineRecord& line,
                     ItemLineStyle style) {
    const Currency sold = line.unitPrice;
    // A price raised above the list price is shown as the list price, so a negative discount
    // cannot arise.
    const Currency larger = std::max(line.listPrice, sold);
    const Currency total = platform::times(line.quantity, sold);
    const auto shownNet = [&](Currency gross) {
        return style.withVat ? gross : platform::netOfVat(gross, line.vatPercent);
    };
    std::string text =
        line.itemCode.str() + " " + line.lineText.str() + core::formatAmount(line.quantity, -8);
    // The magnitude is compared, so large refunds go wide as well. This layout gives up the unit
    // price and the discount to make room for the two totals.
    if (platform::magnitude(total) > Currency::fromUnits(1'000'000)) {
        text += std::string(10, ' ') + core::formatAmount(shownNet(total), 16) +
                core::formatAmount(total, 12);
    } else if (sold == Currency{} && style.zeroPriceLayout) {
        text += std::string(26, ' ') + rightIn(core::formatTwoDecimals(total), 11) + " ";
    } else {
        // The zero test keeps percentOf from dividing by zero. List price 10.00 sold at 8.00 gives
        // 2.00 of 10.00, a discount of 20.
        const Currency discount = larger == Currency{} || larger == sold
                                      ? Currency{}
                                      : platform::percentOf(larger - sold, larger);
        text += rightIn(core::formatTwoDecimals(shownNet(larger)), 10) +
                (discount == Currency{} ? std::string(6, ' ')
                                        : rightIn(core::formatDiscountPercent(till, discount), 6)) +
                core::formatAmount(shownNet(total), 10) + core::formatAmount(total, 11) + " ";
    }
    return text + vatDigits(line.vatPercent, "%02d");
}

std::string mailEntryLine(const std::string& shopName, const std::string& address, double time) {
    // The name is cut to 36 characters after "EUR ", so the address starts at column 41. The
    // address itself is not cut.
    return core::padRight("EUR " + shopName, kMailEntryHeadWidth) + address + "\t" +
           dateAndTime(time);
}

std::string mailItemLine(const MailProduct& product, const sale::SaleLineRecord& line) {
    // The price is the sold unit price without the line's own VAT, while the last two columns show
    // the product's VAT percent, which may differ from it.
    const std::string text =
        core::padRight(product.code, 13) + " " + core::padRight(product.name, kMailNameWidth) +
        " " + core::padRight(product.unit, 3) + core::formatAmount(line.quantity, -8) +
        rightIn(core::formatTwoDecimals(platform::netOfVat(line.unitPrice, line.vatPercent)), 8) +
        std::string(9, ' ') + core::padRight(product.className, kMailNameWidth) + " " +
        core::padRight(product.groupName, kMailNameWidth) + " " +
        vatDigits(product.vatPercent, "%d");
    return core::fittedLine(text, kMailItemWidth);
}

}  // namespace invoicing
