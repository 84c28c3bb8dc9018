#include "cards/card_tables_report.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cards/bank_name.h"
#include "cards/card_table_files.h"
#include "cards/card_window.h"
#include "core/amount_format.h"
#include "core/field_value.h"
#include "core/lookup_list.h"
#include "core/menu_window.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/text.h"
#include "ui/application.h"

namespace cards {

using namespace platform::literals;

namespace {

constexpr int16_t kAllCardsReport = 49;
constexpr int16_t kCardsInUseReport = 50;
constexpr int16_t kCardTermsReport = 51;
constexpr int16_t kConnectionCodesReport = 52;
constexpr int16_t kReportRangeWidth = 70;
constexpr int16_t kReportTermsWidth = 79;
constexpr std::size_t kTermsReportCut = 42;
constexpr int kReportTypes = 3;
const std::array<const char*, kReportTypes> kUsageMarks = {"PK", "PL", "LK"};

struct CardReportOutput {
    const std::function<void(std::string_view line)>& writeLine;
    const std::function<void(int percent)>& showProgress;
};

// Writes lines into the report and moves the bar by the items done.
class CardReportWriter {
  public:
    CardReportWriter(const CardReportOutput& output, int items) : output_(output), items_(items) {}

    void line(std::string_view text) const {
        if (output_.writeLine) output_.writeLine(core::fittedLine(text, kCardReportLineWidth));
    }
    void itemDone() {
        ++done_;
        if (output_.showProgress && items_ > 0) {
            output_.showProgress(static_cast<int>(std::nearbyint(100.0 * done_ / items_)));
        }
    }

  private:
    const CardReportOutput& output_;
    const int items_;
    int done_ = 0;
};

std::vector<std::string> cardReportItems(const ui::ListBox& list) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(list.listCount()));
    for (int i = 0; i < list.listCount(); ++i) items.push_back(list.list(i));
    return items;
}

void printConnectionCodes(core::Till& till, const CardReportOutput& output) {
    const std::vector<std::string> codes = cardReportItems(core::menuWindow(till).L[3]);
    CardReportWriter writer(output, static_cast<int>(codes.size()));
    for (const std::string& item : codes) {
        writer.line(platform::left(item, 2) + "     " + platform::mid(item, 5));
        writer.itemDone();
    }
    writer.line("");
}

std::string wholeTermsAmount(const std::string& terms, std::size_t column, int width) {
    return core::alignRight(std::to_string(core::wholeValue(terms.substr(column, 8))), width);
}

// The usage's terms as the report shows them: the connection code, the merchant number, the phone
// and the four amounts, 71 characters.
std::string usageDetailText(const std::string& code, const std::string& terms) {
    return code + "-" + terms.substr(57, 11) + " puh " + terms.substr(45, 12) +
           wholeTermsAmount(terms, 11, 9) + wholeTermsAmount(terms, 19, 10) +
           wholeTermsAmount(terms, 27, 11) + wholeTermsAmount(terms, 35, 10);
}

// The detail line of report 51. The lead is ten blanks, so that the 98 columns hold the whole
// detail text up to the last digit of the maximum purchase.
std::string usageDetailLine(int type, const std::string& code, const std::string& detail) {
    const std::string lead =
        std::string(10, ' ') + "- " + kUsageMarks[static_cast<std::size_t>(type - 1)] + "       ";
    if (type == 1 && isDomesticBankCode(code)) {
        return lead + "Pankkikortit" + std::string(8, ' ') + detail.substr(14);
    }
    return lead + detail.substr(0, 15) + "     " + detail.substr(14);
}

// Terms left without a connection code go: every line of the card's usage, and the table.
void dropOrphanTerms(core::Till& till, const std::string& key) {
    ui::ListBox& terms = core::menuWindow(till).L[2];
    for (int i = terms.listCount() - 1; i >= 0; --i) {
        if (platform::left(terms.list(i), 11) == key) terms.removeItem(i);
    }
    saveCardTable(till, CardTable::terms);
}

struct ReportedCard {
    std::string line;
    std::vector<std::string> details;
    bool inUse = false;
};

ReportedCard reportedCard(core::Till& till, const std::string& item, std::size_t gap) {
    const std::string card = core::padRight(item, kReportRangeWidth);
    ReportedCard reported;
    reported.line = platform::left(platform::trimRight(card.substr(0, 9)) + ".........", 9) +
                    std::string(gap, ' ') + card.substr(10, 32) + "   ";
    std::array<std::string, kReportTypes> codes;
    for (int type = 1; type <= kReportTypes; ++type) {
        std::string& code = codes[static_cast<std::size_t>(type - 1)];
        code = card.substr(static_cast<std::size_t>(52 + 3 * type), 2);
        reported.line += platform::trim(code).empty() ? "..  " : code + "  ";
    }
    reported.line += "  ";
    for (int type = 1; type <= kReportTypes; ++type) {
        const std::string& code = codes[static_cast<std::size_t>(type - 1)];
        const std::string key = card.substr(0, 9) + " " + static_cast<char>('0' + type);
        if (!core::findInLookupList(till, key, 11, 2)) {
            reported.line += "  ..";
            continue;
        }
        if (platform::trim(code).empty()) {
            reported.line += "  ..";
            dropOrphanTerms(till, key);
            continue;
        }
        const std::string terms =
            core::padRight(core::menuWindow(till).L[2].text(), kReportTermsWidth);
        reported.line += std::string("  ") + kUsageMarks[static_cast<std::size_t>(type - 1)];
        reported.inUse = true;
        reported.details.push_back(usageDetailLine(type, code, usageDetailText(code, terms)));
    }
    if (reported.inUse) reported.line += std::string(8, ' ') + "KÄYTÖSSÄ"_w;
    return reported;
}

void printCards(core::Till& till, int16_t reportNumber, const CardReportOutput& output) {
    till.app->form<CardWindow>(till).lue009(till);
    const std::vector<std::string> cards = cardReportItems(core::menuWindow(till).L[1]);
    const std::size_t gap = reportNumber == kCardTermsReport ? 2 : 4;
    CardReportWriter writer(output, static_cast<int>(cards.size()));
    for (const std::string& item : cards) {
        const ReportedCard card = reportedCard(till, item, gap);
        if (reportNumber == kAllCardsReport || (reportNumber == kCardsInUseReport && card.inUse)) {
            writer.line(card.line);
        } else if (reportNumber == kCardTermsReport && card.inUse) {
            writer.line(platform::left(card.line, kTermsReportCut));
            for (const std::string& detail : card.details) writer.line(detail);
            writer.line("");
        }
        writer.itemDone();
    }
    if (reportNumber != kCardTermsReport) writer.line("");
}

}  // namespace

void printCardTables(core::Till& till, int16_t reportNumber,
                     const std::function<void(std::string_view line)>& writeLine,
                     const std::function<void(int percent)>& showProgress) {
    const CardReportOutput output{writeLine, showProgress};
    if (reportNumber == kConnectionCodesReport) {
        printConnectionCodes(till, output);
    } else if (reportNumber >= kAllCardsReport && reportNumber <= kCardTermsReport) {
        printCards(till, reportNumber, output);
    }
}

}  // namespace cards
