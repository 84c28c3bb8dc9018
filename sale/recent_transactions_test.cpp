/*
 * Checks the pages of recent events that showRecentTransactions writes for a customer, a supplier
 * or a product. Each test adds journal records linked backwards, stores the newest record's number
 * as the chain's head, opens the files and then asks for pages by step. currentModule picks the
 * window: '0' reads the customer code in the sale window, '1' the supplier or product in the
 * goods-in window. The position reached is kept between calls and shared by the customer and
 * supplier views, so what a page shows depends on the pages asked for before it.
 */
#include "reports/recent_transactions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/text.h"
#include "sale/sale_window.h"
#include "tests/support/money.h"
#include "tests/support/party_journal.h"
#include "tests/support/till_fixture.h"

namespace reports {
namespace {

using namespace platform::literals;
using testing_support::money;
using testing_support::PartyJournal;
using HistoryLines = std::vector<std::string>;

constexpr double kHistoryDay = 45000;       // 15.03.23
// Appears on the page as 240510, which is day, month, year: 24 May 2010.
constexpr double kSupplierCreated = 40322;  // 24.05.10
const std::string kHistoryRule = " ------------------------------------ ";
const std::string kHistoryFiller = " " + std::string(36, '.');

// A full page is 23 lines: two of heading and 21 entries. Longer input is returned as it is.
HistoryLines withFillers(HistoryLines lines) {
    while (lines.size() < 23) lines.push_back(kHistoryFiller);
    return lines;
}

// " ddmmyy name quantity price" as the entry column widths give it.
std::string historyEntry(const char* date, const std::string& name, const char* quantity,
                         const char* price) {
    // The widths add up to 1 + 6 + 1 + 13 + 8 + 8 = 37, the same as a filler line. The quantity
    // therefore starts at column 21, which quantities() relies on.
    return " " + std::string(date) + " " + core::padRight(name, 13) +
           core::alignRight(quantity, 8) + core::formatAmount(money(price), 8);
}

// Keys: 2 the customer ASIAKAS1, 4 the supplier TUKKU, 5 the supplier VARASTO; products KAHVI
// and TEE.
class HistoryViews : public testing::Test {
  protected:
    // Key records are numbered in the order they are added. The group keys A* and H* take 1 and 3,
    // which puts the parties at 2, 4 and 5; adding a key in between would break the numbers used
    // below.
    HistoryViews() {
        j.data.key("A*");
        j.data.key("AASIAKAS1");
        j.data.key("H*");
        j.data.key("HTUKKU");
        j.data.key("HVARASTO");
        j.data.product("KAHVI", "KAHVI").salesPrice = money("4.00");
        j.data.product("TEE", "TEE").salesPrice = money("5.00");
        // Takes up record 1, so the records a test adds start at 2.
        j.add(PartyJournal::record("0", "000000", kHistoryDay - 10));
    }

    core::LogRecord saleLine(const char* type, const char* voucher, const char* code,
                             const char* quantity, const char* price) {
        // The quantity belongs in amount3 and the price in amount2.
        core::LogRecord r = PartyJournal::record(type, voucher, kHistoryDay);
        r.itemCode = code;
        r.amount3 = money(quantity);
        r.amount2 = money(price);
        return r;
    }
    // A voucher's closing record chained to the previous one; returns its number.
    int32_t closeVoucher(const char* voucher, int32_t link) {
        core::LogRecord r = PartyJournal::record("A", voucher, kHistoryDay);
        // The customer's chain runs through these closing records, from the newest back; a link of
        // 0 marks the oldest voucher.
        r.link = link;
        return j.add(r);
    }
    // Vouchers of `lines` lines each ("M" KAHVI, quantity its line count so far).
    int32_t customerVouchers(int vouchers, int lines) {
        // The count runs on from voucher to voucher, so each line has a quantity of its own and a
        // page can be checked by its numbers alone: 10 vouchers of 3 lines give 1 to 30. The
        // result is the newest closing record, or 0 without vouchers.
        int32_t head = 0;
        int count = 0;
        for (int v = 0; v < vouchers; ++v) {
            const std::string voucher = std::to_string(100000 + v);
            for (int n = 0; n < lines; ++n) {
                j.add(
                    saleLine("M", voucher.c_str(), "KAHVI", std::to_string(++count).c_str(), "1"));
            }
            head = closeVoucher(voucher.c_str(), head);
        }
        return head;
    }
    // Call this after the records are added, since the heads are their numbers. The supplier's
    // head is stored negated, the customer's as it is, and 0 means no events.
    void openWithHeads(int32_t customerHead, int32_t supplierHead = 0) {
        j.data.keyRecord(2).lastEventRecord = customerHead;
        j.data.keyRecord(4).lastEventRecord = -supplierHead;
        j.open();
    }

    sale::SaleWindow& sale() { return sale::saleWindow(*t); }
    goodsin::GoodsReceiptWindow& goodsIn() { return t.app.form<goodsin::GoodsReceiptWindow>(*t); }
    // Step 0 asks for the newest page and 20 for the next older one.
    HistoryLines customerPage(int16_t step, const std::string& code = "ASIAKAS1") {
        t->currentModule = '0';
        sale().akoodi0.setText(code);
        showRecentTransactions(*t, step);
        return sale().myykuitti.lines();
    }
    HistoryLines goodsInPage(int16_t step, const std::string& supplier = "TUKKU") {
        t->currentModule = '1';
        goodsIn().akoodi2.setText(supplier);
        showRecentTransactions(*t, step);
        return goodsIn().ostkuitti.lines();
    }
    // The quantities of the entries of a customer page, oldest first.
    static std::vector<int> quantities(const HistoryLines& page) {
        // A page of fillers and a wholly empty picture both give an empty list, so tests that need
        // to tell them apart compare the lines.
        std::vector<int> shown;
        // Starts at 2 to pass over the heading and the rule.
        for (std::size_t n = 2; n < page.size(); ++n) {
            if (page[n] != kHistoryFiller) shown.push_back(std::stoi(page[n].substr(21, 8)));
        }
        return shown;
    }
    // Both ends are included.
    static std::vector<int> range(int from, int to) {
        std::vector<int> values;
        for (int v = from; v <= to; ++v) values.push_back(v);
        return values;
    }

    testing_support::TestTill t;
    // Must stay below t: members are built in the order declared, and the journal is built on the
    // till.
    PartyJournal j{t};
};

TEST_F(HistoryViews, TheCustomerPageListsTheSaleLinesOfTheVouchersOldestFirst) {
    j.add(saleLine("M", "000010", "KAHVI", "1", "2.50"));
    core::LogTextRecord text;
    text.recordType = "T";
    text.voucherNumber = "000010";
    text.eventTime = kHistoryDay;
    text.lineText = "LAHJAPAKKAUS ISO";
    core::LogRecord named = saleLine("M", "000010", "TEE", "2", "3");
    // The linked text replaces the product's name: the entry shows "LAHJAPAKKAUS ISO" cut to 13
    // characters, not TEE.
    named.link = j.addText(text);
    j.add(named);
    int32_t head = closeVoucher("000010", 0);
    // The lower-case type is listed like "M".
    j.add(saleLine("m", "000011", "KAHVI", "1.5", "2.50"));
    // Nine digits do not fit the column of eight, so the entry shows 12345678 and loses the last
    // digit.
    j.add(saleLine("M", "000011", "TEE", "123456789", "3"));
    // A record of type "N" inside the voucher makes no entry.
    j.add(PartyJournal::record("N", "000011", kHistoryDay));
    head = closeVoucher("000011", head);
    j.add(saleLine("M", "000012", "KAHVI", "-1", "2.50"));
    // No such product exists; the line is still listed, with a blank name.
    j.add(saleLine("M", "000012", "PUUTTUU", "1", "1"));
    head = closeVoucher("000012", head);
    openWithHeads(head);

    EXPECT_EQ(customerPage(0), withFillers({
                                   " AIKA   TUOTENIMI     MÄÄRÄ     HINTA "_w,
                                   kHistoryRule,
                                   historyEntry("150323", "KAHVI", "1", "2.50"),
                                   historyEntry("150323", "LAHJAPAKKAUS ", "2", "3"),
                                   historyEntry("150323", "KAHVI", "1.5", "2.50"),
                                   historyEntry("150323", "TEE", "12345678", "3"),
                                   historyEntry("150323", "KAHVI", "-1", "2.50"),
                                   historyEntry("150323", "", "1", "1"),
                               }));
    EXPECT_EQ(sale().piFrame.caption(), "Asiakkaan viimeiset tapahtumat");

    // The current sales prices in the pick-up notice variant.
    t->installationVariant = "ZUZEDIZ";
    // KAHVI was sold at 2.50 but shows its present price of 4.00, and TEE shows 5.00 in place of
    // 3. The name from the text record stays.
    EXPECT_EQ(customerPage(0).at(2), historyEntry("150323", "KAHVI", "1", "4.00"));
    EXPECT_EQ(customerPage(0).at(3), historyEntry("150323", "LAHJAPAKKAUS ", "2", "5.00"));

    // An unknown customer has a page without events; an empty field clears the picture only.
    EXPECT_EQ(customerPage(0, "EIOLE"),
              withFillers({" AIKA   TUOTENIMI     MÄÄRÄ     HINTA "_w, kHistoryRule}));
    // Set by hand, to show that an empty code leaves the caption as it was.
    sale().piFrame.setCaption("Kuitti");
    EXPECT_TRUE(customerPage(0, "  ").empty());
    EXPECT_EQ(sale().piFrame.caption(), "Kuitti");
}

TEST_F(HistoryViews, PagingGoesBackTwentyOneEntriesAtATimeAndRoundToTheNewest) {
    // Thirty lines make one full page, 30 down to 10, and a second with the remaining nine.
    openWithHeads(customerVouchers(10, 3));
    // Before any page, an older page is empty and the next one the newest.
    EXPECT_EQ(quantities(customerPage(20)), std::vector<int>{});
    EXPECT_EQ(quantities(customerPage(20)), range(10, 30));
    // Each of these steps returns to the newest page, whatever the position was.
    for (const int16_t step : {0, -20, 10000, -10000}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(quantities(customerPage(step)), range(10, 30));
    }
    const HistoryLines oldest = customerPage(20);
    EXPECT_EQ(quantities(oldest), range(1, 9));
    EXPECT_EQ(oldest.size(), 23u);
    // One step past the oldest page is empty, and the step after that starts again from the
    // newest.
    EXPECT_EQ(quantities(customerPage(20)), std::vector<int>{});
    EXPECT_EQ(quantities(customerPage(20)), range(10, 30));
}

TEST_F(HistoryViews, DamagedChainsEndTheWalkWithWhatWasCollected) {
    // The voucher at record 2 starts at record 1's neighbour; the newest voucher's link points up.
    const int32_t first = customerVouchers(1, 2);
    j.add(saleLine("M", "000099", "TEE", "7", "1"));
    core::LogRecord closing = PartyJournal::record("A", "000099", kHistoryDay);
    closing.link = first;
    const int32_t second = j.add(closing);
    closing.voucherNumber = "000098";
    // The intact voucher closes at record 6, so this link is 11, above its own record 8. The walk
    // ends there: only quantity 8 is shown, and the sound vouchers behind it are not reached.
    closing.link = second + 5;
    j.add(saleLine("M", "000098", "TEE", "8", "1"));
    const int32_t third = j.add(closing);
    openWithHeads(third);
    EXPECT_EQ(quantities(customerPage(0)), (std::vector<int>{8}));

    // A chain of a voucher that reaches back to record 1: nothing below it is read.
    PartyJournal bare(t);
    bare.data.key("A*");
    bare.data.key("AASIAKAS1");
    // Without the usual opening record this line is record 1 and its closing record 2, so the walk
    // has to stop at the very start of the file and still list the line.
    bare.add(saleLine("M", "000001", "TEE", "3", "1"));
    bare.data.keyRecord(2).lastEventRecord = bare.add(PartyJournal::record("A", "000001", 0));
    bare.open();
    EXPECT_EQ(quantities(customerPage(0)), (std::vector<int>{3}));
    EXPECT_EQ(quantities(customerPage(20)), (std::vector<int>{}));
    EXPECT_EQ(quantities(customerPage(20)), (std::vector<int>{3}));
}

// The supplier's records chained through `extra`: its creation and change by ABC and two
// deliveries.
class SupplierHistory : public HistoryViews {
  protected:
    // The records are numbered 2 to 5. The change record links back with -2, the deliveries with
    // plain 3 and 4, and the page lists them all, so the sign of a link does not matter to the
    // walk.
    int32_t supplierChain() {
        core::LogRecord created = PartyJournal::record("B", "TUKKU", kSupplierCreated);
        // Line number "000" is shown as the supplier's creation and "001" as a change to it, each
        // with the user code.
        created.lineNumber = "000";
        created.userCode = "ABC";
        int32_t head = j.add(created);
        core::LogRecord changed = created;
        changed.lineNumber = "001";
        changed.extra = -head;
        head = j.add(changed);
        for (const auto& [code, quantity] : {std::pair{"KAHVI", "10"}, std::pair{"TEE", "2"}}) {
            core::LogRecord line = saleLine("H", "000200", code, quantity, "1.20");
            // The supplier's key record, TUKKU at 4, negated.
            line.keyRecordNumber = -4;
            line.extra = head;
            head = j.add(line);
        }
        return head;
    }
};

TEST_F(SupplierHistory, TheSupplierPageListsEveryChainedRecord) {
    openWithHeads(0, supplierChain());
    const HistoryLines heading = {" AIKA   TUOTENIMI       MÄÄRÄ   HINTA "_w, kHistoryRule};
    EXPECT_EQ(goodsInPage(0),
              withFillers({heading[0], heading[1], " 240510 ABC ON PERUSTANUT TOIMITTAJAN",
                           " 240510 ABC KORJASI TOIMITTAJATIETOJA",
                           historyEntry("150323", "KAHVI", "10", "1.20"),
                           historyEntry("150323", "TEE", "2", "1.20")}));
    EXPECT_EQ(goodsIn().piFrame.caption(), "Toimittajan viimeiset tapahtumat");

    // Without events the caption still changes.
    goodsIn().captionReceiptFrame("Kuitti");
    EXPECT_EQ(goodsInPage(0, "VARASTO"), withFillers(heading));
    EXPECT_EQ(goodsIn().piFrame.caption(), "Toimittajan viimeiset tapahtumat");
    EXPECT_TRUE(goodsInPage(0, "").empty());

    // The pick-up notice variant: sales prices, and the chain's value at them in the caption.
    t->installationVariant = "ZUZEDIZ";
    t->systemDecimalSeparator = ',';
    const HistoryLines page = goodsInPage(0);
    EXPECT_EQ(page.at(4), historyEntry("150323", "KAHVI", "10", "4.00"));
    // The chain's value at sales prices: 10 x 4.00 + 2 x 5.00 = 50.00, written with the till's
    // decimal separator. The creation and change records add nothing.
    EXPECT_EQ(goodsIn().piFrame.caption(), "Toimittajan viimeiset tapahtumat ( 50,00 )");
}

TEST_F(SupplierHistory, TheHistoryPositionIsSharedWithTheCustomerView) {
    // Customer lines first, then the supplier's records above them.
    const int32_t customer = customerVouchers(10, 3);
    openWithHeads(customer, supplierChain());
    EXPECT_EQ(quantities(customerPage(0)).size(), 21u);
    // The customer page left the position at its 22nd line, below every supplier record.
    EXPECT_EQ(goodsInPage(20),
              withFillers({" AIKA   TUOTENIMI       MÄÄRÄ   HINTA "_w, kHistoryRule}));
    // The empty page cleared the position, so the same step now gives the newest page.
    EXPECT_EQ(goodsInPage(20).at(2), " 240510 ABC ON PERUSTANUT TOIMITTAJAN");
}

TEST_F(SupplierHistory, TheProductPageListsItsGoodsInLinesWithTheirSuppliers) {
    core::LogRecord line = saleLine("H", "000300", "KAFFE", "6", "1.10");
    line.keyRecordNumber = 4;
    int32_t head = j.add(line);
    // A sale in the middle of the product's chain: it is not listed, but the walk has to go
    // through it to reach the first delivery.
    line = saleLine("M", "000301", "KAFFE", "1", "4");
    line.productChainLink = head;
    head = j.add(line);
    line = saleLine("h", "000302", "KAFFE", "3", "1.30");
    // Negative here and positive in the first delivery, yet both lead to the supplier's name.
    line.keyRecordNumber = -5;
    line.productChainLink = head;
    head = j.add(line);
    j.data.product("KAFFE", "KAFFE").lastLogRecord = head;
    openWithHeads(0, supplierChain());
    // Switches the goods-in window to the product view. The supplier field is filled in as well,
    // but none of that supplier's own chain appears on the page.
    goodsIn().captionForProductHistory();
    goodsIn().Tkoodi2.setText("KAFFE");
    // The product view always shows its newest page.
    const HistoryLines page = goodsInPage(20);
    EXPECT_EQ(page, withFillers({" AIKA   TOIMITTAJA      MÄÄRÄ   HINTA "_w, kHistoryRule,
                                 historyEntry("150323", "TUKKU", "6", "1.10"),
                                 historyEntry("150323", "VARASTO", "3", "1.30")}));
    EXPECT_EQ(goodsIn().piFrame.caption(), "Tuotteen ostohistoria");
}

}  // namespace
}  // namespace reports
