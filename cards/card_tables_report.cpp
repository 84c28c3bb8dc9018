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

    // Each line blank-padded or cut to the report's width in one buffer kept for the run; a line
    // of that width already goes as it is.
    void line(std::string_view text) {
        if (!output_.writeLine) return;
        if (text.size() == kCardReportLineWidth) {
            output_.writeLine(text);
            return;
        }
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

// The lines of a table as the report found them: copied into one buffer, so that what the report
// does to the tables on its way (terms removed, the table written) cannot move them.
class CardReportItems {
  public:
    explicit CardReportItems(const core::CardTableLines& table) {
        const std::vector<std::string>& lines = table.lines();
        std::size_t bytes = 0;
        for (const std::string& line : lines) bytes += line.size();
        text_.reserve(bytes);
        for (const std::string& line : lines) text_ += line;
        rows_.reserve(lines.size());
        std::size_t from = 0;
        for (const std::string& line : lines) {
            rows_.push_back(std::string_view(text_).substr(from, line.size()));
            from += line.size();
        }
    }

    const std::vector<std::string_view>& rows() const { return rows_; }
    int count() const { return static_cast<int>(rows_.size()); }

  private:
    std::string text_;
    std::vector<std::string_view> rows_;
};

void printConnectionCodes(core::Till& till, const CardReportOutput& output) {
    const CardReportItems codes(till.cardTables.bankCodes);
    CardReportWriter writer(output, codes.count());
    for (const std::string_view item : codes.rows()) {
        writer.line(platform::left(item, 2) + "     " + platform::mid(item, 5));
        writer.itemDone();
    }
    writer.line("");
}

// The card terms lines as the report found them, searched by their first 11 columns (the card's
// code and the usage) the way the card tables search them (core::CardTableLines::find): read
// once a run, and again only after terms were removed. The searched columns are kept
// side by side, so that a search reads one small table rather than a line here and there. When
// they rise strictly from line to line, as the table writer leaves them, a key is found once at
// most, wherever it is looked for: the line after the last one found is tried first, as the cards
// ask for their usages in the terms' own order.
class ReportTermsLines {
  public:
    static constexpr std::size_t kKeyWidth = 11;

    explicit ReportTermsLines(core::Till& till) : till_(till) { reload(); }

    void reload() {
        lines_.clear();
        starts_.clear();
        next_ = 0;
        const std::vector<std::string>& items = till_.cardTables.terms.lines();
        lines_.reserve(items.size());
        starts_.reserve(items.size());
        for (const std::string_view line : items) {
            LineStart start;
            start.size = std::min(line.size(), kKeyWidth);
            std::copy_n(line.begin(), start.size, start.text.begin());
            lines_.push_back(line);
            starts_.push_back(start);
        }
        rising_ = std::adjacent_find(starts_.begin(), starts_.end(),
                                     [](const LineStart& a, const LineStart& b) {
                                         return b.compare(a.view()) <= 0;
                                     }) == starts_.end();
    }

    // The line whose first 11 columns are `key` (11 characters); none when there is none.
    std::optional<std::string_view> find(std::string_view key) {
        if (rising_ && next_ < starts_.size() && starts_[next_].compare(key) == 0) {
            return lines_[next_++];
        }
        int low = 0;
        int high = static_cast<int>(starts_.size()) - 1;
        while (low <= high) {
            const int mid = (low + high) / 2;
            const int order = starts_[static_cast<std::size_t>(mid)].compare(key);
            if (order == 0) {
                next_ = static_cast<std::size_t>(mid) + 1;
                return lines_[static_cast<std::size_t>(mid)];
            }
            if (order < 0) {
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        return std::nullopt;
    }

  private:
    // A line's first columns, up to the key's width.
    struct LineStart {
        std::array<char, kKeyWidth> text{};
        std::size_t size = 0;

        std::string_view view() const { return std::string_view(text.data(), size); }

        // The order of these columns against the key, as the bytes' order (a line shorter than
        // the key comes before it when it begins the key).
        int compare(std::string_view key) const {
            const std::size_t common = std::min(size, key.size());
            for (std::size_t i = 0; i < common; ++i) {
                const auto a = static_cast<unsigned char>(text[i]);
                const auto b = static_cast<unsigned char>(key[i]);
                if (a != b) return a < b ? -1 : 1;
            }
            return common < key.size() ? -1 : 0;
        }
    };

    core::Till& till_;
    std::vector<std::string_view> lines_;
    std::vector<LineStart> starts_;
    bool rising_ = false;
    std::size_t next_ = 0;
};

bool isBlankText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Puts `text` into the blank line from column `at` (0-based).
void putText(std::string& line, std::size_t at, std::string_view text) {
    std::copy(text.begin(), text.end(), line.begin() + static_cast<std::ptrdiff_t>(at));
}

// Puts the whole amount of the terms' 8 columns `columns` into the blank line, right-aligned to
// end before column `end` in `width` columns (9 to 11). Columns of only digits and blanks, as the
// terms dialog writes them, are read digit by digit (blanks and leading zeros are no digits, none
// is "0"); anything else is read by core::wholeValue, of a longer number its last digits.
void putWholeTermsAmount(std::string& line, std::size_t end, std::size_t width,
                         std::string_view columns) {
    std::array<char, 24> digits{};
    std::size_t count = 0;
    bool plain = true;
    // Each column is written and kept or not, without a branch to guess on digits and blanks.
    for (const char c : columns) {
        const bool digit = (c >= '0') & (c <= '9');
        plain &= digit | (c == ' ');
        digits[count] = c;
        count += static_cast<std::size_t>(digit & ((count > 0) | (c != '0')));
    }
    if (!plain) {
        const char* last =
            std::to_chars(digits.begin(), digits.end(), core::wholeValue(columns)).ptr;
        count = static_cast<std::size_t>(last - digits.data());
    } else if (count == 0) {
        digits[count++] = '0';
    }
    const std::string_view number(digits.data(), count);
    const std::string_view shown = number.substr(count - std::min(count, width));
    putText(line, end - shown.size(), shown);
}

// The detail line of report 51 for a usage's terms (79 columns), laid into the report's 98: the
// connection code, the merchant number, the phone and the four amounts. The lead is ten blanks,
// so that the 98 columns hold the whole line up to the last digit of the maximum purchase.
void composeUsageDetail(std::string& line, int type, const std::string& code,
                        std::string_view terms) {
    line.assign(kCardReportLineWidth, ' ');
    putText(line, 10, "- ");
    putText(line, 12, kUsageMarks[static_cast<std::size_t>(type - 1)]);
    if (type == 1 && isDomesticBankCode(code)) {
        putText(line, 21, "Pankkikortit");
    } else {
        // The code of the card type is two columns, as the card line holds it.
        putText(line, 21, code);
        putText(line, 23, "-");
        putText(line, 24, terms.substr(57, 11));
    }
    putText(line, 41, " puh ");
    putText(line, 46, terms.substr(45, 12));
    putWholeTermsAmount(line, 67, 9, terms.substr(11, 8));
    putWholeTermsAmount(line, 77, 10, terms.substr(19, 8));
    putWholeTermsAmount(line, 88, 11, terms.substr(27, 8));
    putWholeTermsAmount(line, 98, 10, terms.substr(35, 8));
}

// Terms left without a connection code go: every line of the card's usage, and the table.
void dropOrphanTerms(core::Till& till, std::string_view key) {
    core::CardTableLines& terms = till.cardTables.terms;
    for (std::size_t i = terms.size(); i-- > 0;) {
        if (std::string_view(terms[i]).substr(0, 11) == key) terms.remove(i);
    }
    saveCardTable(till, CardTable::terms);
}

// The line as it is when it has `width` columns or more (only those are read), else blank-padded
// to `width` in `buffer`.
std::string_view paddedLine(std::string_view line, std::size_t width, std::string& buffer) {
    if (line.size() >= width) return line;
    buffer.assign(line);
    buffer.resize(width, ' ');
    return buffer;
}

// The lines of reports 49 to 51 for one card after another, composed in buffers kept for the run:
// the card's line and the detail line of each usage in use.
class CardLines {
  public:
    CardLines(core::Till& till, std::size_t gap) : till_(till), gap_(gap), terms_(till) {}

    // Composes the lines of the card `item`; true when the card is in use.
    bool compose(std::string_view item) {
        const std::string_view card = paddedLine(item, kReportRangeWidth, card_);
        const std::string_view code = card.substr(0, 9);
        // The card's line in the report's width, each part put into its columns: the code dotted
        // to 9, the gap, the name, 3 blanks, a type code or ".." and 2 blanks for each type, 2
        // blanks, a usage mark or ".." after 2 blanks for each usage, 8 blanks and the word.
        line_.assign(kCardReportLineWidth, ' ');
        std::fill_n(line_.begin(), 9, '.');
        putText(line_, 0, code.substr(0, code.find_last_not_of(' ') + 1));
        putText(line_, 9 + gap_, card.substr(10, 32));
        const std::size_t typeColumn = 9 + gap_ + 32 + 3;
        const std::size_t usageColumn = typeColumn + 4 * kReportTypes + 2;
        detailCount_ = 0;
        for (int type = 1; type <= kReportTypes; ++type) {
            const auto step = 4 * static_cast<std::size_t>(type - 1);
            const std::string_view typeCode =
                card.substr(static_cast<std::size_t>(52 + 3 * type), 2);
            putText(line_, typeColumn + step,
                    isBlankText(typeCode) ? std::string_view("..") : typeCode);
            key_.assign(code);
            key_ += ' ';
            key_ += static_cast<char>('0' + type);
            const std::optional<std::string_view> found = terms_.find(key_);
            if (!found) {
                putText(line_, usageColumn + step + 2, "..");
                continue;
            }
            if (isBlankText(typeCode)) {
                putText(line_, usageColumn + step + 2, "..");
                dropOrphanTerms(till_, key_);
                terms_.reload();
                continue;
            }
            const std::string_view termsLine = paddedLine(*found, kReportTermsWidth, termsLine_);
            putText(line_, usageColumn + step + 2, kUsageMarks[static_cast<std::size_t>(type - 1)]);
            composeUsageDetail(details_[detailCount_++], type, std::string(typeCode), termsLine);
        }
        const bool inUse = detailCount_ > 0;
        if (inUse) putText(line_, usageColumn + 4 * kReportTypes + 8, kInUseWord);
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
    const CardReportItems cards(till.cardTables.ranges);
    const std::size_t gap = reportNumber == kCardTermsReport ? 2 : 4;
    CardReportWriter writer(output, cards.count());
    CardLines lines(till, gap);
    for (const std::string_view item : cards.rows()) {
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
