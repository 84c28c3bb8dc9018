/*
 * Composes the cash settlement into the settlement list, either for a day close or as a reprint of
 * a voucher or a period. Both go through composeSettlement: heading, stretch of the journal,
 * totals to cents, then the bookkeeping form or the full form, the bookkeeping summary and an
 * ending of their own. The parts share the day totals of the report engine and the list itself, so
 * their order matters: a day close makes its selection first, while a reprint takes the totals as
 * they already stand. When the day's start is unknown or a reprint is cancelled, the list is
 * emptied and no result is returned.
 */
#include "dayclose/cash_settlement.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/file_table.h"
#include "core/journal.h"
#include "core/kassa_window.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/till_marker.h"
#include "dayclose/account_table.h"
#include "dayclose/bookkeeping_summary.h"
#include "dayclose/day_events.h"
#include "dayclose/dayclose_state.h"
#include "dayclose/receivables_section.h"
#include "dayclose/settlement_list.h"
#include "dayclose/settlement_sections.h"
#include "platform/currency.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/log_selection.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "reports/voucher_chooser.h"
#include "ui/application.h"
#include "ui/list_box.h"
#include "ui/message_box.h"

namespace dayclose {

namespace {

using platform::Currency;
using K = reports::DayTotalKind;
using namespace platform::literals;

constexpr int kLimitBoxes = 10;
constexpr int kRowConditionsBox = 9;
// Goes to rapyht in place of a box number to get the period's line.
constexpr int16_t kPeriodLine = 99;
// The limit summary's own heading rows, which the settlement leaves out.
constexpr int kSummaryHeadingRows = 9;

// A range of journal record numbers. A reprint's limits are at least 1, but a day close may start
// at 0, for a day begun on an empty journal.
struct Stretch {
    int32_t start = 0;
    int32_t end = 0;
    // Records of the stretch left out as damaged, in journal order.
    std::vector<int32_t> damaged;
    // Content of the entry file held back for the day close to write; stays empty for a reprint
    // and at detail levels without an entry file.
    std::optional<std::string> bookkeepingEntries;
};

// Only tells the user. The caller has emptied the list before this, so no half-made settlement
// stands behind the box.
void refuseDayClose(core::Till& till) {
    till.boxes.show("Päivän myyntiä ei päätetty: kassan päivän alkukohdan merkintä "_w +
                        core::markerName(till) +
                        " puuttuu tai on virheellinen. Kassatilitystä ei tehty, eikä "
                        "tilitystiedostoja kirjoitettu. Käynnistä ohjelma uudelleen: "
                        "kirjautuminen korjaa merkinnän kassan tapahtumista, ja seuraava "
                        "päivän lopetus tilittää koko päättämättömän jakson."_w,
                    ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

std::string dateAndTime(double time) {
    return core::formatDateShort(time) + " " + core::formatTime(time);
}

void appendHeading(core::Till& till) {
    ui::ListBox& list = settlementList(till);
    // The list is emptied here, so whatever is to show in the settlement must be added after this.
    // The first header line gets its row even when empty, the other two only when they have text.
    list.clear();
    appendSettlementLine(till, kBlankLine);
    appendSettlementLine(till, core::centreReceiptLine(till.shopHeader1));
    for (const std::string* header : {&till.shopHeader2, &till.shopHeader3}) {
        if (!header->empty()) appendSettlementLine(till, core::centreReceiptLine(*header));
    }
    appendSettlementLine(till, kBlankLine);
    appendSettlementLine(till, kStarRule);
}

// A day begun on an empty journal starts with its first record; a journal with no record at all
// began just now.
std::string dayBegunTime(core::Till& till, int32_t start) {
    // Records are numbered from 1, so a start of 0 reads record 1. The fallback needs
    // till.transactionTime to be set already, as composeSettlement does before anything else is
    // composed.
    const auto first =
        core::readRecord<core::LogRecord>(till.files.at(core::kJournalSlot), std::max(start, 1));
    return dateAndTime(first ? first->eventTime : till.transactionTime);
}

// The receipt window stands where the day close shows its settlement.
void placeReceiptWindow(core::Till& till) {
    core::KassaWindow& kassa = core::kassaWindow(till);
    kassa.move(2280, 120, 4800, 5280);
    kassa.piFrame.setLeft(0);
    kassa.piFrame.setTop(0);
    kassa.piFrame.setHeight(5280);
    kassa.Picture2.setHeight(4800);
}

// The day's stretch of the journal, from which the day close's selection runs.
std::optional<Stretch> beginDayClose(core::Till& till) {
    placeReceiptWindow(till);
    // Both checks of the start come before the selection, so a day that is refused has neither
    // been selected nor totalled.
    const std::optional<int32_t> marked = dayStartRecord(till);
    if (!marked) return std::nullopt;
    // A day the journal shows closed already is never settled again.
    const std::optional<int32_t> start = core::dayStartAgreedByJournal(till, *marked);
    if (!start) return std::nullopt;
    till.dayclose.settlementStartTime = dayBegunTime(till, *start);
    appendSettlementLine(till, dayBegunLine(till, *start));
    appendSettlementLine(till, kStarRule);
    int16_t restriction = till.registry.get("Asiakas", "LaskuMuoto", "") == "Lähete"_w ? 1 : 0;
    const reports::LogSelectionOutcome selected =
        reports::buildLogSelection(till, reports::SelectionSetting::dayClose, *start, restriction);
    reports::tellLeftOutRecords(till, selected.leftOut, selected.undecodable);
    // The records left out and those that could not be decoded are two lists; joined, they must be
    // sorted again to be in journal order, as Stretch promises.
    std::vector<int32_t> damaged = selected.leftOut;
    damaged.insert(damaged.end(), selected.undecodable.begin(), selected.undecodable.end());
    std::sort(damaged.begin(), damaged.end());
    return Stretch{*start, selected.lastRecord, damaged, std::nullopt};
}

// The voucher chosen for the reprint, or the report window's period.
Stretch beginReprint(core::Till& till, const std::string& voucher) {
    // No selection is made here, unlike in beginDayClose: the totals are those of the report
    // already run, and the list of damaged records stays empty.
    Stretch stretch;
    if (!voucher.empty()) {
        // The chosen row has fixed columns: the voucher number in the first 8 characters, the
        // first record in the 8 from position 19 and the last record in the 8 from position 28. A
        // change to the chooser's row layout must be made here too.
        stretch.start =
            static_cast<int32_t>(platform::leadingNumber(platform::mid(voucher, 19, 8)));
        stretch.end = static_cast<int32_t>(platform::leadingNumber(platform::mid(voucher, 28, 8)));
        appendSettlementLine(till, " KOONTIKUITTI TOSITTEESTA NRO" + platform::left(voucher, 8));
    } else {
        auto& window = till.app->form<reports::ReportWindow>(till);
        stretch.start = core::findFirstLogRecordOfDate(till, window.chosenDay(0)) - 1;
        // Cut to the whole day, so that a time of day in the chosen date does not move the limit.
        const int32_t endDay = platform::wholeDay(window.chosenDay(1));
        stretch.end = core::findFirstLogRecordOfDate(till, endDay + 0.00001) - 1;
        appendSettlementLine(till, " KIRJAT AVATTU    " + window.pvmin[0].text() + " 00:00:00");
    }
    appendSettlementLine(till, kStarRule);
    // A period that opens with the journal's first record gives 1 - 1 = 0, which is no record
    // number, so it is raised to 1.
    stretch.start = std::max(stretch.start, 1);
    stretch.end = std::max(stretch.end, 1);
    return stretch;
}

// The totals to cents where the settlement shows them; the matching difference is taken between
// the roundings, before the product sales lose their fractions of a cent.
Currency prepareTotals(core::Till& till) {
    auto& totals = till.reportEngine.dayTotals;
    totals[K::saleVouchers].amount = roundToCents(totals[K::saleVouchers].amount);
    // Taken from the product sales with their fractions: vouchers 10.00, product sales 10.004 and
    // no roundings give -0.004. After the loop below, the product sales are 10.00 and the fraction
    // can be found in this result alone.
    const Currency matchingDifference = totals[K::saleVouchers].amount -
                                        totals[K::productSales].amount +
                                        totals[K::roundings].amount;
    for (K kind :
         {K::productSales, K::accountSales, K::directInvoices, K::directInvoicesWithoutGoods}) {
        totals[kind].amount = roundToCents(totals[kind].amount);
    }
    return matchingDifference;
}

bool bookkeepingForm(const core::Till& till) {
    // A missing setting counts as "Ei". A named settlement file turns the form on even when the
    // posting itself is off.
    return till.registry.get("Tilit", "Tiliöinti"_w, "Ei") != "Ei" ||
           !till.registry.get("Tilit", "TilitysTiedosto", "").empty();
}

void appendFullForm(core::Till& till, int16_t mode, const Stretch& stretch,
                    Currency matchingDifference) {
    // A reprint shows the goods flows in whichever module it is run; a day close does so in module
    // A only. The receivables further down belong to reprints alone.
    if (till.currentModule == 'A' || mode == kReprintSettlement) appendGoodsFlows(till);
    appendProductSales(till);
    if (mode == kReprintSettlement) appendReceivables(till, stretch.start, stretch.end);
    // The product sales' rounding to cents goes to the roundings, so that the cash settlement
    // still matches.
    auto& totals = till.reportEngine.dayTotals;
    // With the totals as prepareTotals left them this comes to the old roundings plus what the
    // product sales lost in rounding. For vouchers 10.00, product sales 10.004 rounded to 10.00
    // and roundings 0 it is 0 + 0 + 10.00 - 10.00 + 0.004 = 0.004. It must run once, since a
    // second run would double the roundings again.
    totals[K::roundings].amount = totals[K::roundings].amount + totals[K::roundings].amount +
                                  totals[K::saleVouchers].amount - totals[K::productSales].amount -
                                  matchingDifference;
    appendCashSettlement(till, matchingDifference, stretch.damaged);
}

void appendDayClosed(core::Till& till) {
    appendSettlementLine(till, kBlankLine);
    appendSettlementLine(till, kStarRule);
    appendSettlementLine(till, " PÄIVÄ PÄÄTETTY     "_w + dateAndTime(till.transactionTime));
    appendSettlementLine(till, kStarRule);
}

// The limits of the reprinted report, and the period's end unless one voucher was reprinted.
void appendReprintEnding(core::Till& till, bool voucherChosen) {
    auto& window = till.app->form<reports::ReportWindow>(till);
    const auto ticked = [&window](int box) { return window.pvc[box].value() == 1; };
    bool anyTicked = false;
    for (int box = 0; box < kLimitBoxes; ++box) anyTicked = anyTicked || ticked(box);
    if (anyTicked) {
        ui::ListBox& list = settlementList(till);
        // Takes away the second of the two blank rows composeSettlement has just added, so that
        // one blank row stands before the limits.
        list.removeItem(list.listCount() - 1);
        window.rapyht(till, kPeriodLine);
        for (int box = 0; box < kRowConditionsBox; ++box) {
            if (ticked(box)) window.rapyht(till, static_cast<int16_t>(box));
        }
        if (ticked(kRowConditionsBox)) window.rapyht(till, kRowConditionsBox);
        // Rows 0 to 8 are the summary's headings, so copying starts from row 9; a summary with
        // nothing beyond them adds nothing.
        for (int row = kSummaryHeadingRows; row < window.raplista.listCount(); ++row) {
            appendSettlementLine(till, window.raplista.list(row));
        }
    }
    if (voucherChosen) return;
    const int32_t endDay = platform::wholeDay(window.chosenDay(1));
    // The books of today are still open, so they close at the moment of the reprint; an earlier or
    // later end day is shown as a full one, to 24:00:00.
    const bool endsToday = endDay == platform::wholeDay(till.transactionTime);
    appendSettlementLine(till, kStarRule);
    appendSettlementLine(
        till, " KIRJAT KIINNI    " + window.pvmin[1].text() + " " +
                  (endsToday ? core::formatTime(till.transactionTime) : std::string("24:00:00")));
    appendSettlementLine(till, kStarRule);
}

// Returns nothing in two cases, a day close without a known start and a cancelled reprint, and the
// list is empty after both.
std::optional<Stretch> composeSettlement(core::Till& till, int16_t mode) {
    till.dayclose.settlementStartTime.clear();
    // Read from the clock once, so that the opening fallback, the closing line and the check for
    // today all use the same moment.
    till.transactionTime = till.clock.now();
    clearAccountTotals(till);
    appendHeading(till);

    Stretch stretch;
    const std::string voucher =
        mode == kReprintSettlement ? reports::chosenVoucherRow(till) : std::string();
    if (mode == kDayCloseSettlement) {
        const std::optional<Stretch> day = beginDayClose(till);
        if (!day) {
            // The heading is in the list by now and must go as well.
            settlementList(till).clear();
            refuseDayClose(till);
            return std::nullopt;
        }
        stretch = *day;
    } else {
        stretch = beginReprint(till, voucher);
    }

    // Has to follow the selection of a day close and come before both forms, which show the
    // rounded totals.
    const Currency matchingDifference = prepareTotals(till);
    if (bookkeepingForm(till)) {
        // Only a report's breakdown can be cancelled; nothing of a half-posted day is shown.
        if (appendBookkeepingSettlement(till, stretch.damaged) == PostingRun::cancelled &&
            mode == kReprintSettlement) {
            settlementList(till).clear();
            return std::nullopt;
        }
    } else {
        appendFullForm(till, mode, stretch, matchingDifference);
    }
    // A day close passes a place for the entry file's content, so that the file is not written
    // before the settlement is complete. A reprint passes none, and at level 3 its file is written
    // at once.
    composeBookkeepingSummary(till, bookkeepingDetailLevel(till),
                              mode == kDayCloseSettlement ? &stretch.bookkeepingEntries : nullptr,
                              stretch.damaged);
    appendSettlementLine(till, kBlankLine);
    appendSettlementLine(till, kBlankLine);

    if (mode == kDayCloseSettlement) {
        appendDayEvents(till, stretch.start);
        appendDayClosed(till);
    } else {
        appendReprintEnding(till, !voucher.empty());
    }
    return stretch;
}

}  // namespace

// The journal record count at which the till's day began, as the marker holds it: a whole number
// from 0 (a day begun on an empty journal) to the journal's count now. Anything else means the
// day's start is unknown.
std::optional<int32_t> dayStartRecord(core::Till& till) {
    const auto lines = core::readDataTextLines(till, core::markerName(till));
    // A marker that cannot be read and one without lines are treated alike: the start is unknown,
    // not 0, because 0 would mean settling the whole journal.
    if (!lines || lines->empty()) return std::nullopt;
    return core::markedDayStart(lines->front(), core::logRecordCount(till));
}

std::string dayBegunLine(core::Till& till, int32_t start) {
    return " KASSA " + till.storeRecord.tillId.str() + " LASKETTU  " + dayBegunTime(till, start);
}

// Tells only whether a settlement was made. The record range and the held entry file content are
// handed out by composeDayCloseSettlement.
bool composeCashSettlement(core::Till& till, int16_t mode) {
    return composeSettlement(till, mode).has_value();
}

std::optional<SettledDay> composeDayCloseSettlement(core::Till& till) {
    const std::optional<Stretch> day = composeSettlement(till, kDayCloseSettlement);
    if (!day) return std::nullopt;
    // The damaged records are not passed on: the user has been told of them, and the settlement
    // has used them already.
    return SettledDay{day->start, day->end, day->bookkeepingEntries};
}

}  // namespace dayclose
