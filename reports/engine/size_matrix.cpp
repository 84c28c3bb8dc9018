#include "reports/engine/size_matrix.h"

#include <array>
#include <string>

#include "core/amount_format.h"
#include "core/till.h"
#include "platform/currency.h"
#include "platform/text.h"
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
const std::string kMatrixNoSizeHeading = " KPL";

// A scale: where sizes are searched, and what is printed above the block.
struct SizeScale {
    std::string_view search;
    std::string_view heading;
};

constexpr std::string_view kLetterSizes =
    "             XXS      XS       S       M       L      XL     XXL";
constexpr std::string_view kEvenSizes =
    "              30  32  34  36  38  40  42  44  46  48  50        ";
constexpr std::string_view kFractionSizes =
    "   @63.4   @67.8   @7.00   @71.8   @71.4   @73.8   @71.2   @75.8";
constexpr std::string_view kFractionHeading =
    "    63/4    67/8    70/0    71/8    71/4    73/8    71/2    75/8";
constexpr std::string_view kHalfSizes =
    "       5   6 6.5   7 7.5   8 8.5   9 9.5  1010.5  1111.5  12  13";
constexpr std::string_view kHalfHeading =
    "       5   6  6\xBD   7  7\xBD   8  8\xBD   9  9\xBD  10 10\xBD  11 11\xBD  12  13";
constexpr std::string_view kFiveSizes =
    "              75      80      85      90      95     100     105";
constexpr std::string_view kCustomerSizes =
    "      24  25  26  27  28  29  30  31  32  33  34  35  36  38  40";

constexpr std::array kStandardScales = {SizeScale{kLetterSizes, kLetterSizes},
                                        SizeScale{kEvenSizes, kEvenSizes}};
constexpr std::array kCustomerScales = {
    SizeScale{kLetterSizes, kLetterSizes}, SizeScale{kFractionSizes, kFractionHeading},
    SizeScale{kHalfSizes, kHalfHeading}, SizeScale{kFiveSizes, kFiveSizes},
    SizeScale{kCustomerSizes, kCustomerSizes}};

template <std::size_t N>
int columnIn(const std::array<SizeScale, N>& scales, std::string& sizeText) {
    for (const SizeScale& scale : scales) {
        const auto at = scale.search.find(sizeText);
        if (at == std::string_view::npos) continue;
        sizeText = std::string(scale.heading);
        return static_cast<int>(at / kMatrixSizeWidth) + 1;
    }
    sizeText = kMatrixNoSizeHeading;
    return 1;
}

// Characters 1-4, a blank, 5-7, a blank and `rest` of a model, padded or cut to 15.
std::string spacedModel(std::string_view base, std::string_view rest) {
    const std::string padded = core::padRight(base, kMatrixCodeWidth);
    return core::padRight(
        platform::left(padded, 4) + " " + platform::mid(padded, 5, 3) + " " + std::string(rest),
        kMatrixModelWidth);
}

std::string rightAlignedSize(const std::string& size) {
    if (size.size() >= kMatrixSizeWidth) return platform::right(size, kMatrixSizeWidth);
    return std::string(kMatrixSizeWidth - size.size(), ' ') + size;
}

// One size column's period quantity and current stock; cell 0 the line totals.
struct SizeCell {
    Currency quantity;
    Currency stock;
};

class SizeMatrixRows : public KeyRows {
  public:
    explicit SizeMatrixRows(const core::Till& till)
        : customerScales_(till.registry.get("Asiakas", "Matriisi", "") == "VidIzi") {}

    void composeRow(core::Till& till) override {
        auto& engine = till.reportEngine;
        auto& run = engine.run;
        run.rowPrintFlag = 0;
        const Currency quantity = engine.currentAggregate.quantity;
        const products::ProductRecord& product = engine.journalProduct;
        if (quantity == Currency{} && product.stockQuantity == Currency{}) return;
        const SizedCode sized = splitSizedCode(product.code.view());
        run.rowPrintFlag = 1;
        applyRowConditions(till);
        const bool listed = run.rowPrintFlag > 0;
        run.rowPrintFlag = 0;
        if (!listed) return;
        std::string heading = sized.size;
        const int column = findSizeColumn(heading, customerScales_);
        if (sized.model != previousModel_) {
            if (!previousModel_.empty()) writeBlock(till);
            writeReportLine(till, run.blankLine);
            cells_ = {};
        }
        if (platform::left(sized.model, 8) != platform::left(previousModel_, 8)) {
            writeReportLine(till, core::padRight(product.name.view(), kMatrixNameWidth) + heading);
        }
        previousModel_ = sized.model;
        cells_[static_cast<std::size_t>(column)].quantity += quantity;
        cells_[static_cast<std::size_t>(column)].stock += product.stockQuantity;
    }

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
        stockLine_.assign("    ").append(previousModel_).append(" V    ");
        quantityLine_.assign("    ").append(kMatrixModelWidth, ' ').append(" M    ");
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

    static void appendCell(std::string& line, Currency value) {
        if (value == Currency{}) {
            line.append(kMatrixSizeWidth, ' ');
        } else {
            core::appendIntegerOrGroupedAmount(line, value, kMatrixSizeWidth);
        }
    }

    const bool customerScales_;
    std::string previousModel_;
    std::array<SizeCell, kMatrixColumns + 1> cells_{};
    std::string stockLine_;
    std::string quantityLine_;
};

}  // namespace

SizedCode splitSizedCode(std::string_view code) {
    const std::string padded = core::padRight(code, kMatrixCodeWidth);
    const auto dash = padded.find('-');
    const auto slash = padded.find('/');
    SizedCode sized;
    std::string size;
    if (dash != std::string::npos && slash != std::string::npos && slash < dash) {
        size = platform::trim(padded.substr(dash + 1));
        const std::string base = padded.substr(0, slash) + std::string(kMatrixCodeWidth, ' ');
        sized.model = spacedModel(base, padded.substr(slash + 1, dash - slash - 1));
    } else {
        std::string model = padded;
        if (dash != std::string::npos) {
            size = platform::trim(padded.substr(dash + 1));
            model = padded.substr(0, dash);
        }
        // A four-character size without a point ends in the model's last two characters.
        if (size.size() == 4 && size.find('.') == std::string::npos) {
            model += size.substr(2);
            size = platform::trim(size.substr(0, 2));
        }
        model = core::padRight(model, kMatrixModelWidth);
        // A dash at position 9 stands after a model of the spaced shape already.
        constexpr std::size_t kSpacedDash = 8;
        sized.model = dash == kSpacedDash
                          ? model
                          : spacedModel(platform::left(model, 7), platform::mid(model, 8, 6));
    }
    sized.size = rightAlignedSize(size);
    return sized;
}

int findSizeColumn(std::string& sizeText, bool customerScales) {
    if (platform::trim(sizeText).empty()) {
        sizeText = kMatrixNoSizeHeading;
        return 1;
    }
    return customerScales ? columnIn(kCustomerScales, sizeText)
                          : columnIn(kStandardScales, sizeText);
}

int findSizeColumn(const core::Till& till, std::string& sizeText) {
    return findSizeColumn(sizeText, till.registry.get("Asiakas", "Matriisi", "") == "VidIzi");
}

void runSizeMatrix(core::Till& till) {
    SizeMatrixRows rows(till);
    runKeyAggregationPasses(till, rows);
}

}  // namespace reports::engine
