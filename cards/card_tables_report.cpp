#include "cards/card_tables_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cards/bank_name.h"
#include "cards/card_table_files.h"
#include "cards/card_window.h"
#include "core/amount_format.h"
#include "core/field_value.h"
#include "core/menu_window.h"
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
constexpr std::size_t kReportRangeWidth = 70;
constexpr std::size_t kReportTermsWidth = 79;
constexpr std::size_t kTermsReportCut = 42;
constexpr int kReportTypes = 3;
const std::array<std::string_view, kReportTypes> kUsageMarks = {"PK", "PL", "LK"};
const std::string kInUseWord = "KÄYTÖSSÄ"_w;

struct CardReportOutput {
    const std::function<void(std::string_view line)>& writeLine;
    const std::function<void(int percent)>& showProgress;
};

// Writes lines into the report and moves the bar by the items done.
class CardReportWriter {
  public:
    CardReportWriter(const CardReportOutput& output, int items) : output_(output), items_(items) {}

    // Each line blank-padded or cut to the report's width in one buffer kept for the run.
    void line(std::string_view text) {
        if (!output_.writeLine) return;
        fitted_.assign(text.substr(0, std::min(text.size(), kCardReportLineWidth)));
        fitted_.resize(kCardReportLineWidth, ' ');
        output_.writeLine(fitted_);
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
    std::string fitted_;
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

// The terms lines L(2) as the report found them, searched by their first 11 columns (the card's
// code and the usage) the way findInLookupList searches the list, but without moving its current
// row: read once a run, and again only after terms were removed.
class ReportTermsLines {
  public:
    explicit ReportTermsLines(core::Till& till) : till_(till) { reload(); }

    void reload() {
        lines_.clear();
        core::MenuWindow& menu = core::menuWindow(till_);
        if (!menu.L.contains(2)) return;
        const ui::ListItems& items = menu.L[2].items();
        lines_.reserve(static_cast<std::size_t>(items.count()));
        for (int i = 0; i < items.count(); ++i) lines_.emplace_back(items.at(i).text);
    }

    // The line whose first 11 columns are `key` (11 characters); none when there is none.
    std::optional<std::string_view> find(std::string_view key) const {
        int low = 0;
        int high = static_cast<int>(lines_.size()) - 1;
        while (low <= high) {
            const int mid = (low + high) / 2;
            const std::string_view line = lines_[static_cast<std::size_t>(mid)];
            const int order = line.substr(0, std::min(line.size(), key.size())).compare(key);
            if (order == 0) return line;
            if (order < 0) {
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        return std::nullopt;
    }

  private:
    core::Till& till_;
    std::vector<std::string_view> lines_;
};

bool isBlankText(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// Appends the whole amount of the terms' 8 columns from `column`, right-aligned in `width` (9 to
// 11). Columns of only digits and blanks, as the terms dialog writes them, are read and laid down
// digit by digit; anything else is read by core::wholeValue, of a longer number its last digits.
void appendWholeTermsAmount(std::string& out, std::string_view terms, std::size_t column,
                            int width) {
    const std::string_view columns = terms.substr(column, 8);
    const auto w = static_cast<std::size_t>(width);
    const std::size_t from = out.size();
    if (columns.find_first_not_of(" 0123456789") == std::string_view::npos) {
        out.resize(from + w, ' ');
        char* at = out.data() + out.size();
        bool any = false;
        for (auto c = columns.rbegin(); c != columns.rend(); ++c) {
            if (*c == ' ') continue;
            *--at = *c;
            any = true;
        }
        // Leading zeros are no digits of the number; a number of zeros only is "0".
        char* lead = at;
        while (lead < out.data() + out.size() - 1 && *lead == '0') *lead++ = ' ';
        if (!any) out.back() = '0';
        return;
    }
    std::array<char, 24> digits{};
    const char* end = std::to_chars(digits.begin(), digits.end(), core::wholeValue(columns)).ptr;
    const std::string_view number(digits.data(), static_cast<std::size_t>(end - digits.data()));
    if (number.size() < w) out.append(w - number.size(), ' ');
    out += number.substr(number.size() - std::min(number.size(), w));
}

// The detail line of report 51 for a usage's terms (79 columns): the connection code, the
// merchant number, the phone and the four amounts. The lead is ten blanks, so that the 98 columns
// hold the whole line up to the last digit of the maximum purchase.
void composeUsageDetail(std::string& line, int type, const std::string& code,
                        std::string_view terms) {
    line.assign(10, ' ');
    line += "- ";
    line += kUsageMarks[static_cast<std::size_t>(type - 1)];
    line += "       ";
    if (type == 1 && isDomesticBankCode(code)) {
        line += "Pankkikortit";
        line.append(8, ' ');
    } else {
        line += code;
        line += '-';
        line += terms.substr(57, 11);
        line.append(6, ' ');
    }
    line += " puh ";
    line += terms.substr(45, 12);
    appendWholeTermsAmount(line, terms, 11, 9);
    appendWholeTermsAmount(line, terms, 19, 10);
    appendWholeTermsAmount(line, terms, 27, 11);
    appendWholeTermsAmount(line, terms, 35, 10);
}

// Terms left without a connection code go: every line of the card's usage, and the table.
void dropOrphanTerms(core::Till& till, std::string_view key) {
    ui::ListBox& terms = core::menuWindow(till).L[2];
    for (int i = terms.listCount() - 1; i >= 0; --i) {
        if (std::string_view(terms.items().at(i).text).substr(0, 11) == key) terms.removeItem(i);
    }
    saveCardTable(till, CardTable::terms);
}

// The lines of reports 49 to 51 for one card after another, composed in buffers kept for the run:
// the card's line and the detail line of each usage in use.
class CardLines {
  public:
    CardLines(core::Till& till, std::size_t gap) : till_(till), gap_(gap), terms_(till) {}

    // Composes the lines of the card `item`; true when the card is in use.
    bool compose(std::string_view item) {
        card_.assign(item.substr(0, std::min<std::size_t>(item.size(), kReportRangeWidth)));
        card_.resize(kReportRangeWidth, ' ');
        const std::string_view card = card_;
        const std::string_view code = card.substr(0, 9);
        line_.assign(code.substr(0, code.find_last_not_of(' ') + 1));
        line_.resize(9, '.');
        line_.append(gap_, ' ');
        line_ += card.substr(10, 32);
        line_ += "   ";
        for (int type = 1; type <= kReportTypes; ++type) {
            const std::string_view typeCode =
                card.substr(static_cast<std::size_t>(52 + 3 * type), 2);
            line_ += isBlankText(typeCode) ? std::string_view("..") : typeCode;
            line_ += "  ";
        }
        line_ += "  ";
        detailCount_ = 0;
        for (int type = 1; type <= kReportTypes; ++type) {
            const std::string_view typeCode =
                card.substr(static_cast<std::size_t>(52 + 3 * type), 2);
            key_.assign(code);
            key_ += ' ';
            key_ += static_cast<char>('0' + type);
            const std::optional<std::string_view> found = terms_.find(key_);
            if (!found) {
                line_ += "  ..";
                continue;
            }
            if (isBlankText(typeCode)) {
                line_ += "  ..";
                dropOrphanTerms(till_, key_);
                terms_.reload();
                continue;
            }
            termsLine_.assign(found->substr(0, std::min(found->size(), kReportTermsWidth)));
            termsLine_.resize(kReportTermsWidth, ' ');
            line_ += "  ";
            line_ += kUsageMarks[static_cast<std::size_t>(type - 1)];
            composeUsageDetail(details_[detailCount_++], type, std::string(typeCode), termsLine_);
        }
        const bool inUse = detailCount_ > 0;
        if (inUse) {
            line_.append(8, ' ');
            line_ += kInUseWord;
        }
        return inUse;
    }

    const std::string& line() const { return line_; }
    std::span<const std::string> details() const {
        return std::span<const std::string>(details_.data(), detailCount_);
    }

  private:
    core::Till& till_;
    const std::size_t gap_;
    ReportTermsLines terms_;
    std::string card_;
    std::string key_;
    std::string termsLine_;
    std::string line_;
    std::array<std::string, kReportTypes> details_;
    std::size_t detailCount_ = 0;
};

void printCards(core::Till& till, int16_t reportNumber, const CardReportOutput& output) {
    till.app->form<CardWindow>(till).lue009(till);
    const std::vector<std::string> cards = cardReportItems(core::menuWindow(till).L[1]);
    const std::size_t gap = reportNumber == kCardTermsReport ? 2 : 4;
    CardReportWriter writer(output, static_cast<int>(cards.size()));
    CardLines lines(till, gap);
    for (const std::string& item : cards) {
        const bool inUse = lines.compose(item);
        if (reportNumber == kAllCardsReport || (reportNumber == kCardsInUseReport && inUse)) {
            writer.line(lines.line());
        } else if (reportNumber == kCardTermsReport && inUse) {
            writer.line(std::string_view(lines.line()).substr(0, kTermsReportCut));
            for (const std::string& detail : lines.details()) writer.line(detail);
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
