/*
 * Prints the history page of the customer, supplier or product shown in the active module's
 * window. The entry point at the end picks the window, a show function clears its picture and
 * reads the code field, a page function walks a chain of journal records from newest to oldest,
 * and the drawing step prints what was collected in reverse. Two pieces of till state tie the
 * steps together: reports.selectionProduct holds the product loaded last, which the entry
 * formatting may take its price from, and reports.historyPosition carries the paging of the
 * customer and supplier views from one call to the next.
 */
#include "reports/recent_transactions.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/record_link.h"
#include "core/till.h"
#include "core/window_service.h"
#include "core/window_views.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "reports/report_product.h"
#include "reports/reports_state.h"
#include "ui/controls.h"

namespace reports {

using namespace platform::literals;
using platform::Currency;

namespace {

constexpr int16_t kHistoryOlderPageStep = 20;
constexpr std::size_t kHistoryPageEntries = 21;
// An entry is a blank, six date digits, a blank and the three columns: 1 + 6 + 1 + 13 + 8 + 8 = 37
// characters, as wide as the dotted filler line in drawPage. Change the widths and the filler
// together.
constexpr int16_t kHistoryNameWidth = 13;
constexpr int16_t kHistoryQuantityWidth = 8;
constexpr int16_t kHistoryPriceWidth = 8;
constexpr std::string_view kHistoryRule = " ------------------------------------ ";

enum class HistoryKind { Customer, Supplier, Product };

// The journal as the views read it: by record number, nothing past its last record.
class HistoryJournal {
  public:
    // The record count is taken once here, so records added while a page is being collected stay
    // out of it.
    explicit HistoryJournal(const core::Till& till)
        : file_(till.files.at(core::kJournalSlot)), last_(core::committedLogRecordCount(till)) {}

    int32_t last() const { return last_; }
    std::optional<core::LogRecord> read(int32_t n) const {
        // The walks follow links taken from the records themselves, so a number outside 1 to last_
        // is an ordinary case: the empty result ends the walk.
        if (n < 1 || n > last_) return std::nullopt;
        return core::readRecord<core::LogRecord>(file_, n);
    }
    std::string lineText(int32_t n) const {
        if (n < 1 || n > last_) return {};
        const auto text = core::readRecord<core::LogTextRecord>(file_, n);
        return text ? text->lineText.text() : std::string();
    }

  private:
    const platform::File& file_;
    int32_t last_;
};

// One page being collected, newest entry first.
struct HistoryPage {
    std::vector<std::string> entries;
    bool full() const { return entries.size() >= kHistoryPageEntries; }
};

std::string dayMonthYear(double time) {
    const platform::CivilDate date = platform::civilDate(time);
    // The remainders keep each part to two digits, so 5 March 2024 gives "050324" and the date
    // column keeps its width.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d%02d%02d", date.day % 100, date.month % 100,
                  date.year % 100);
    return digits;
}

// Decides three things together: the price column of each entry, the extra product load in
// customerPage and the total in the supplier caption.
bool installationShowsSalesPrices(const core::Till& till) {
    return till.installationVariant == "ZUZEDIZ";
}

// " ddmmyy name.........quantityprice": the quantity's shortest form keeps its first 8
// characters, right-aligned.
std::string entryLine(const core::Till& till, const core::LogRecord& record,
                      const std::string& name) {
    const std::string quantity =
        platform::trim(core::formatAmount(record.amount3, -11)).substr(0, kHistoryQuantityWidth);
    // The sales price comes from whatever product was loaded last, so the caller must have loaded
    // this record's product first. Otherwise the entry shows another product's price.
    const Currency price = installationShowsSalesPrices(till)
                               ? till.reports.selectionProduct.salesPrice
                               : record.amount2;
    return " " + dayMonthYear(record.eventTime) + " " + core::padRight(name, kHistoryNameWidth) +
           core::alignRight(quantity, kHistoryQuantityWidth) +
           core::formatAmount(price, kHistoryPriceWidth);
}

// The products of one page, loaded into selectionProduct; a customer's lines often name the
// same product one after another, which is then not looked up again within the page.
class PageProducts {
  public:
    explicit PageProducts(core::Till& till) : till_(till) {}

    void load(const platform::FixedString<13>& code) {
        // The comparison holds only while nothing else loads selectionProduct during the page.
        // loaded_ makes the first call load even when its code equals the initial code_.
        if (loaded_ && code == code_) return;
        loadProductForReport(till_, code.view());
        code_ = code;
        loaded_ = true;
    }
    std::string name(const core::LogRecord& record) {
        load(record.itemCode);
        return till_.reports.selectionProduct.name.text();
    }

  private:
    core::Till& till_;
    platform::FixedString<13> code_;
    bool loaded_ = false;
};

// The head of the chain of the party's key ("A" or "H" and the code); 0 for a key the index does
// not hold.
int32_t chainHead(core::Till& till, const std::string& key) {
    // The lookup has to come first, because the head is then taken from till.keyProbe.
    if (core::findKeyIndexPosition(till, platform::trimRight(key)) <= 0) return 0;
    return core::linkedRecord(till.keyProbe.lastEventRecord);
}

// Where the next older page starts: the newest record again after a page with nothing on it.
void rememberPosition(core::Till& till, const HistoryJournal& journal, const HistoryPage& page,
                      int32_t position) {
    // An empty page comes after the oldest entries, so the next older step begins again at the
    // newest page instead of staying on nothing.
    till.reports.historyPosition = page.entries.empty() ? journal.last() : position;
}

// Each chained record closes a voucher whose lines stand just before it under its number.
HistoryPage customerPage(core::Till& till, const std::string& code, bool older) {
    const HistoryJournal journal(till);
    const int32_t shownUpTo = till.reports.historyPosition;
    HistoryPage page;
    PageProducts products(till);
    int32_t lastRead = 0;
    int32_t head = chainHead(till, "A" + code);
    // A closing record at 1 could have no lines before it, so the walk needs to go no further than
    // 2.
    while (head > 1 && !page.full()) {
        const auto closing = journal.read(head);
        if (!closing) break;
        lastRead = head;
        for (int32_t n = head - 1;; --n) {
            // Nothing stands before record 1: a later older page starts below it.
            if (n < 1) {
                lastRead = 0;
                break;
            }
            const auto line = journal.read(n);
            if (!line) break;
            lastRead = n;
            if (line->voucherNumber != closing->voucherNumber) break;
            const char type = platform::upperCase(std::string(line->recordType.view()))[0];
            if (type != 'M') continue;
            if (page.full()) break;
            // An older page walks again from the newest voucher and passes over the lines above
            // the remembered position without counting them towards the page.
            if (older && n > shownUpTo) continue;
            const std::string name =
                line->link > 0 ? journal.lineText(line->link) : products.name(*line);
            // A name taken from the linked text record loads no product, yet entryLine needs this
            // line's sales price here.
            if (line->link > 0 && installationShowsSalesPrices(till)) products.load(line->itemCode);
            page.entries.push_back(entryLine(till, *line, name));
        }
        const int32_t link = core::linkedRecord(closing->link);
        // Each link must lead to a lower number, so a link that points back up cannot make the
        // walk go round for ever.
        if (link >= head) break;
        head = link;
    }
    rememberPosition(till, journal, page, lastRead);
    return page;
}

std::string supplierEntry(core::Till& till, PageProducts& products, const core::LogRecord& record) {
    if (record.type() == core::LogRecordType::KeyEvent) {
        // Line number "000" marks the creation of the supplier; other key events are shown as a
        // change to its details. Neither has a product or price column.
        const bool created = record.lineNumber.view() == "000";
        return " " + dayMonthYear(record.eventTime) + " " + platform::trim(record.userCode.view()) +
               (created ? " ON PERUSTANUT TOIMITTAJAN" : " KORJASI TOIMITTAJATIETOJA");
    }
    // products.name loads the product before entryLine runs, so a sales price read there belongs
    // to this record.
    return entryLine(till, record, products.name(record));
}

// Every record of the supplier's chain, through `extra`.
template <class Visit>
void walkSupplierChain(const HistoryJournal& journal, int32_t head, Visit visit) {
    while (head > 1) {
        const auto record = journal.read(head);
        // The visitor ends the walk by returning false; a record that cannot be read ends it too.
        if (!record || !visit(head, *record)) return;
        const int32_t next = core::linkedRecord(record->extra);
        if (next >= head) return;
        head = next;
    }
}

HistoryPage supplierPage(core::Till& till, const std::string& code, bool older) {
    const HistoryJournal journal(till);
    const int32_t shownUpTo = till.reports.historyPosition;
    HistoryPage page;
    PageProducts products(till);
    int32_t lastRead = 0;
    bool filled = false;
    walkSupplierChain(journal, chainHead(till, "H" + code),
                      [&](int32_t number, const core::LogRecord& record) {
                          lastRead = number;
                          // The page is tested before the record is added, so a full page is
                          // noticed only at the following record, which is the first one left out.
                          if (page.full()) {
                              filled = true;
                              return false;
                          }
                          if (!older || number <= shownUpTo)
                              page.entries.push_back(supplierEntry(till, products, record));
                          return true;
                      });
    // With a 22nd record at 40, the position is 40 and the next page begins with it. If the chain
    // instead ends at 40 with that record shown, the position is 39, so the next older page is
    // empty and the paging starts over.
    rememberPosition(till, journal, page, filled ? lastRead : lastRead - 1);
    return page;
}

// The supplier's whole chain at today's sales prices, for the caption of the pick-up notice
// variant.
Currency supplierValueAtSalesPrices(core::Till& till, const std::string& code) {
    const HistoryJournal journal(till);
    Currency total;
    PageProducts products(till);
    walkSupplierChain(
        journal, chainHead(till, "H" + code), [&](int32_t, const core::LogRecord& record) {
            products.load(record.itemCode);
            // Quantity times the product's present sales price: a quantity of 3 at 2.50 adds 7.50,
            // whatever price the record itself holds.
            total += platform::times(record.amount3, till.reports.selectionProduct.salesPrice);
            return true;
        });
    return total;
}

// The goods-in lines of the product's chain, each named by its supplier.
HistoryPage productPage(core::Till& till, const std::string& code) {
    const HistoryJournal journal(till);
    loadProductForReport(till, code);
    HistoryPage page;
    // The load above supplies both the head of the chain and the sales price entryLine may use, so
    // one load serves the whole page.
    int32_t number = till.reports.selectionProduct.lastLogRecord;
    while (number > 0 && !page.full()) {
        const auto record = journal.read(number);
        if (!record) break;
        const char type = platform::upperCase(std::string(record->recordType.view()))[0];
        if (type == 'H') {
            const std::string supplier =
                core::keyName(till, core::linkedRecord(record->keyRecordNumber));
            page.entries.push_back(entryLine(till, *record, supplier));
        }
        // Followed for records of other types too, since they are links of the same chain even
        // though they give no entry.
        const int32_t next = record->productChainLink;
        if (next >= number) break;
        number = next;
    }
    return page;
}

void drawPage(ui::PictureBox& picture, const std::string& heading, const HistoryPage& page) {
    picture.print(heading);
    picture.print(kHistoryRule);
    // Entries were collected newest first, so printing them backwards puts the newest at the
    // bottom, just above the filler. Five entries are followed by 16 dotted lines.
    for (auto entry = page.entries.rbegin(); entry != page.entries.rend(); ++entry) {
        picture.print(*entry);
    }
    const std::string filler = " " + std::string(36, '.');
    for (std::size_t n = page.entries.size(); n < kHistoryPageEntries; ++n) picture.print(filler);
}

void showCustomerHistory(core::Till& till, CustomerHistoryView& sale, bool older) {
    ui::PictureBox& picture = sale.historyPicture();
    picture.cls();
    const std::string code = sale.historyCustomerCode();
    if (platform::trim(code).empty()) return;
    sale.historyFrame().setCaption("Asiakkaan viimeiset tapahtumat");
    drawPage(picture, " AIKA   TUOTENIMI     MÄÄRÄ     HINTA "_w, customerPage(till, code, older));
}

void showGoodsInHistory(core::Till& till, goodsin::GoodsReceiptWindow& goodsIn, bool older) {
    ui::PictureBox& picture = goodsIn.ostkuitti;
    picture.cls();
    const std::string code = goodsIn.akoodi2.text();
    // Tests the supplier field before the view is chosen, so a blank supplier leaves the product
    // history empty as well.
    if (platform::trim(code).empty()) return;
    if (goodsIn.showsProductHistory()) {
        drawPage(picture, " AIKA   TOIMITTAJA      MÄÄRÄ   HINTA "_w,
                 productPage(till, goodsIn.Tkoodi2.text()));
        return;
    }
    std::string caption = "Toimittajan viimeiset tapahtumat";
    goodsIn.captionReceiptFrame(caption);
    drawPage(picture, " AIKA   TUOTENIMI       MÄÄRÄ   HINTA "_w, supplierPage(till, code, older));
    if (installationShowsSalesPrices(till)) {
        // Covers the supplier's whole chain, not just the page drawn, so the figure is the same on
        // older pages. It takes a second walk, after which the caption is set again with the total
        // added.
        const Currency total = supplierValueAtSalesPrices(till, code);
        caption += " ( " + core::formatInSystemNumbers(till, total, "0.00") + " )";
        goodsIn.captionReceiptFrame(caption);
    }
}

}  // namespace

void showRecentTransactions(core::Till& till, int16_t step) {
    const bool older = step == kHistoryOlderPageStep;
    if (till.currentModule == '0') {
        ui::Form* window = core::windowService(till).saleWindow(till);
        if (auto* sale = core::loaded(core::windowView<CustomerHistoryView>(window)))
            showCustomerHistory(till, *sale, older);
        return;
    }
    // Outside module '0' the history appears only if the goods-in window already exists; otherwise
    // nothing is drawn.
    if (auto* goodsIn = core::existingWindow<goodsin::GoodsReceiptWindow>(till)) {
        goodsIn->load();
        showGoodsInHistory(till, *goodsIn, older);
    }
}

}  // namespace reports
