/*
 * Cuts fixed-width detail rows into columns, lays them out as 98-column page lines and adds up a
 * party's money on the way. pageLine fills PartyTotals while it formats, so pageTotals and
 * settlementBlock give right figures only after all of the party's rows have gone through it.
 * mergedPageLines reads finished page lines back by column, and so depends on the positions
 * pageLine uses and on the line order of pageHead and pageTotals. A width changed in one of them
 * must be changed in the others.
 */
#include "reports/detail_page_lines.h"

#include <cstdio>

#include "core/amount_format.h"
#include "platform/text.h"

namespace reports {

using platform::Currency;
using namespace platform::literals;

namespace {

// A whole number right-aligned in `width` columns.
std::string wholeNumber(long number, int16_t width) {
    return core::formatIntegerOrGroupedAmount(Currency::fromUnits(number), width);
}

// Covers product code, name and VAT percent, so equal products with different VAT stay apart. At
// level 7 the VAT cell starts in column 47 (13 + 3 + 25 + 5 before it), so the key ends after its
// two digits; at level 9 it starts in column 46 and fits whole.
constexpr std::size_t kMergeKeyWidth = 48;
// The VAT the settlement puts on a commission.
constexpr int kVatPercent = 22;

std::string fitted(const std::string& text) {
    return core::padRight(text, static_cast<int16_t>(kPageLineWidth));
}

// c(a, n): the n columns of the row from column a; a row shorter than that reads as blanks.
std::string columns(std::string_view row, std::size_t from, std::size_t count) {
    // `from` counts from 1. The size test keeps substr from throwing when the row ends before the
    // wanted column.
    std::string text = from <= row.size() ? std::string(row.substr(from - 1, count)) : "";
    text.resize(count, ' ');
    return text;
}

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

// The VAT cell of a percent read from a row; -1 outside 0 to 99.
int vatCell(std::string_view row, std::size_t from) {
    const long percent = platform::leadingNumber(columns(row, from, 2));
    return percent >= 0 && percent <= 99 ? static_cast<int>(percent) : -1;
}

// Joins the parts with one blank between them. The callers' seven parts add up to 92 characters,
// which with six blanks fills the 98 columns.
std::string withBlanks(std::initializer_list<std::string> parts) {
    std::string line;
    for (const std::string& part : parts) {
        if (!line.empty()) line += ' ';
        line += part;
    }
    return line;
}

bool isMergedLevel(int16_t level) {
    return level == 7 || level == 9;
}

// The running line of one merge key; an empty key has no line yet.
struct MergedLine {
    std::string key;
    int64_t count = 0;
    Currency quantity;
    Currency first;
    Currency second;

    // The key lacks the third VAT character at level 7, so a percent sign is put back there. The
    // widths then fill the line: 48 + 1 + 17 + 20 + 12 at level 7 and 48 + 14 + 12 + 12 + 12 at
    // level 9.
    std::string text(int16_t level) const {
        const Currency lines = Currency::fromUnits(count);
        std::string line = key;
        if (level == 7) {
            line += '%';
            line += core::formatIntegerOrGroupedAmount(lines, 17);
            line += core::formatAmount(quantity, -20);
            line += core::formatAmount(first, 12);
        } else {
            line += core::formatIntegerOrGroupedAmount(lines, 14);
            line += core::formatAmount(quantity, -12);
            line += core::formatAmount(first, 12);
            line += core::formatAmount(second, 12);
        }
        return fitted(line);
    }
};

std::string settlementLine(const std::string& left, const std::string& right) {
    return fitted(core::padRight(left, 36) + blanks(26) + core::padRight(right, 36));
}

std::string percentText(float percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(percent));
    return text;
}

}  // namespace

// Columns that do not parse as an amount give zero, so such a row still gets its line but adds no
// money.
Currency columnValue(std::string_view row, std::size_t from, std::size_t count) {
    return Currency::parse(columns(row, from, count)).value_or(Currency());
}

std::vector<std::string> pageHead(int16_t level, const std::string& shopHeader1,
                                  const std::string& shopHeader2, const std::string& period,
                                  const std::string& partyName, const std::string& label) {
    const std::string shop = core::padRight(shopHeader1, 37);
    // Both forms are 87 columns wide (37 + 11 + 25 + 14 and 37 + 8 + 42), which leaves 11 for the
    // page number text.
    const std::string title =
        level == 6
            ? shop + "PÄIVÄKIRJA "_w + core::padRight(partyName, 25) + blanks(14)
            : shop + "TILITYS " + core::padRight(platform::trim(partyName) + " " + label, 42);
    std::string heading;
    switch (level) {
        case 6:
            heading = "KN  HLÖ  TOSITE/RIVI  PP.KK.VV HH:MM:SS  NIMIKE         MAKSUVIITE"_w +
                      blanks(27) + "SUMMA";
            break;
        case 7:
            heading = "TUOTEKOODI      TUOTTEEN NIMITYS" + blanks(14) +
                      "ALV         KAUPPOJA               MÄÄRÄ    YHTEENSÄ"_w;
            break;
        case 8:
            heading = "HLÖ TOSITE/RIVI PP.KK.VV HH:MM:SS TUOTEKOODI    TUOTTEEN NIMITYS"_w +
                      blanks(10) + "ALV    MÄÄRÄ    YHTEENSÄ"_w;
            break;
        case 9:
            heading = "TUOTEKOODI      TUOTTEEN NIMITYS" + blanks(12) +
                      " ALV      KAUPPOJA       MÄÄRÄ      MYYNTI     PALKKIO"_w;
            break;
        default:
            heading = "HLÖ TOSITE/RIVI PP.KK.VV TUOTEKOODI    TUOTTEEN NIMITYS"_w + blanks(10) +
                      "ALV    MÄÄRÄ     MYYNTI   PALKKIO"_w;
            break;
    }
    return {fitted(title + "SIVU      1"),
            fitted(core::padRight(shopHeader2, 37) + period),
            fitted(""),
            fitted(heading),
            std::string(kPageLineWidth, '-'),
            fitted("")};
}

std::string pageLine(int16_t level, const std::string& row, const std::string& tillId,
                     PartyTotals& totals) {
    const auto c = [&row](std::size_t from, std::size_t count) {
        return columns(row, from, count);
    };
    ++totals.rows;
    if (level == 6) {
        // The amount is the tail of columns 57 to 77, which the line prints last, so that it ends
        // at the right edge under SUMMA.
        totals.sales += columnValue(row, 66, 12);
        return fitted(core::padRight(tillId, 2) + blanks(2) + c(7, 50) + blanks(2) + c(78, 21) +
                      c(57, 21));
    }
    if (level <= 8) {
        const Currency amount = columnValue(row, 87, 12);
        totals.sales += amount;
        // Rows are counted as whole currency units so that one array type serves both counts and
        // commissions; pageTotals turns them back with roundedUnits.
        if (const int vat = vatCell(row, 75); vat >= 0) {
            totals.vatFirst[static_cast<std::size_t>(vat)] += Currency::fromUnits(1);
            totals.vatSecond[static_cast<std::size_t>(vat)] += amount;
        }
        // The parts before c(78, 21) take 77 columns, so quantity and amount keep the columns they
        // had in the row, 78 and 87, where mergedPageLines looks for them. The printed 1 is not
        // read back: merging counts the lines.
        if (level == 7) {
            return fitted(c(37, 13) + blanks(3) + c(50, 25) + blanks(5) + c(75, 3) + blanks(10) +
                          "      1" + blanks(11) + c(78, 21));
        }
        return fitted(
            withBlanks({c(7, 3), c(10, 11), c(21, 8), c(29, 8), c(37, 13), c(50, 25), c(75, 24)}));
    }
    const Currency commission = columnValue(row, 89, 10);
    const Currency sales = columnValue(row, 79, 10);
    totals.commissions += commission;
    totals.sales += sales;
    if (const int vat = vatCell(row, 67); vat >= 0) {
        totals.vatFirst[static_cast<std::size_t>(vat)] += commission;
        totals.vatSecond[static_cast<std::size_t>(vat)] += sales;
    }
    // c(67, 12) starts in column 66 of the line, one to the left of its place in the row. The
    // quantity that follows the VAT cell therefore begins at 69, which is where mergedPageLines
    // reads it, while sales and commission stay at 79 and 89.
    if (level == 9) {
        return fitted(c(29, 13) + blanks(3) + c(42, 25) + blanks(4) + c(67, 3) + blanks(10) +
                      "      1" + c(67, 12) + " " + c(79, 20));
    }
    return fitted(
        withBlanks({c(7, 3), c(10, 11), c(21, 8), c(29, 13), c(42, 25), c(67, 12), c(79, 20)}));
}

// The blank line must come first: mergedPageLines takes it as the end of the detail lines.
std::vector<std::string> pageTotals(int16_t level, const PartyTotals& totals) {
    std::vector<std::string> lines{fitted(""), std::string(kPageLineWidth, '-')};
    if (level == 6) {
        lines.push_back(fitted(
            core::padRight("TAPAHTUMIA YHTEENSÄ "_w + std::to_string(totals.rows) + " KPL", 84) +
            core::formatAmount(totals.sales, 14)));
    } else if (level <= 8) {
        for (std::size_t vat = 0; vat < totals.vatFirst.size(); ++vat) {
            const Currency rows = totals.vatFirst[vat];
            // The test is on the row count, so a percent whose amounts cancel out to zero still
            // gets its line.
            if (rows <= Currency()) continue;
            lines.push_back(fitted(
                core::padRight(
                    "TAPAHTUMIA YHTEENSÄ "_w + std::to_string(rows.roundedUnits()) + " KPL", 46) +
                wholeNumber(static_cast<long>(vat), 2) + "%" +
                core::formatAmount(totals.vatSecond[vat], 49)));
        }
    } else {
        // Level 9 prints the two sums 12 wide, as its merged lines do, and level 10 prints them 10
        // wide, as its rows do. The gap grows by what the sums lose: 16 + 58 + 24 and 16 + 62 + 20
        // are both 98.
        const std::size_t d = level == 9 ? 0 : 2;
        bool first = true;
        for (std::size_t vat = 0; vat < totals.vatFirst.size(); ++vat) {
            const Currency commission = totals.vatFirst[vat];
            const Currency sales = totals.vatSecond[vat];
            if (commission == Currency() && sales == Currency()) continue;
            const std::string label = first ? "YHTEENSÄ ALV "_w : blanks(8) + " ALV ";
            first = false;
            const auto width = static_cast<int16_t>(12 - d);
            lines.push_back(fitted(label + wholeNumber(static_cast<long>(vat), 2) + "%" +
                                   blanks(58 + 2 * d) + core::formatAmount(sales, width) +
                                   core::formatAmount(commission, width)));
        }
    }
    lines.push_back(std::string(kPageLineWidth, '='));
    return lines;
}

// Only neighbours are compared, so products in the order A, B, A give three lines; the caller
// sorts first. Three neighbouring lines of 10.00 become one with count 3 and 30.00. The result
// must not be merged again, as each merged line would then count as one.
std::vector<std::string> mergedPageLines(int16_t level, const std::vector<std::string>& lines) {
    if (!isMergedLevel(level)) return lines;
    std::vector<std::string> merged;
    MergedLine pending;
    const auto writePending = [&] {
        if (!pending.key.empty()) merged.push_back(pending.text(level));
        pending = MergedLine();
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The six lines of pageHead are passed by position, since their text would otherwise be
        // taken for product keys.
        if (i < 6) {
            merged.push_back(line);
            continue;
        }
        const std::string key = columns(line, 1, kMergeKeyWidth);
        if (platform::trim(key).empty()) {
            // The detail lines end here: the rest is copied as it stands.
            writePending();
            merged.push_back(fitted(""));
            merged.insert(merged.end(), lines.begin() + static_cast<long>(i) + 1, lines.end());
            return merged;
        }
        if (pending.key != key) {
            writePending();
            pending.key = key;
        }
        ++pending.count;
        if (level == 7) {
            pending.quantity += columnValue(line, 78, 9);
            pending.first += columnValue(line, 87, 12);
        } else {
            pending.quantity += columnValue(line, 69, 9);
            pending.first += columnValue(line, 79, 10);
            pending.second += columnValue(line, 89, 10);
        }
    }
    // Reached when no blank line ended the details; the last product is still waiting to be
    // written.
    writePending();
    return merged;
}

std::vector<std::string> settlementBlock(int16_t level, const PartyTotals& totals, float percent,
                                         const std::string& accountText) {
    const std::string dashes(36, '-');
    const std::string equals(36, '=');
    const Currency sales = totals.sales;
    std::vector<std::string> lines{fitted(""), fitted("")};
    if (level <= 8) {
        // The percent as it was typed ("17.5"), not as its binary value.
        const Currency share = Currency::fromDoubleHalfEven(percent);
        // The percent is scaled as a fixed-point number, and the commission is rounded to cents
        // before its VAT is taken. Sales of 1000.00 at 17.5 give a commission of 175.00 and VAT of
        // 38.50, so 213.50 is deducted and 786.50 paid out.
        const Currency commission = scaledToCents(sales, share.raw(), 100 * Currency::kScale);
        const Currency vat = scaledToCents(commission, kVatPercent, 100);
        const std::string percentField = platform::right(blanks(5) + percentText(percent) + "%", 5);
        lines.push_back(
            settlementLine("VÄLITYSPALKKIO "_w + percentField + core::formatAmount(commission, 16),
                           "MYYNTI YHTEENSÄ"_w + core::formatAmount(sales, 21)));
        // The label spells out 22 while the amount comes from kVatPercent, so the two must be
        // changed together, here and in the other branch.
        lines.push_back(
            settlementLine("+ ALV 22%" + core::formatAmount(vat, 27),
                           "./. VÄLITYSPALKKIO"_w + core::formatAmount(commission + vat, 18)));
        lines.push_back(settlementLine(dashes, dashes));
        lines.push_back(settlementLine("VÄHENNETÄÄN"_w + core::formatAmount(commission + vat, 25),
                                       "MAKSETAAN " + core::padRight(accountText, 15) +
                                           core::formatAmount(sales - commission - vat, 11)));
    } else {
        // The commissions of the rows include 22 % VAT.
        const Currency commission = totals.commissions;
        // Here the VAT is taken out of the commission instead of being added: 122.00 splits into
        // 100.00 and 22.00, and the full 122.00 is deducted from the sales.
        const Currency net = netOfVat(commission, kVatPercent);
        lines.push_back(settlementLine("VEROTON PALKKIO     " + core::formatAmount(net, 16),
                                       "MYYNTI YHTEENSÄ"_w + core::formatAmount(sales, 21)));
        lines.push_back(
            settlementLine("+ ALV 22%" + core::formatAmount(commission - net, 27),
                           "./. VÄLITYSPALKKIO"_w + core::formatAmount(commission, 18)));
        lines.push_back(settlementLine(dashes, dashes));
        lines.push_back(
            settlementLine("VÄHENNETÄÄN"_w + core::formatAmount(commission, 25),
                           "MAKSETAAN TILILLE" + core::formatAmount(sales - commission, 19)));
    }
    lines.push_back(settlementLine(equals, equals));
    return lines;
}

}  // namespace reports
