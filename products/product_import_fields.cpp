#include <array>
#include <string>
#include <string_view>

#include "core/amount_format.h"
#include "core/till.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "products/product_field_texts.h"
#include "products/product_import.h"
#include "products/product_window.h"

namespace products {

namespace {

using platform::Currency;

constexpr const char* kImportNotCounted = "Ei lasketa";
constexpr const char* kKeepStock = "NUL";
constexpr std::size_t kImportCodeLength = 13;
constexpr std::size_t kImportNameLength = 25;
constexpr std::size_t kImportUnitLength = 3;
constexpr std::size_t kImportKeyLength = 25;

std::string upperCut(std::string_view text, std::size_t length) {
    return platform::left(platform::upperCase(text), static_cast<long>(length));
}

std::string twoDecimalsOf(std::string_view text) {
    return core::formatTwoDecimals(storedAmount(text));
}

// Every two blanks in a row of the notes field become a line break.
std::string notesOfImport(std::string_view text) {
    std::string notes;
    for (std::size_t n = 0; n < text.size(); ++n) {
        if (text[n] == ' ' && n + 1 < text.size() && text[n + 1] == ' ') {
            notes += "\r\n";
            ++n;
        } else {
            notes += text[n];
        }
    }
    return notes;
}

// The pack content's measure fills three characters after the first blank (three in all
// without one), as the product save reads it from the end of the unit field.
std::string packContentOfImport(std::string text) {
    const std::size_t blank = text.find(' ');
    const std::size_t length = blank == std::string::npos ? 3 : blank + 1 + 3;
    if (text.size() < length) text.append(length - text.size(), ' ');
    return text;
}

// The stock field by field 7: empty keeps the product outside stock accounting, "NUL" leaves
// the field alone, a number is added to the shown stock or replaces it.
void applyStockField(ProductWindow& cftuo, const std::string& field, Currency shownStock,
                     bool adds) {
    if (field.empty()) {
        cftuo.tryh[kStockField].setText(kImportNotCounted);
    } else if (field != kKeepStock) {
        const Currency counted = storedAmount(field);
        cftuo.tryh[kStockField].setText(
            core::formatAmount(adds ? shownStock + counted : counted, 100));
    }
}

void setWhenGiven(ui::TextBox& box, const std::string& field) {
    if (!field.empty()) box.setText(twoDecimalsOf(field));
}

// Defaults where the window (a new product, or a stored one with a gap) has nothing.
void fillImportDefaults(const core::Till& till, ProductWindow& cftuo) {
    const auto fillEmpty = [](ui::TextBox& box, const std::string& value) {
        if (box.text().empty()) box.setText(value);
    };
    fillEmpty(cftuo.tryh[kUnitField], "KPL");
    fillEmpty(cftuo.tryh[kAlertLimitField], "1");
    fillEmpty(cftuo.tryh[kGroupField], "*");
    fillEmpty(cftuo.tryh[kClassField], "*");
    fillEmpty(cftuo.tryh[kVatField], till.defaultVatRateText);
    cftuo.tuFrame.setCaption("");
    cftuo.supplierCode.reset();
}

// The sales price and the second price. With net prices field 9 is the net price of the second
// price, and so never an average price: it is cleared.
void applyImportPrices(ProductWindow& cftuo, core::ImportLine& f, bool netPrices) {
    setWhenGiven(cftuo.tryh[kSalesPriceField], f[5]);
    if (netPrices) {
        if (!f[9].empty()) {
            const Currency vat = storedAmount(f[4]);
            const Currency gross =
                platform::scaled(storedAmount(f[9]), 1'000'000 + vat.raw(), 1'000'000);
            cftuo.tryh[kSecondPriceField].setText(core::formatTwoDecimals(gross));
        }
        f[9].clear();
    } else {
        setWhenGiven(cftuo.tryh[kSecondPriceField], f[6]);
    }
}

// The stock, the alert limit and the average price, as the line's field count says.
void applyImportStock(ProductWindow& cftuo, const core::ImportLine& f, bool existing,
                      bool netPrices) {
    const Currency shownStock = storedAmount(cftuo.tryh[kStockField].text());
    ui::TextBox& alert = cftuo.tryh[kAlertLimitField];
    ui::TextBox& average = cftuo.tryh[kAveragePriceField];
    switch (f.count) {
        case 17:
            applyStockField(cftuo, f[7], shownStock, true);
            if (!existing || storedAmount(f[8]) == Currency{}) alert.setText(twoDecimalsOf(f[8]));
            average.setText(twoDecimalsOf(f[9]));
            break;
        case 18:
            applyStockField(cftuo, f[7], shownStock, true);
            setWhenGiven(alert, f[8]);
            setWhenGiven(average, f[9]);
            break;
        case 19:
        case 20:
            if (f.count == 19 || !existing) alert.setText(twoDecimalsOf(f[8]));
            if (shownStock == Currency{} && !netPrices) average.setText(twoDecimalsOf(f[9]));
            break;
        default:
            applyStockField(cftuo, f[7], shownStock, false);
            setWhenGiven(alert, f[8]);
            setWhenGiven(average, f[9]);
            break;
    }
}

// The group, the class, the supplier, the notes and the pack content.
void applyImportKeysAndNotes(ProductWindow& cftuo, const core::ImportLine& f) {
    if (!f[10].empty()) cftuo.tryh[kGroupField].setText(upperCut(f[10], kImportKeyLength));
    if (!f[11].empty()) cftuo.tryh[kClassField].setText(upperCut(f[11], kImportKeyLength));
    // The feed names the supplier by its code alone.
    if (!f[12].empty()) {
        cftuo.supplierCode = upperCut(f[12], kImportKeyLength);
        cftuo.tuFrame.setCaption(*cftuo.supplierCode);
    }
    if (!f[13].empty()) cftuo.mpanot.setText(f[13]);
    const std::string content = packContentOfImport(f[16]);
    if (!platform::trimRight(content).empty()) {
        // The save reads the content from the seventh character on: the unit fills three.
        const std::string unit =
            core::padRight(cftuo.tryh[kUnitField].text(), static_cast<int16_t>(kImportUnitLength));
        cftuo.tryh[kUnitField].setText(unit + " = " + platform::lowerCase(content));
    }
}

}  // namespace

std::string importFieldBeyondRange(const core::ImportLine& f, std::string_view allowedVatRates) {
    if (!f[4].empty() && !isKnownVatPercent(allowedVatRates, core::commaToPoint(f[4])))
        return "ALV";
    const struct {
        int field;
        const char* name;
    } amounts[] = {{5, "myyntihinta"}, {6, "toinen hinta"}, {7, "varastosaldo"}, {9, "keskihinta"}};
    for (const auto& amount : amounts) {
        const std::string& text = f[static_cast<std::size_t>(amount.field)];
        if (text != kKeepStock && !fitsAmount(core::commaToPoint(text))) return amount.name;
    }
    if (!fitsLong(core::commaToPoint(f[8]))) return platform::w("hälytysraja");
    return {};
}

void applyImportFields(core::Till& till, ProductWindow& cftuo, core::ImportLine f, bool existing) {
    const bool netPrices = platform::leadingNumber(till.registry.get("Asiakas", "AT-Tukku")) != 0;
    for (const int n : {5, 6, 7, 8, 9, 16}) f[n] = core::commaToPoint(f[n]);
    f[13] = notesOfImport(f[13]);
    fillImportDefaults(till, cftuo);
    cftuo.Tkoodi1.setText(upperCut(f[1], kImportCodeLength));
    cftuo.TNIMI1.setText(upperCut(f[2], kImportNameLength));
    if (!f[3].empty()) cftuo.tryh[kUnitField].setText(upperCut(f[3], kImportUnitLength));
    if (!f[4].empty()) cftuo.tryh[kVatField].setText(std::to_string(storedInteger(f[4])));
    applyImportPrices(cftuo, f, netPrices);
    applyImportStock(cftuo, f, existing, netPrices);
    applyImportKeysAndNotes(cftuo, f);
}

}  // namespace products
