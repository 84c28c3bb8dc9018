/*
 * Builds the six header lines in an array and writes them to the freshly opened report text. The
 * report number picks the group, and the group picks the period line and the word shown when no
 * limit applies. The limit box states are noted first because the limit word reads their sum. A
 * run can change state that outlives the header: limitBoxStates, the name in reportInfo[1] and,
 * for the pick-up log, the window's date field.
 */
#include "reports/report_header.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/text.h"
#include "reports/engine/number_ranges.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_text.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "ui/application.h"

namespace reports {

using namespace platform::literals;

namespace {

using engine::inRanges;
using engine::NumberRange;

// The three group tables share no number, so the order in which headerGroup asks them does not
// decide the result. A number on none of them, such as 69, falls to HeaderGroup::none and gets a
// blank second line.
constexpr NumberRange kJournal[] = {{1, 7},     {32, 32},   {74, 74},   {79, 79},
                                    {94, 95},   {101, 101}, {113, 113}, {126, 126},
                                    {129, 129}, {131, 131}, {141, 143}};
constexpr NumberRange kPerDate[] = {
    {8, 14},  {16, 16},   {21, 21},   {23, 24},   {33, 33},   {46, 46},   {48, 53},
    {55, 55}, {59, 60},   {67, 67},   {73, 73},   {76, 77},   {81, 81},   {85, 86},
    {91, 91}, {100, 100}, {102, 102}, {122, 123}, {125, 125}, {140, 140}, {901, 901}};
constexpr NumberRange kPeriod[] = {{15, 15},   {17, 20},   {22, 22},   {25, 31},   {34, 45},
                                   {47, 47},   {54, 54},   {56, 58},   {61, 66},   {68, 68},
                                   {70, 72},   {78, 78},   {80, 80},   {82, 84},   {88, 90},
                                   {92, 93},   {96, 99},   {103, 104}, {108, 112}, {114, 121},
                                   {124, 124}, {127, 128}, {130, 130}, {132, 139}, {144, 145}};
// These numbers are in kPeriod too, so their second line still shows the period.
constexpr NumberRange kDashHeading[] = {{54, 54}, {57, 58}, {71, 72}, {97, 98}};

constexpr int16_t kPickUpLog = 901;
constexpr int16_t kDataVersionReport = 76;
constexpr int16_t kTwoPriceReport = 13;
// The 73 columns kept and the 25 characters of the two price headings make up the 98 of a report
// line.
constexpr std::size_t kTwoPriceColumn = 73;
// "RAJATTU " takes eight of the ten columns, so two characters of a restriction reach the line:
// "ABC" gives "RAJATTU AB".
constexpr std::size_t kLimitWordWidth = 10;
constexpr std::string_view kFirstPageField = "      1";

// The first six and last four characters of a date field: "DD.MM.YYYY".
std::string dayText(const std::string& field) {
    // A text of up to ten characters passes unchanged, which also covers an empty field: below
    // four characters size() - 4 would wrap and substr would throw.
    if (field.size() <= 10) return field;
    return field.substr(0, 6) + field.substr(field.size() - 4);
}

// An empty result means that no limit applies and lets the caller take the default word. The
// registry restriction replaces the word for ticked boxes, but counts only when box 0 is enabled
// or the report is 58.
std::string limitWord(core::Till& till, int16_t number, const ReportWindow& window) {
    std::string word = till.reportEngine.limitBoxStates[10] > 0 ? "RAJAUKSIN " : "";
    const std::string restriction = till.registry.get("Asiakas", "RapoRajaus");
    if (!restriction.empty() && (window.pvc[0].enabled() || number == 58)) {
        word = "RAJATTU " + restriction;
    }
    return word;
}

std::string defaultWord(HeaderGroup group, int16_t number) {
    if (number == 50 || number == 51) return "KÄYTÖSSÄ  "_w;
    if (group == HeaderGroup::journal) return "PÄIVÄKIRJA"_w;
    if (group == HeaderGroup::none) return "";
    return "KAIKISTA  ";
}

// The version has three decimals, so 2.5 gives "2.500"; snprintf holds it to the buffer.
std::string dataVersionName(core::Till& till) {
    char version[16];
    std::snprintf(version, sizeof version, "%.3f",
                  static_cast<double>(till.controlRecord.dataVersion));
    return platform::trimRight(till.reportEngine.reportInfo[1]) + " " +
           core::commaToPoint(version) + "    ";
}

// Element 10 becomes the sum of the ten boxes, which limitWord tests to see whether one is ticked.
// Clearing first keeps an earlier run out of the sum.
void noteLimitBoxStates(core::Till& till, const ReportWindow& window) {
    auto& states = till.reportEngine.limitBoxStates;
    states = {};
    for (int box = 0; box <= 9; ++box) {
        states[box] = static_cast<int16_t>(window.pvc[box].value());
        states[10] = static_cast<int16_t>(states[10] + states[box]);
    }
}

// The second line: the second shop line, the period or the day, and when the report was printed.
// The pick-up log is of the day it is printed.
std::string periodLine(core::Till& till, int16_t reportNumber, HeaderGroup group,
                       ReportWindow& window) {
    const std::string printed =
        core::formatDateShort(till.transactionTime) + " " + core::formatTime(till.transactionTime);
    const std::string shop2 = core::padRight(till.shopHeader2, 39);
    // With ten-character dates the print time follows 81 columns in both forms: 39 + 1 + 10 + 3 +
    // 10 + 18 here and 39 + 5 + 10 + 27 below.
    if (group == HeaderGroup::journal || group == HeaderGroup::period) {
        return shop2 + " " + dayText(window.pvmin[0].text()) + " - " +
               dayText(window.pvmin[1].text()) + std::string(18, ' ') + printed;
    }
    if (reportNumber == kPickUpLog) {
        window.pvmin[4].setText(core::formatDateLong(till.transactionTime));
    }
    return shop2 + " PER " + window.pvmin[4].text() + std::string(27, ' ') + printed;
}

// The two-price list heads its second price column; some reports have a rule in place of
// their column headings.
void adjustColumnHeadings(const core::Till& till, int16_t reportNumber,
                          std::array<std::string, 6>& lines) {
    if (reportNumber == kTwoPriceReport &&
        till.registry.get("Asiakas", "Tuplahinnat", "Ei") != "Ei") {
        lines[3] = core::padRight(lines[3], engine::kReportLineWidth).substr(0, kTwoPriceColumn) +
                   "  HINTA(1)       HINTA(2)";
    }
    if (inRanges(kDashHeading, reportNumber)) {
        lines[3] = std::string(engine::kReportLineWidth, '-');
        lines[4] = "";
    }
}

}  // namespace

HeaderGroup headerGroup(int16_t reportNumber) {
    if (inRanges(kJournal, reportNumber)) return HeaderGroup::journal;
    if (inRanges(kPerDate, reportNumber)) return HeaderGroup::perDate;
    if (inRanges(kPeriod, reportNumber)) return HeaderGroup::period;
    return HeaderGroup::none;
}

void writeReportHeader(core::Till& till, int16_t reportNumber) {
    ReportWindow& window = reportWindow(till);
    noteLimitBoxStates(till, window);

    std::array<std::string, 6> lines;
    lines.fill(std::string(engine::kReportLineWidth, ' '));
    const HeaderGroup group = headerGroup(reportNumber);
    std::string word = limitWord(till, reportNumber, window);
    // Reports 50 and 51 show their own word even when limits apply.
    if (word.empty() || reportNumber == 50 || reportNumber == 51) {
        word = defaultWord(group, reportNumber);
    }

    if (group != HeaderGroup::none) lines[1] = periodLine(till, reportNumber, group, window);
    // A reference: the version or percentage added below stays in reportInfo after the header is
    // written.
    std::string& name = till.reportEngine.reportInfo[1];
    if (reportNumber == kDataVersionReport) name = dataVersionName(till);
    if (reportNumber == kBonusReport) {
        name = platform::trim(name) + " " + till.reportEngine.givenBonusPercent.given + "%";
    }

    const std::string shop1 = core::padRight(till.shopHeader1, 39);
    if (reportNumber == kPickUpLog) {
        const std::string supplier =
            till.app->form<goodsin::GoodsReceiptWindow>(till).akoodi2.text();
        lines[0] =
            shop1 + " " + ("NOUTOILMOITUSLOKI " + supplier + std::string(50, ' ')).substr(0, 50);
        lines[0].append(kFirstPageField);
    } else {
        // The page number is what the line must keep: a restriction longer than the word's
        // field is cut to it, and a name that would push the field past 98 columns is cut before
        // it.
        const std::string lead =
            shop1 + " " + name + std::string(14, ' ') + word.substr(0, kLimitWordWidth);
        // A 27-character name and a full word give 39 + 1 + 27 + 14 + 10 = 91 columns, just the 98
        // less the seven of the page field.
        lines[0] = lead.substr(0, engine::kReportLineWidth - kFirstPageField.size());
        lines[0].append(kFirstPageField);
    }
    lines[3] = till.reportEngine.reportInfo[0];
    lines[4] = std::string(engine::kReportLineWidth, '-');

    engine::openReportText(till);
    adjustColumnHeadings(till, reportNumber, lines);
    for (const std::string& line : lines) engine::writeReportLine(till, line);
}

}  // namespace reports
