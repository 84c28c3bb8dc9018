#include "devices/print_dispatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "admin/settings_window.h"
#include "cards/card_window.h"
#include "core/control_record.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/system_records.h"
#include "customers/benefit_window.h"
#include "customers/payment_terms.h"
#include "devices/devices_state.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "invoicing/invoice_document_record.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "reports/report_window.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/added_violations.h"
#include "tests/support/device_till.h"
#include "tests/support/file_calls.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "ui/message_box.h"
#include "users/login_window.h"
#include "users/personnel_window.h"

namespace devices {
namespace {

using namespace platform::literals;
using testing_support::bytesOf;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::writeBytes;
using Lines = std::vector<std::string>;

// A line longer than a receipt: kinds that cut keep its first 38 characters.
const std::string kLong = std::string(36, 'x') + "-LEVEÄ"_w;

// A till on a new data set whose receipt printer is a raw queue that keeps every job, with a
// cutter (so that nothing waits or asks) and no rest time.
struct DispatchTill : testing_support::DeviceTill {
    explicit DispatchTill(std::optional<std::string> port = "RAW") {
        // The desktop's default printer takes the A4 sheets.
        queues.defaultName = "Arkki";
        // The sale's customer, the header key "A*", for the invoice documents of an A4 till.
        testing_support::RegisterDataSet customers;
        customers.key("A*");
        customers.write(t->dataFolder);
        writeBytes(file("DALMO.000"), bytesOf(core::newControlRecord(t.clock->now())));
        t->lastKeyRecordNumber = 1;
        core::manageDataFiles(*t, 0);
        // The title of each invoice job as the print companion is started on it.
        t.launcher.onStart = [this](const testing_support::StartedCompanion& started) {
            if (started.program.filename() != "DAL03.EXE") return;
            const auto job = invoicing::documentRecords(readBytes(t->workFolder + "DAL03.DAT"));
            invoiceTitles.push_back(job.empty() ? "" : platform::trimRight(job.front()));
        };
        queues.queues = {"Kuitti"};
        set("Kirjoitin", "Kuitti");
        set("Viive", "0");
        set("Leikkuri", "027/105");
        if (port) set("Portti", *port);
    }

    // The module windows take the till they work for; the rest only the application.
    template <class Window>
    Window& window() {
        if constexpr (std::is_constructible_v<Window, ui::Application&, core::Till&>) {
            return t.app.form<Window>(*t);
        } else {
            return t.app.form<Window>();
        }
    }
    static void fill(ui::ListBox& list, const Lines& lines) {
        list.clear();
        for (const std::string& line : lines) list.addItem(line);
    }
    static Lines linesOf(const ui::ListBox& list) {
        Lines lines;
        for (int i = 0; i < list.listCount(); ++i) lines.push_back(list.list(i));
        return lines;
    }
    // The box and the receipt record's value that a reload of the pages shows in it.
    void tick(int box, bool ticked = true) {
        core::ReceiptSettingsRecord& receipt = t->receiptSettings;
        int16_t* const values[] = {&receipt.printTillEvents, &receipt.printPurchaseEntries,
                                   &receipt.printInventoryEvents, &receipt.printUserLogSlips,
                                   &receipt.customerDataOnReceipt};
        *values[box] = ticked ? 1 : 0;
        window<admin::SettingsWindow>().Chk[box].setValue(ticked ? ui::kChecked : ui::kUnchecked);
    }

    // The receipt printer's jobs, each as its lines.
    std::vector<Lines> receipts() const {
        std::vector<Lines> printed;
        for (const auto& job : queues.jobs) {
            std::string bytes = job.bytes.substr(0, job.bytes.size() - 2);  // the cutter codes
            Lines lines;
            for (std::size_t at = 0; at < bytes.size();) {
                const std::size_t end = bytes.find("\r\n", at);
                lines.push_back(bytes.substr(at, end - at));
                at = end + 2;
            }
            printed.push_back(lines);
        }
        return printed;
    }
    // The sheets of the A4 printer, each as its lines without the left margin.
    std::vector<Lines> sheets() const {
        std::vector<Lines> printed;
        for (const auto& document : pages.documents) {
            Lines lines;
            for (const std::string& line : document.lines) lines.push_back(line.substr(30));
            printed.push_back(lines);
        }
        return printed;
    }
    // The invoice documents handed to the print companion, by kind: 13 the card payment, 12 the
    // cash invoice (titled as a payment to the account when the sale has no goods).
    std::vector<std::string> invoiceJobs() const {
        std::vector<std::string> kinds;
        for (const std::string& title : invoiceTitles) {
            const bool cash = title == "KÄTEISLASKU"_w || title == "MYYNTITILIIN";
            kinds.push_back(title == "KORTTIMAKSU" ? "13" : cash ? "12" : title);
        }
        return kinds;
    }
    std::vector<std::string> invoiceTitles;
    core::ControlRecord storedControl() {
        return recordsOf<core::ControlRecord>(readBytes(t.folder->file("DALMO.000"))).at(0);
    }
};

TEST(PrintDispatch, SaleReceiptsAndCopiesByPaymentCodeCardPartAndPort) {
    struct Case {
        int16_t kind;
        std::string port;
        std::string paymentCode;
        bool cardPart;
        bool tillTransactionsTicked;
        std::vector<Lines> receipts;
        std::vector<Lines> sheets;
        std::vector<std::string> invoiceJobs;
    };
    const Lines card = {"KORTTI"};
    const Lines receipt = {"KUITTI", kLong.substr(0, 38)};
    const std::vector<Case> cases = {
        // On the receipt printer: a cash receipt is a "KT" document, a card part makes it "".
        {0, "RAW", "1", false, false, {}, {}, {}},
        {0, "RAW", "1", false, true, {receipt}, {}, {}},
        {0, "RAW", "1", true, false, {card, receipt}, {}, {}},
        {0, "RAW", "6", true, true, {}, {}, {}},
        {20, "RAW", "1", true, false, {card, receipt}, {}, {}},
        {21, "RAW", "6", false, false, {receipt}, {}, {}},
        // A4: a sale paid now becomes a cash invoice, others print on the sheet printer.
        {0, "A4", "1", false, true, {}, {}, {"12"}},
        {0, "A4", "9", false, false, {}, {}, {}},
        {0, "A4", "1", true, false, {}, {}, {"13", "12"}},
        {0, "A4", "5", false, true, {}, {receipt}, {}},
        {0, "A4", "5", true, false, {}, {card, receipt}, {}},
        {0, "A4", "6", false, true, {}, {}, {}},
        // A copy of a sale whose commit composed no A4 document builds none afresh.
        {20, "A4", "5", true, false, {}, {}, {}},
        {20, "A4", "1", false, false, {}, {}, {}},
        {21, "A4", "1", true, true, {}, {}, {}},
        // Lower case is not the A4 route, and the receipt printer takes it as "A4".
        {0, "a4", "1", true, true, {}, {}, {}},
        {20, "a4", "1", true, true, {}, {}, {}},
    };
    for (const Case& c : cases) {
        DispatchTill d(c.port);
        auto& sale = sale::saleWindow(*d);
        sale::setPaymentCode(*d, core::paymentCodeOfText(c.paymentCode));
        DispatchTill::fill(sale.myylista, {"KUITTI", kLong});
        if (c.cardPart) DispatchTill::fill(sale.myylistc, card);
        d.tick(0, c.tillTransactionsTicked);
        dispatchPrintList(*d, core::DocumentKind{c.kind});
        const std::string label = std::to_string(c.kind) + " " + c.port + " code " + c.paymentCode +
                                  (c.cardPart ? " card" : "") +
                                  (c.tillTransactionsTicked ? " KT" : "");
        EXPECT_EQ(d.receipts(), c.receipts) << label;
        EXPECT_EQ(d.sheets(), c.sheets) << label;
        EXPECT_EQ(d.invoiceJobs(), c.invoiceJobs) << label;
        EXPECT_EQ(sale.myylista.listCount(), 2) << label;
    }
}

// The login window's user-log list. The login window takes a data set of the program folder as it
// loads; the test's own folder stays the data set.
ui::ListBox& userLogList(DispatchTill& d) {
    const std::string data = d->dataFolder;
    const std::string work = d->workFolder;
    auto& login = d.t.app.form<users::LoginWindow>(*d);
    if (d->dataFolder != data || d->workFolder != work) {
        d->dataFolder = data;
        d->workFolder = work;
        core::manageDataFiles(*d, 0);
    }
    return login.hlolista;
}

// Puts one list of every kind in its window, with a line longer than a receipt.
void fillEveryList(DispatchTill& d) {
    DispatchTill::fill(sale::saleWindow(*d).myylistb, {"TILI", kLong});
    DispatchTill::fill(d.window<products::ProductWindow>().tuolista, {"HISTORIA", kLong});
    DispatchTill::fill(userLogList(d), {"LOKI", kLong});
    DispatchTill::fill(d.window<customers::BenefitWindow>().aselista, {"KAMPANJA", kLong});
    DispatchTill::fill(d.window<admin::SettingsWindow>().mlylista, {"ASETUS", kLong});
    DispatchTill::fill(d.window<cards::CardWindow>().korlistb, {"TAULU", kLong});
    DispatchTill::fill(d.window<cards::CardWindow>().korlista, {"MUUTOS", kLong});
    DispatchTill::fill(d.window<users::PersonnelWindow>().mjalista, {"OIKEUS", kLong});
    DispatchTill::fill(d.window<reports::ReportWindow>().raplistc, {"TILITYS", kLong});
    // A campaign that has its number already.
    d.window<customers::BenefitWindow>().setCampaignNumber("0007");
    d.fillBuffer({"PUSKURI", kLong});
    for (int box = 0; box < 4; ++box) d.tick(box);
}

// The list that the caller of a kind hands over: its own window's list.
ui::ListBox* callersList(DispatchTill& d, int16_t kind) {
    switch (core::DocumentKind{kind}) {
        case core::DocumentKind::productHistory:
            return &d.window<products::ProductWindow>().tuolista;
        case core::DocumentKind::userLog:
            return &userLogList(d);
        case core::DocumentKind::settings:
            return &d.window<admin::SettingsWindow>().mlylista;
        case core::DocumentKind::cardRanges:
            return &d.window<cards::CardWindow>().korlistb;
        case core::DocumentKind::cardTerms:
            return &d.window<cards::CardWindow>().korlista;
        case core::DocumentKind::rightsSlip:
            return &d.window<users::PersonnelWindow>().mjalista;
        case core::DocumentKind::cashSettlement:
            return &d.window<reports::ReportWindow>().raplistc;
        default:
            return nullptr;
    }
}

TEST(PrintDispatch, EachListGoesWholeOrCutToItsPrinterByTheDefaultPort) {
    struct Case {
        int16_t kind;
        std::string first;  // the list's first line
        bool cut;
        bool sheetWithoutPort;
    };
    const std::vector<Case> cases = {
        {1, "HISTORIA", false, false}, {4, "LOKI", false, false},    {5, "KAMPANJA", false, false},
        {6, "ASETUS", false, true},    {11, "PUSKURI", false, true}, {12, "PUSKURI", false, true},
        {13, "PUSKURI", false, true},  {22, "TILI", true, true},     {23, "TAULU", true, false},
        {24, "MUUTOS", true, false},   {25, "OIKEUS", true, false},  {31, "TILITYS", false, true},
    };
    for (const Case& c : cases) {
        const Lines lines = {c.first, c.cut ? kLong.substr(0, 38) : kLong};
        DispatchTill onReceiptPrinter;
        fillEveryList(onReceiptPrinter);
        dispatchPrintList(*onReceiptPrinter, core::DocumentKind{c.kind},
                          callersList(onReceiptPrinter, c.kind));
        EXPECT_EQ(onReceiptPrinter.receipts(), std::vector<Lines>{lines}) << c.kind;
        EXPECT_TRUE(onReceiptPrinter.sheets().empty()) << c.kind;

        // With no "Portti" key at all, a receipt printer prints nothing.
        DispatchTill withoutPort(std::nullopt);
        fillEveryList(withoutPort);
        dispatchPrintList(*withoutPort, core::DocumentKind{c.kind},
                          callersList(withoutPort, c.kind));
        EXPECT_TRUE(withoutPort.receipts().empty()) << c.kind;
        EXPECT_EQ(withoutPort.sheets(),
                  c.sheetWithoutPort ? std::vector<Lines>{lines} : std::vector<Lines>{})
            << c.kind;
    }
    // Kind 31 follows "Portti" like the others: in lower case it goes nowhere.
    DispatchTill lowerCase("a4");
    fillEveryList(lowerCase);
    dispatchPrintList(*lowerCase, core::DocumentKind::cashSettlement, callersList(lowerCase, 31));
    EXPECT_TRUE(lowerCase.receipts().empty());
    EXPECT_TRUE(lowerCase.sheets().empty());
}

// A printout that no printer takes is kept as text in the work folder, as it would have printed,
// and named once: a settlement or a statement on a till without a working sheet printer or
// receipt printer, a receipt copy
// (card part and receipt in one file) with no receipt printer. The sale's own receipt on a till
// without a receipt printer is not asked for, and is not kept.
TEST(PrintDispatch, APrintoutThatNoPrinterTakesIsKeptAsTextAndNamedOnce) {
    struct Case {
        int16_t kind;
        std::optional<std::string> port;
        bool sheetPrinterWorks;
        Lines kept;  // empty: nothing kept, nothing said
    };
    const Lines settlement = {"TILITYS", kLong};
    const Lines copy = {"KORTTI", "KUITTI", kLong.substr(0, 38)};
    const std::vector<Case> cases = {
        {31, std::nullopt, false, settlement},
        {31, "", true, settlement},
        {31, "a4", true, settlement},
        {31, std::nullopt, true, {}},
        {22, "A4", false, {"TILI", kLong.substr(0, 38)}},
        {21, "", true, copy},
        {21, "A4", true, copy},
        {20, "", true, copy},
        // The copy with invoice goes to the invoice program on an A4 till.
        {20, "A4", true, {}},
        {0, "", true, {}},
        {0, std::nullopt, true, {}},
    };
    for (const Case& c : cases) {
        DispatchTill d(c.port);
        d.pages.works = c.sheetPrinterWorks;
        fillEveryList(d);
        auto& sale = sale::saleWindow(*d);
        sale::setPaymentCode(*d, core::PaymentCode::Cash);
        DispatchTill::fill(sale.myylista, {"KUITTI", kLong});
        DispatchTill::fill(sale.myylistc, {"KORTTI"});
        dispatchPrintList(*d, core::DocumentKind{c.kind}, callersList(d, c.kind));
        const std::string label = std::to_string(c.kind) + " " + c.port.value_or("(none)");
        const auto kept = platform::listFolder(d->workFolder, "TULOSTE-*.TXT");
        EXPECT_TRUE(d.receipts().empty()) << label;
        if (c.kept.empty()) {
            EXPECT_TRUE(kept.empty()) << label;
            // Only the A4 copy's word that the sale has no document of its commit to copy.
            for (const ui::ShownBox& box : d.t.boxes.shown()) {
                EXPECT_TRUE(box.prompt.starts_with("Myynnille ei tehty A4-asiakirjaa")) << label;
            }
            continue;
        }
        ASSERT_EQ(kept.size(), 1u) << label;
        // A sheet that did not come out is kept with the margin it prints with.
        const std::string margin(c.sheetPrinterWorks ? 0 : 30, ' ');
        std::string text;
        for (const std::string& line : c.kept) text += margin + platform::toUtf8(line) + "\n";
        EXPECT_EQ(readBytes(d->workFolder + kept[0]), text) << label;
        ASSERT_EQ(d.t.boxes.shown().size(), 1u) << label;
        EXPECT_EQ(d.t.boxes.shown()[0].title, " HUOMAUTUS") << label;
        EXPECT_NE(d.t.boxes.shown()[0].prompt.find(kept[0]), std::string::npos) << label;
    }
}

TEST(PrintDispatch, PrintedListsThatTheDispatcherOwnsAreEmptiedAndTheOthersKept) {
    DispatchTill d;
    fillEveryList(d);
    d->sale.saleLineCount = 4;
    d->devices.inventoryVoucherTotal = platform::Currency::fromUnits(12);
    for (const int16_t kind : {1, 3, 4, 6, 22, 23, 24, 25, 31, 15, 99})
        dispatchPrintList(*d, core::DocumentKind{kind}, callersList(d, kind));
    EXPECT_EQ(d->sale.saleLineCount, 0);
    EXPECT_EQ(d->devices.inventoryVoucherTotal, platform::Currency());
    EXPECT_EQ(d.window<products::ProductWindow>().tuolista.listCount(), 0);
    EXPECT_EQ(userLogList(d).listCount(), 0);
    EXPECT_EQ(d.window<admin::SettingsWindow>().mlylista.listCount(), 0);
    EXPECT_EQ(d.window<reports::ReportWindow>().raplistc.listCount(), 0);
    EXPECT_EQ(sale::saleWindow(*d).myylistb.listCount(), 2);
    EXPECT_EQ(d.window<cards::CardWindow>().korlista.listCount(), 2);
    EXPECT_EQ(d.window<cards::CardWindow>().korlistb.listCount(), 2);
    EXPECT_EQ(d.window<users::PersonnelWindow>().mjalista.listCount(), 2);
    // Kinds 3, 15 and 99 print nothing.
    EXPECT_EQ(d.receipts().size(), 8u);
}

// The day before today as the last print's, in memory and on disk; today's day number.
double lastPrintedYesterday(DispatchTill& d) {
    const double today = std::floor(d.t.clock->now());
    d->controlRecord.lastPrintDay = today - 1;
    auto control = d.storedControl();
    control.lastPrintDay = today - 1;
    writeBytes(d.t.folder->file("DALMO.000"), bytesOf(control));
    return today;
}

// A campaign file as the benefit table reads it, valid from `start` to `end`.
void writeCampaign(DispatchTill& d, const std::string& number, double end, double start) {
    writeBytes(d->dataFolder + "a" + number + ".0ET",
               " " + std::to_string(static_cast<int>(end)) + "\r\n " +
                   std::to_string(static_cast<int>(start)) + "\r\nALE" + number +
                   "\r\n-10\r\n0\r\n0\r\n0\r\n0\r\n" + std::string(31, '?') + "\r\n*\r\n");
}

TEST(PrintDispatch, TheFirstPrintOfADayBelowKind20RebuildsTheBenefitTableOnce) {
    DispatchTill d;
    const double today = lastPrintedYesterday(d);
    // Campaigns as the benefit table sees them: one ending today, one from tomorrow on.
    writeCampaign(d, "0001", today, today);
    writeCampaign(d, "0002", today + 5, today + 1);
    const std::string table = d->dataFolder + "DALMO.007";

    for (const int16_t kind : {20, 21, 25, 31}) dispatchPrintList(*d, core::DocumentKind{kind});
    EXPECT_FALSE(platform::fileExists(table));
    EXPECT_EQ(d.storedControl().lastPrintDay, today - 1);

    d.t.clock->advanceMs(60'000);
    dispatchPrintList(*d, core::DocumentKind::saleClosed);
    // A campaign that begins later today would come in at a second rebuild.
    writeCampaign(d, "0003", today + 5, today);
    dispatchPrintList(*d, core::DocumentKind{15});
    EXPECT_EQ(readBytes(table).size(), 43u);
    EXPECT_EQ(d.storedControl().lastPrintDay, d.t.clock->now());
    EXPECT_EQ(d.storedControl().lastChangeTime, d.storedControl().lastPrintDay);

    // Past midnight the next print opens the new day: the campaign that ended yesterday goes.
    d.t.clock->set(today + 1.001);
    dispatchPrintList(*d, core::DocumentKind::userLog);
    EXPECT_FALSE(platform::fileExists(d->dataFolder + "a0001.0ET"));
    EXPECT_EQ(readBytes(table).size(), 2u * 43u);
    EXPECT_EQ(d.storedControl().lastPrintDay, today + 1.001);
}

// A first print of the day whose benefit table the data folder took no change for (its first
// write lost, the rest going through) leaves the day unopened, so that the next print makes the
// table and opens the day.
TEST(PrintDispatch, ADayWhoseBenefitTableCouldNotBeMadeIsOpenedByTheNextPrint) {
    DispatchTill d;
    const double today = lastPrintedYesterday(d);
    writeCampaign(d, "0001", today, today);
    const std::string table = d->dataFolder + "DALMO.007";
    {
        const testing_support::FailingChange failing(1);
        dispatchPrintList(*d, core::DocumentKind::saleClosed);
        EXPECT_TRUE(failing.failed());
    }
    EXPECT_FALSE(platform::fileExists(table));
    EXPECT_EQ(d.storedControl().lastPrintDay, today - 1);

    d.t.clock->advanceMs(60'000);
    dispatchPrintList(*d, core::DocumentKind::saleClosed);
    EXPECT_EQ(readBytes(table).size(), 43u);
    EXPECT_EQ(d.storedControl().lastPrintDay, d.t.clock->now());
}

TEST(PrintDispatch, SettingsPrintsMakeTheOtherTillsReloadTheirSettings) {
    DispatchTill d;
    d.window<admin::SettingsWindow>();
    d.t.hooks.reloadSettingsPages = admin::reloadCreatedSettingsWindow;
    testing_support::TestTill other(d.t, "02");
    other.app.form<admin::SettingsWindow>(*other);
    other.hooks.reloadSettingsPages = admin::reloadCreatedSettingsWindow;
    core::manageDataFiles(*other, 0);
    core::refreshSystemRecords(*other);
    dispatchPrintList(*d, core::DocumentKind::rightsSlip);
    core::refreshSystemRecords(*d);
    // A reload fills the pages from the records: an edit not saved is gone.
    const auto editPending = [](testing_support::TestTill& till) {
        till.app.form<admin::SettingsWindow>(*till).yrtie[7].setText("kesken");
    };
    const auto reloaded = [](testing_support::TestTill& till) {
        return till.app.form<admin::SettingsWindow>(*till).yrtie[7].text() != "kesken";
    };

    for (const int16_t kind : {6, 23, 24}) {
        d.t.clock->advanceMs(1000);
        editPending(d.t);
        editPending(other);
        const testing_support::DataSetBefore before(d->dataFolder);
        dispatchPrintList(*d, core::DocumentKind{kind});
        const auto stored = d.storedControl();
        EXPECT_EQ(stored.settingsChangedTime, d.t.clock->now()) << kind;
        EXPECT_EQ(stored.lastChangeTime, d.t.clock->now()) << kind;
        EXPECT_EQ(d->settingsLoadedTime, d.t.clock->now()) << kind;
        core::refreshSystemRecords(*d);
        core::refreshSystemRecords(*other);
        EXPECT_FALSE(reloaded(d.t)) << kind;
        EXPECT_TRUE(reloaded(other)) << kind;
        // The print stamps the settings' change; the other till's reload only reads.
        EXPECT_EQ(before.wrongAfter({testing_support::MayChange::record("DALMO.000", 1),
                                     testing_support::MayChange::whole("DALMO.RWL"),
                                     testing_support::MayChange::whole("DALMO.UND")}),
                  "")
            << kind;
    }
}

TEST(PrintDispatch, ANewCampaignTakesTheNextNumberAtItsFirstPrintAndKeepsIt) {
    DispatchTill d;
    auto& campaigns = d.window<customers::BenefitWindow>();
    DispatchTill::fill(campaigns.aselista, {"KAMPANJA", kLong});
    auto control = d.storedControl();
    control.campaignNumberCounter = 41;
    writeBytes(d.t.folder->file("DALMO.000"), bytesOf(control));
    d.t.clock->advanceMs(5000);

    core::enterWriteMode(*d);
    dispatchPrintList(*d, core::DocumentKind::campaign);
    d.t.clock->advanceMs(5000);
    dispatchPrintList(*d, core::DocumentKind::campaign);
    core::leaveWriteMode(*d);
    EXPECT_EQ(campaigns.campaignNumber(), "0042");
    const auto stored = d.storedControl();
    EXPECT_EQ(stored.campaignNumberCounter, 42);
    EXPECT_EQ(stored.lastCounterChangeTime, d.t.clock->now() - 5000.0 / 86'400'000);
    EXPECT_EQ(d.receipts(), (std::vector<Lines>(2, Lines{"KAMPANJA", kLong})));
    EXPECT_EQ(campaigns.aselista.listCount(), 2);
}

// A goods receipt with two posted lines, an inventory part and a supplier, and the
// purchase-ledger companion installed.
struct GoodsReceipt : DispatchTill {
    explicit GoodsReceipt(std::optional<std::string> port = "RAW") : DispatchTill(port) {
        auto& receipt = window<goodsin::GoodsReceiptWindow>();
        fill(receipt.ostlistb, {"INVENTOINTI"});
        fill(receipt.ostlista, {"OSTO", kLong});
        receipt.akoodi2.setText("TOIM1");
        t->goodsin.supplierLinePosted = true;
        receipt.torek[0].setText("Tukku Oy\r\nKatu 1");
        customers::setCurrentPaymentTerm(*t, "30 pv netto");
        t->goodsin.goodsReceiptLineCount = 2;
        t->goodsin.goodsReceiptValue = platform::Currency::parse("1234.5").value();
        t->devices.inventoryVoucherTotal = platform::Currency::fromUnits(7);
        writeBytes(file("osto.exe"), "");
        for (int box = 0; box < 4; ++box) tick(box);
    }
};

// The voucher's number was taken with its first posted line: the print takes none and ends the
// voucher, its number with it.
TEST(PrintDispatch, TheGoodsReceiptVoucherPrintsEndsItsNumberAndHandsThePurchaseOver) {
    GoodsReceipt d;
    d->goodsin.purchaseVoucherNumber = 7;
    // The companion's window stays open for two looks.
    d.t.launcher.runningAnswers = 2;
    dispatchPrintList(*d, core::DocumentKind::goodsReceipt);
    EXPECT_EQ(d.receipts(), (std::vector<Lines>{{"INVENTOINTI"}, {"OSTO", kLong}}));
    EXPECT_EQ(d.storedControl().purchaseVoucherSeries, 0);
    EXPECT_EQ(d->goodsin.purchaseVoucherNumber, 0);
    EXPECT_FALSE(d->goodsin.supplierLinePosted);
    EXPECT_EQ(d->goodsin.goodsReceiptLineCount, 0);
    EXPECT_EQ(d->devices.inventoryVoucherTotal, platform::Currency());
    ASSERT_EQ(d.t.launcher.started.size(), 1u);
    EXPECT_EQ(d.t.launcher.started[0].program.filename(), "osto.exe");
    EXPECT_EQ(d.t.launcher.started[0].argument, "Tukku Oy\t1234.50\t30 pv netto");
    EXPECT_EQ(d.t.launcher.started[0].style, platform::WindowStyle::NormalFocus);
    EXPECT_EQ(d.t.launcher.runningAsked.size(), 3u);
    EXPECT_TRUE(core::mainWindow(*d).visible());
    EXPECT_EQ(d->writeModeDepth, 0);

    // Nothing posted since: no print, no number, no hand-over.
    dispatchPrintList(*d, core::DocumentKind::goodsReceipt);
    EXPECT_EQ(d.receipts().size(), 2u);
    EXPECT_EQ(d.storedControl().purchaseVoucherSeries, 0);
    EXPECT_EQ(d.t.launcher.started.size(), 1u);
}

TEST(PrintDispatch, CashPurchasesPrintAsTillTransactionsAndTheOthersMayGoOnSheets) {
    struct Case {
        std::string port;
        std::string term;
        int untickedBox;
        std::vector<Lines> receipts;
        std::vector<Lines> sheets;
    };
    const Lines voucher = {"OSTO", kLong};
    const Lines inventory = {"INVENTOINTI"};
    for (const Case& c : {
             Case{"RAW", "käteinen"_w, -1, {inventory, voucher}, {}},
             Case{"RAW", "KÄTEINEN"_w, 0, {inventory}, {}},
             Case{"RAW", "14 pv", 1, {inventory}, {}},
             Case{"A4", "14 pv", -1, {}, {voucher}},
             Case{"A4", "14 pv", 1, {}, {}},
             Case{"A4", "KÄTEI"_w, -1, {}, {}},
         }) {
        GoodsReceipt d(c.port);
        customers::setCurrentPaymentTerm(*d, c.term);
        if (c.untickedBox >= 0) d.tick(c.untickedBox, false);
        dispatchPrintList(*d, core::DocumentKind::goodsReceipt);
        EXPECT_EQ(d.receipts(), c.receipts) << c.port << " " << c.term << " " << c.untickedBox;
        EXPECT_EQ(d.sheets(), c.sheets) << c.port << " " << c.term << " " << c.untickedBox;
    }
}

TEST(PrintDispatch, ThePurchaseGoesOverOnlyWithTheCompanionInstalledAndAValue) {
    GoodsReceipt noValue;
    noValue->goodsin.goodsReceiptValue = platform::Currency();
    dispatchPrintList(*noValue, core::DocumentKind::goodsReceipt);
    EXPECT_TRUE(noValue.t.launcher.started.empty());

    GoodsReceipt notInstalled;
    platform::deleteFile(notInstalled.file("osto.exe"));
    dispatchPrintList(*notInstalled, core::DocumentKind::goodsReceipt);
    EXPECT_TRUE(notInstalled.t.launcher.started.empty());
    EXPECT_EQ(notInstalled.receipts().size(), 2u);

    // Without the address block the supplier code names the supplier; a refund goes as negative.
    GoodsReceipt byCode;
    byCode.window<goodsin::GoodsReceiptWindow>().torek[0].setText("");
    byCode->goodsin.goodsReceiptValue = platform::Currency::parse("-0.5").value();
    dispatchPrintList(*byCode, core::DocumentKind::goodsReceipt);
    ASSERT_EQ(byCode.t.launcher.started.size(), 1u);
    EXPECT_EQ(byCode.t.launcher.started[0].argument, "TOIM1\t-0.50\t30 pv netto");
}

}  // namespace
}  // namespace devices
