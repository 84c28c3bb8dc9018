/*
 * Prints sales and stock as blocks of sizes, one block per model. Each row's product code is split
 * into a fixed-width model and size, and the size is looked up in the text of a scale, where its
 * position gives its column. Quantities gather in the cells until a row with another model
 * arrives; the block is then written and the cells cleared, and finish writes the last one. Rows
 * must therefore come with the sizes of a model next to one another: a model that returns later
 * starts a new block.
 */
#include "reports/engine/size_matrix.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/amount_format.h"
#include "core/till.h"
#include "platform/currency.h"
#include "reports/engine/key_aggregation_passes.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"
#include "reports/engine/row_conditions.h"

namespace reports::engine {

namespace {

using platform::Currency;

constexpr std::size_t kMatrixModelWidth = 15;
constexpr std::size_t kMatrixSizeWidth = 4;
constexpr std::size_t kMatrixColumns = 16;
constexpr std::size_t kMatrixNameWidth = 25;
constexpr std::size_t kMatrixCodeWidth = 13;
constexpr std::string_view kMatrixNoSizeHeading = " KPL";

// A scale: where sizes are searched, and what is printed above the block.
struct SizeScale {
    std::string_view search;
    std::string_view heading;
};

// Each scale is 64 characters, 16 cells of four, with the sizes right-aligned in their cells. The
// first cell holds no size, since column 1 is where products without a known size go. Adding a
// size means keeping this grid, because the search turns a character position straight into a
// column.
constexpr std::string_view kLetterSizes =
    "             XXS      XS       S       M       L      XL     XXL";
constexpr std::string_view kEvenSizes =
    "              30  32  34  36  38  40  42  44  46  48  50        ";
// The "@" keeps short sizes from matching here. With a blank in its place the text would contain
// three blanks and the 6 of 63.4, and size 6 would be found in this scale instead of in the half
// sizes, which are searched after it.
constexpr std::string_view kFractionSizes =
    "   @63.4   @67.8   @7.00   @71.8   @71.4   @73.8   @71.2   @75.8";
constexpr std::string_view kFractionHeading =
    "    63/4    67/8    70/0    71/8    71/4    73/8    71/2    75/8";
constexpr std::string_view kHalfSizes =
    "       5   6 6.5   7 7.5   8 8.5   9 9.5  1010.5  1111.5  12  13";
// The byte BD is the one-half sign in the Windows code page. It takes one character where ".5"
// takes two, so a blank is added to keep the heading on the same 64-character grid as the searched
// text.
constexpr std::string_view kHalfHeading =
    "       5   6  6\xBD   7  7\xBD   8  8\xBD   9  9\xBD  10 10\xBD  11 11\xBD  12  13";
constexpr std::string_view kFiveSizes =
    "              75      80      85      90      95     100     105";
constexpr std::string_view kCustomerSizes =
    "      24  25  26  27  28  29  30  31  32  33  34  35  36  38  40";

constexpr std::array kStandardScales = {SizeScale{kLetterSizes, kLetterSizes},
                                        SizeScale{kEvenSizes, kEvenSizes}};
// Searched in this order, and the first scale containing the size wins, so moving a scale can
// change both column and heading.
constexpr std::array kCustomerScales = {
    SizeScale{kLetterSizes, kLetterSizes}, SizeScale{kFractionSizes, kFractionHeading},
    SizeScale{kHalfSizes, kHalfHeading}, SizeScale{kFiveSizes, kFiveSizes},
    SizeScale{kCustomerSizes, kCustomerSizes}};

// Where a size stands: its column and the heading of its scale.
struct SizePlace {
    int column;
    std::string_view heading;
};

template <std::size_t N>
SizePlace placeIn(const std::array<SizeScale, N>& scales, std::string_view size) {
    for (const SizeScale& scale : scales) {
        // The size "  38" is found at position 28 of the even sizes: 28 / 4 + 1 gives column 8.
        const auto at = scale.search.find(size);
        if (at != std::string_view::npos)
            return {static_cast<int>(at / kMatrixSizeWidth) + 1, scale.heading};
    }
    return {1, kMatrixNoSizeHeading};
}

SizePlace placeSize(std::string_view size, bool customerScales) {
    // Must come before the search: four blanks would be found at position 0 of the letter sizes,
    // giving that scale's heading to a product without a size.
    if (size.find_first_not_of(' ') == std::string_view::npos) return {1, kMatrixNoSizeHeading};
    return customerScales ? placeIn(kCustomerScales, size) : placeIn(kStandardScales, size);
}

std::string_view trimmedView(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A code split into fixed rooms: every row of the report splits one, so nothing is allocated.
struct SplitCode {
    std::array<char, kMatrixModelWidth> model;
    std::array<char, kMatrixSizeWidth> size;

    // Both views point into this object, so they must not outlive it.
    std::string_view modelView() const { return {model.data(), model.size()}; }
    std::string_view sizeView() const { return {size.data(), size.size()}; }
};

// Characters 1-4, a blank, 5-7, a blank and `rest` of a model `base` (blanks after its end),
// cut to the model's room.
void layModel(SplitCode& out, std::string_view base, std::string_view rest) {
    out.model.fill(' ');
    constexpr std::size_t kFirstPart = 4;
    constexpr std::size_t kSecondPart = 3;
    const std::string_view first = base.substr(0, std::min(base.size(), kFirstPart));
    std::copy(first.begin(), first.end(), out.model.begin());
    // substr throws when it starts past the end, so a base shorter than four characters must not
    // reach it.
    if (base.size() > kFirstPart) {
        const std::string_view second = base.substr(kFirstPart, kSecondPart);
        std::copy(second.begin(), second.end(), out.model.begin() + kFirstPart + 1);
    }
    // The rest starts at position 9, which leaves it six of the model's 15 characters.
    constexpr std::size_t kRestAt = kFirstPart + 1 + kSecondPart + 1;
    const std::string_view kept =
        rest.substr(0, std::min(rest.size(), kMatrixModelWidth - kRestAt));
    std::copy(kept.begin(), kept.end(), out.model.begin() + kRestAt);
}

// Pads on the left to the width of a scale's cell, "XL" becoming "  XL", so that the search meets
// whole cells. Of a longer size the last four characters are kept.
void laySize(SplitCode& out, std::string_view size) {
    out.size.fill(' ');
    const std::string_view kept =
        size.size() >= kMatrixSizeWidth ? size.substr(size.size() - kMatrixSizeWidth) : size;
    std::copy(kept.begin(), kept.end(), out.size.end() - static_cast<std::ptrdiff_t>(kept.size()));
}

// Recognises three shapes of code by the first dash and the first slash: model/variant-size, a
// plain model with or without a size, and a model that already carries its blanks. The result has
// full-width fields in each case, so models can be compared character by character.
SplitCode splitCode(std::string_view code) {
    // Only the code's room counts; blanks fill it.
    const std::string_view padded = code.substr(0, std::min(code.size(), kMatrixCodeWidth));
    const auto dash = padded.find('-');
    const auto slash = padded.find('/');
    SplitCode split;
    // "ABCDEFG/12-XL" gives the model "ABCD EFG 12" and the size "  XL". A slash after the dash
    // does not count as a variant and stays in the size.
    if (dash != std::string_view::npos && slash != std::string_view::npos && slash < dash) {
        laySize(split, trimmedView(padded.substr(dash + 1)));
        layModel(split, padded.substr(0, slash), padded.substr(slash + 1, dash - slash - 1));
        return split;
    }
    std::string_view size;
    std::array<char, kMatrixModelWidth> model{};
    model.fill(' ');
    const std::string_view base = dash == std::string_view::npos ? padded : padded.substr(0, dash);
    if (dash != std::string_view::npos) size = trimmedView(padded.substr(dash + 1));
    std::copy(base.begin(), base.end(), model.begin());
    // A four-character size without a point ends in the model's last two characters.
    if (size.size() == 4 && size.find('.') == std::string_view::npos) {
        // "ABCDEFG-1234" puts "34" behind the base and keeps "12" as the size, so the model
        // becomes "ABCD EFG 34". The copy fits: with four characters after the dash in a
        // 13-character code the base has at most eight. Sizes such as "10.5" contain a point and
        // stay whole.
        std::copy(size.begin() + 2, size.end(),
                  model.begin() + static_cast<std::ptrdiff_t>(base.size()));
        size = trimmedView(size.substr(0, 2));
    }
    laySize(split, size);
    // A dash at position 9 stands after a model of the spaced shape already.
    constexpr std::size_t kSpacedDash = 8;
    const std::string_view whole(model.data(), model.size());
    // Laying out "ABCD EFG" again would count its blank as a character and shift the rest, so it
    // is taken as it stands.
    if (dash == kSpacedDash) {
        split.model = model;
    } else {
        layModel(split, whole.substr(0, 7), whole.substr(7, 6));
    }
    return split;
}

// One size column's period quantity and current stock; cell 0 the line totals.
struct SizeCell {
    Currency quantity;
    Currency stock;
};

// Collects the rows of the current model and writes its block when the model changes. The cells
// and previousModel_ always describe the block not yet written.
class SizeMatrixRows : public KeyRows {
  public:
    // The setting is read once here, so all rows of a run use the same scales.
    explicit SizeMatrixRows(const core::Till& till)
        : customerScales_(till.registry.get("Asiakas", "Matriisi", "") == "VidIzi") {}

    void composeRow(core::Till& till) override {
        auto& engine = till.reportEngine;
        auto& run = engine.run;
        run.rowPrintFlag = 0;
        const Currency quantity = engine.currentAggregate.quantity;
        const products::ProductRecord& product = engine.journalProduct;
        // Products with neither sales nor stock are passed over before their code is split. If
        // just one of the two is zero the row goes on.
        if (quantity == Currency{} && product.stockQuantity == Currency{}) return;
        const SplitCode sized = splitCode(product.code.view());
        // The flag carries the verdict of applyRowConditions: raised before the call, read after
        // it and put back to 0, so it is 0 on every return from here.
        run.rowPrintFlag = 1;
        applyRowConditions(till);
        const bool listed = run.rowPrintFlag > 0;
        run.rowPrintFlag = 0;
        if (!listed) return;
        const SizePlace place = placeSize(sized.sizeView(), customerScales_);
        const std::string_view model = sized.modelView();
        // The order matters: the old block is written from cells_ and previousModel_ before either
        // takes the new row's values.
        if (!hasModel_ || model != previousModel()) {
            if (hasModel_) writeBlock(till);
            writeReportLine(till, run.blankLine);
            cells_ = {};
        }
        constexpr std::size_t kNameModelWidth = 8;
        // Eight characters cover the model without its variant, so "ABCD EFG 12" and "ABCD EFG 34"
        // share one name line. The scale printed there is that of the row that opens the group.
        if (!hasModel_ ||
            model.substr(0, kNameModelWidth) != previousModel().substr(0, kNameModelWidth)) {
            headingLine_.clear();
            core::appendPadded(headingLine_, product.name.view(), kMatrixNameWidth);
            headingLine_.append(place.heading);
            writeReportLine(till, headingLine_);
        }
        previousModel_ = sized.model;
        hasModel_ = true;
        // Added rather than assigned, since several products can share a column: sizes missing
        // from the scales and empty sizes all land in column 1. Columns run from 1 to 16, so cell
        // 0 is never touched here.
        cells_[static_cast<std::size_t>(place.column)].quantity += quantity;
        cells_[static_cast<std::size_t>(place.column)].stock += product.stockQuantity;
    }

    // No later row triggers the last block, so it is written here, even when there was no row at
    // all.
    void finish(core::Till& till) override {
        const auto& run = till.reportEngine.run;
        writeBlock(till);
        writeReportLine(till, run.blankLine);
        writeReportLine(till, run.ruleLine);
    }

  private:
    // The two lines of a model, laid into texts the run keeps: a register of sized products has
    // a block for nearly every model.
    void writeBlock(core::Till& till) {
        // Before the first model (no row at all) the model is left out, not blank.
        stockLine_.assign("    ")
            .append(hasModel_ ? previousModel() : std::string_view())
            .append(" V    ");
        quantityLine_.assign("    ").append(kMatrixModelWidth, ' ').append(" M    ");
        // The total is summed anew from the 16 columns for each block, after clearing what cell 0
        // held.
        SizeCell& total = cells_[0];
        total = {};
        for (std::size_t column = 1; column <= kMatrixColumns; ++column) {
            const SizeCell& cell = cells_[column];
            appendCell(stockLine_, cell.stock);
            appendCell(quantityLine_, cell.quantity);
            total.stock += cell.stock;
            total.quantity += cell.quantity;
        }
        core::appendIntegerOrGroupedAmount(stockLine_, total.stock, 9);
        core::appendIntegerOrGroupedAmount(quantityLine_, total.quantity, 9);
        writeReportLine(till, stockLine_);
        writeReportLine(till, quantityLine_);
    }

    // A zero is printed as four blanks, which keeps the following figures under their sizes.
    static void appendCell(std::string& line, Currency value) {
        if (value == Currency{}) {
            line.append(kMatrixSizeWidth, ' ');
        } else {
            core::appendIntegerOrGroupedAmount(line, value, kMatrixSizeWidth);
        }
    }

    std::string_view previousModel() const {
        return {previousModel_.data(), previousModel_.size()};
    }

    const bool customerScales_;
    bool hasModel_ = false;
    std::array<char, kMatrixModelWidth> previousModel_{};
    std::array<SizeCell, kMatrixColumns + 1> cells_{};
    std::string stockLine_;
    std::string quantityLine_;
    std::string headingLine_;
};

}  // namespace

SizedCode splitSizedCode(std::string_view code) {
    const SplitCode split = splitCode(code);
    return {std::string(split.modelView()), std::string(split.sizeView())};
}

// The text must be padded to four characters, as splitSizedCode returns it. A bare "S" would be
// found at the end of "XXS" and give column 4, while "   S" gives column 8. The heading points at
// constant text, not into sizeText, so overwriting sizeText with it does no harm.
int findSizeColumn(std::string& sizeText, bool customerScales) {
    const SizePlace place = placeSize(sizeText, customerScales);
    sizeText = place.heading;
    return place.column;
}

int findSizeColumn(const core::Till& till, std::string& sizeText) {
    return findSizeColumn(sizeText, till.registry.get("Asiakas", "Matriisi", "") == "VidIzi");
}

void runSizeMatrix(core::Till& till) {
    SizeMatrixRows rows(till);
    runKeyAggregationPasses(till, rows);
}

}  // namespace reports::engine
