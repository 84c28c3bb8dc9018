/*
 * Builds the text lines of two product exports from a product record and its key names. A transfer
 * line is gathered field by field in a TransferFields object, which puts a TAB after each field
 * and closes the line once; addContentFields works out the comparison unit, pack content and unit
 * price near its end. A web shop line is joined with TABs and goes back without a line end, which
 * its caller adds. Nothing here writes a file or changes the product.
 */
#include "reports/engine/product_export_lines.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/amount_format.h"
#include "platform/currency.h"
#include "platform/text.h"

namespace reports::engine {

namespace {

using platform::Currency;

struct ComparisonUnit {
    std::string_view contentUnit;
    std::string_view name;
    // How many content units make one comparison unit: 1000 ML make a Litra, so 330 ML at 1.65
    // cost 1.65 * 1000 / 330 = 5.00 per Litra.
    int64_t perComparisonUnit;
};

constexpr std::array<ComparisonUnit, 9> kComparisonUnits = {{
    {"ML", "Litra", 1000},
    {"CL", "Litra", 100},
    {"DL", "Litra", 10},
    {"LTR", "Litra", 1},
    {"L", "Litra", 1},
    {"MG", "Kg", 1'000'000},
    {"G", "Kg", 1000},
    {"GR", "Kg", 1000},
    {"KG", "Kg", 1},
}};

// The match is exact, so the caller passes the unit in upper case and without trailing blanks. A
// unit outside the table gives nullopt, and the line then shows that unit itself with no unit
// price.
std::optional<ComparisonUnit> comparisonUnitOf(std::string_view contentUnit) {
    for (const ComparisonUnit& unit : kComparisonUnits) {
        if (unit.contentUnit == contentUnit) return unit;
    }
    return std::nullopt;
}

// Every point is replaced, so this suits the text of one number, not a whole line, where names and
// notes may hold points of their own.
std::string withSeparator(std::string text, char decimalSeparator) {
    for (char& c : text) {
        if (c == '.') c = decimalSeparator;
    }
    return text;
}

// Blanks in front up to n characters; a longer text stays whole, so that no digit or sign the
// import reads back is lost.
std::string paddedTo(const std::string& text, std::size_t n) {
    return text.size() >= n ? text : std::string(n - text.size(), ' ') + text;
}

// One transfer line being built. Fields carry no names, only their place, so they must be added in
// the order of the file, with finished() last.
class TransferFields {
  public:
    explicit TransferFields(char decimalSeparator) : separator_(decimalSeparator) {}

    void add(std::string_view field) {
        line_ += field;
        line_ += '\t';
    }
    void addTwoDecimals(Currency value) {
        add(paddedTo(withSeparator(core::formatTwoDecimals(value), separator_), 10));
    }
    void addGeneral(Currency value) {
        add(paddedTo(withSeparator(core::formatAmount(value, 100), separator_), 10));
    }
    std::string general(Currency value) const {
        return withSeparator(core::formatAmount(value, 100), separator_);
    }
    std::string finished() {
        // Quotation marks anywhere in the line become blanks, one for one, so padded fields keep
        // their width. The last field keeps its TAB before the CR LF.
        for (char& c : line_) {
            if (c == '"') c = ' ';
        }
        return line_ + "\r\n";
    }

  private:
    char separator_;
    std::string line_;
};

// The numeric value of the stored content quantity ("330", "0,5"); 0 when it holds no number.
Currency contentQuantityOf(const products::ProductRecord& product) {
    return Currency::parse(core::commaToPoint(platform::trim(product.contentQuantity.view())))
        .value_or(Currency{});
}

// The comparison unit, the pack's content and the price per comparison unit; returns the
// price, which the twenty-field line repeats.
std::string addContentFields(TransferFields& fields, const products::ProductRecord& product,
                             char decimalSeparator) {
    Currency quantity = contentQuantityOf(product);
    // Built before the sales unit can stand in for a missing content unit below, so the implied
    // quantity of 1 never shows as pack content.
    const std::string packContent =
        quantity == Currency{}
            ? std::string(10, ' ')
            : core::padRight(fields.general(quantity) + " " + product.contentUnit.str(), 10);
    std::string contentUnit = platform::upperCase(platform::trimRight(product.contentUnit.view()));
    const std::string salesUnit = platform::upperCase(platform::trimRight(product.unit.view()));
    // A product sold by the litre or kilo with no content unit counts as a pack of exactly 1, so
    // its comparison price equals its sales price.
    if (contentUnit.empty() && (salesUnit == "L" || salesUnit == "KG" || salesUnit == "LTR")) {
        contentUnit = salesUnit;
        quantity = Currency::fromUnits(1);
    }
    // A quantity of 0, below 0 or no number gives no price per unit: nothing to divide by.
    const std::optional<ComparisonUnit> comparison = comparisonUnitOf(contentUnit);
    std::string comparisonPrice(10, ' ');
    if (comparison && quantity > Currency{}) {
        // The raw quantity carries the scale of Currency, so the multiplier gets kScale too and
        // the two cancel out: 0,5 L at 2.00 gives 2.00 * 1 / 0.5 = 4.00.
        const Currency price = platform::scaled(
            product.salesPrice, comparison->perComparisonUnit * Currency::kScale, quantity.raw());
        fields.add(core::padRight(comparison->name, 8));
        comparisonPrice =
            paddedTo(withSeparator(core::formatTwoDecimals(price), decimalSeparator), 10);
    } else {
        // Without a price the unit and the ten blanks are still added, so the line keeps its
        // number of fields.
        fields.add(core::padRight(contentUnit, 8));
    }
    fields.add(packContent);
    fields.add(comparisonPrice);
    return comparisonPrice;
}

}  // namespace

std::string flattenedText(std::string text) {
    // Comparing n + 1 with the size keeps an empty text out of the loop, where size() - 1 would
    // wrap around to a huge number.
    for (std::size_t n = 0; n + 1 < text.size(); ++n) {
        if (text[n] == '\r' && text[n + 1] == '\n') {
            text[n] = ' ';
            text[n + 1] = ' ';
        }
    }
    // The cast matters where char is signed: bytes above 127 would be negative there, count as
    // below a blank and be wiped out.
    if (!text.empty() && static_cast<unsigned char>(text.back()) < ' ') text.back() = ' ';
    return text;
}

std::string transferExportLine(const products::ProductRecord& product, const ProductKeyNames& keys,
                               char decimalSeparator, bool twentyFields) {
    TransferFields fields(decimalSeparator);
    fields.add(platform::trimRight(product.code.view()));
    fields.add(product.name.view());
    fields.add(product.unit.view());
    fields.add(paddedTo(
        std::to_string(product.vatPercent < 0 ? -product.vatPercent : product.vatPercent), 4));
    fields.addTwoDecimals(product.salesPrice);
    fields.addTwoDecimals(product.secondPrice);
    if (product.countsStock()) {
        fields.addGeneral(product.stockQuantity);
    } else {
        // An empty field still gets its TAB, so the fields after it keep their places.
        fields.add("");
    }
    fields.addGeneral(Currency::fromUnits(product.alertLimit));
    fields.addTwoDecimals(product.averagePrice);
    fields.add(core::padRight(keys.group, 25));
    fields.add(core::padRight(keys.className, 25));
    // The star after the blanks tells a product without a known supplier from one whose supplier
    // name is blank.
    fields.add(keys.hasSupplier ? core::padRight(keys.supplier, 25) : std::string(25, ' ') + "*");
    fields.add(flattenedText(product.notes.str()));
    fields.add("EUR");

    // Fourteen fields stand before this call; it adds three, and the currency after it makes
    // eighteen.
    const std::string comparisonPrice = addContentFields(fields, product, decimalSeparator);
    fields.add("EUR");
    if (twentyFields) {
        fields.addTwoDecimals(product.salesPrice);
        fields.add(comparisonPrice);
    }
    return fields.finished();
}

std::string webShopExportLine(const products::ProductRecord& product, const ProductKeyNames& keys,
                              const std::string& description) {
    std::string line = platform::trimRight(product.code.view());
    for (const std::string& field :
         {platform::trimRight(product.name.view()), platform::trimRight(product.unit.view()),
          core::formatAmount(product.salesPrice, 10), platform::trimRight(keys.group),
          platform::trimRight(keys.className), platform::trimRight(flattenedText(description))}) {
        // The TAB goes in front of each later field, so the line starts with the bare code and
        // ends without a TAB.
        line += '\t';
        line += field;
    }
    return line;
}

}  // namespace reports::engine
