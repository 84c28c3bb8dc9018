// Saving and loading the settings pages: the records through the files and back into the pages,
// where each record is written, the change history, the checks, the slips and two tills sharing
// one data folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "admin/overdue_interest.h"
#include "admin/settings_record_save.h"
#include "admin/settings_window.h"
#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/system_records.h"
#include "core/till.h"
#include "devices/print_dispatch.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/system_records.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace admin {
namespace {

using namespace platform::literals;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::TestTill;
using Lines = std::vector<std::string>;

// The whole part counts days and the fraction is the share of a day, so .5 is noon. kSaveStamp is
// the same moment as the slips print it; the two must be changed together, since the slip tests
// compare printed text with it.
constexpr double kSaveMoment = 40310.5;  // 12.05.2010 12:00:00
const std::string kSaveStamp = "12.05.2010 12:00:00";

// A till on a data set whose DALMO.000 the test wrote, logged in as the login leaves it: records
// 1 to 5 from the work folder, records 4 and 5 then from the data folder where they are shared;
// its slips print on a receipt printer device file.
class SavingTill {
  public:
    // Makes a till with a data folder of its own, for tests where one till is enough or as the
    // first of two.
    explicit SavingTill(const std::string& tillId = "01") : t(tillId) { prepare(); }
    // Makes a second till on the folder of the first, with its own id. The first till must outlive
    // the use of that folder, so tests declare it before this one.
    SavingTill(SavingTill& other, const std::string& tillId) : t(other.t, tillId) { prepare(); }

    // The data folder becomes another folder than the work folder.
    void useDataFolder(const std::string& folder) { t->dataFolder = folder; }
    // Needs the data set to be in the work folder already: records are cut from DALMO.000 by byte
    // offset, and substr throws if the file is shorter than that. A separate data folder must be
    // set with useDataFolder before this call, because the refresh below reads from it.
    void logIn() {
        core::manageDataFiles(*t, 0);
        const std::string work = readBytes(t->workFolder + "DALMO.000");
        // Two tills of a test share one folder; each keeps the id it was made with.
        const std::string tillId = t->storeRecord.tillId.str();
        // Records are 192 bytes and numbered from 1, so record n starts at (n - 1) * 192: record 2
        // at 192, record 3 at 384, record 4 at 576 and record 5 at 768. Record 2 carries the till
        // id of whoever wrote the file, which is why the id is kept aside and put back on the next
        // line.
        t->storeRecord = recordsOf<core::StoreRecord>(work.substr(192, 192)).at(0);
        t->storeRecord.tillId = tillId;
        t->receiptSettings = recordsOf<core::ReceiptSettingsRecord>(work.substr(384, 192)).at(0);
        t->bankSettings = recordsOf<core::BankSettingsRecord>(work.substr(576, 192)).at(0);
        t->invoiceSettings = recordsOf<core::InvoiceSettingsRecord>(work.substr(768, 192)).at(0);
        core::manageDataFiles(*t, 0);
        // Cleared before the refresh, so that no earlier load time keeps it from reading records 4
        // and 5 again.
        t->settingsLoadedTime = 0;
        core::refreshSystemRecords(*t);
        // Gives the till a bank with code 12. The bank page tests rely on it: 12 is accepted and
        // shown as TESTIPANKKI OYJ, while 77 is unknown.
        t->cardTables.bankCodes.add("12: TESTIPANKKI OYJ");
        t->currentModule = core::kSettingsModule;
        core::mainWindow(*t).show();
        w().show();
        w().luesivut(*t);
        // Starts each test with the focus on the shop page's option, as a known place from which
        // the other pages are opened.
        w().mlyopt[static_cast<int>(SettingsPage::Shop)].setFocus();
    }

    SettingsWindow& w() { return t.app.form<SettingsWindow>(*t); }
    // Opens the page from its option, as the user does.
    void open(SettingsPage page) {
        // Goes through the key handling rather than setting the page directly, so whatever the
        // window does when a page is chosen by Enter happens here too.
        w().mlyopt[static_cast<int>(page)].setFocus();
        t.driver.pressKey(ui::kKeyReturn);
    }
    // Saves the page, opened first unless it is the chosen one (its slip is the chosen page's).
    void save(SettingsPage page) {
        // Text set in the fields before this call survives the opening, so tests may type first
        // and let save choose the page. A page that is already open is not opened again, which
        // keeps the focus where the test put it.
        if (w().currentPage() != page) open(page);
        w().viesivut(*t, static_cast<int>(page));
    }
    std::vector<std::vector<std::string>> printed() const { return printer->texts(); }
    // Whether the first printed text holds the line.
    bool printedLine(const std::string& line) const {
        const auto texts = printed();
        // The emptiness check comes first because texts[0] does not exist before something is
        // printed. Later slips are not searched, so a test that prints twice can check only the
        // first one here.
        return !texts.empty() &&
               std::find(texts[0].begin(), texts[0].end(), line) != texts[0].end();
    }
    // The prompts of the boxes shown so far, in order. Tests compare the whole list, so an extra
    // box fails them as surely as a missing one; the list keeps growing until boxes.clear().
    std::vector<std::string> prompts() const {
        std::vector<std::string> shown;
        for (const auto& box : t.boxes.shown()) shown.push_back(box.prompt);
        return shown;
    }

    // Declared before the printer because the printer is built on this till; members are destroyed
    // in reverse order, so the printer goes first.
    TestTill t;
    std::unique_ptr<testing_support::ReceiptDevice> printer;

  private:
    // Runs in both constructors, before the window is asked for, so the hooks, clock and seller
    // are in place when logIn creates and shows it.
    void prepare() {
        // Lets a refresh of the system records bring reloaded settings back into the open pages.
        // The two-till test depends on this when unsaved typing gives way to the other till's
        // save.
        t.hooks.reloadSettingsPages = admin::reloadCreatedSettingsWindow;
        // The clock stands still unless a test advances it, so stored times and printed stamps can
        // be compared for equality.
        t.clock->set(kSaveMoment);
        testing_support::writeNumberedMessages(*t);
        // The device file is named after the till id, so two tills in one folder print to lp-01
        // and lp-02 and their slips can be counted separately.
        printer = std::make_unique<testing_support::ReceiptDevice>(
            *t, t.folder->file("lp-" + t->storeRecord.tillId.str()));
        // Uses the real dispatch, so a slip counts as printed only once its text has reached the
        // device file.
        t.hooks.dispatchPrintList = [](core::Till& till, core::DocumentKind kind,
                                       ui::ListBox* list) {
            devices::dispatchPrintList(till, kind, list);
        };
        t->registry.set("Asiakas", "Poistoajo", "On");
        // Both forms of the seller matter: the code ANN is stored as the saver of a record, and
        // the name ANNA AHO is printed at the foot of the slips.
        t->signIn.sellerCode = "ANN";
        t->signIn.sellerName = "ANNA AHO";
    }
};

// The mark ends up in text fields of the records, such as the company name and the phone. When two
// folders get different marks, reading such a field tells which file a record came from.
void writeMarkedDataSet(const std::string& folder, const std::string& tillId,
                        const std::string& dataPath, const std::string& mark) {
    testing_support::writeSystemRecords(
        folder, testing_support::markedSystemRecords(tillId, dataPath, mark));
}

// Record numbers start at 1, so record 4 is bytes 576 to 767. A file that ends before the record
// starts makes substr throw, which fails the test instead of comparing empty strings.
std::string recordBytesAt(const std::string& file, int record) {
    return readBytes(file).substr(static_cast<std::size_t>(record - 1) * 192, 192);
}

TEST(SettingsSplit, TheFoldersAndTheTillIdDecideWhereEachPairOfRecordsGoes) {
    // The first member places records 2 and 3, the second records 4 and 5. Own means the DALMO.000
    // of the work folder, Shared the one in the data folder.
    constexpr SettingsSplit kAllShared{SettingsFile::Shared, SettingsFile::Shared};
    constexpr SettingsSplit kIdentityOwn{SettingsFile::Own, SettingsFile::Shared};
    constexpr SettingsSplit kAllOwn{SettingsFile::Own, SettingsFile::Own};
    struct Case {
        const char* data;
        const char* work;
        const char* tillId;
        SettingsSplit split;
    };
    // Equal folders share everything whatever the till id, and letter case does not make them
    // different. With separate folders records 2 and 3 stay the till's own, and the id decides the
    // rest: 02 shares records 4 and 5, while A2, 00 and a blank id keep them too.
    for (const Case& c : {Case{"/kauppa/", "/kauppa/", "A2", kAllShared},
                          Case{"/Kauppa/Data/", "/KAUPPA/data/", "00", kAllShared},
                          Case{"/kauppa/data/", "/kassa2/", "02", kIdentityOwn},
                          Case{"/kauppa/data/", "/kassa2/", "A2", kAllOwn},
                          Case{"/kauppa/data/", "/kassa2/", "00", kAllOwn},
                          Case{"/kauppa/data/", "/kassa2/", "  ", kAllOwn}}) {
        EXPECT_EQ(settingsSplit(c.data, c.work, c.tillId), c.split) << c.work << " " << c.tillId;
    }
}

TEST(OverdueInterest, StoredInHundredthsAndShownWithoutTrailingZeros) {
    struct Case {
        const char* typed;
        int16_t stored;
        const char* shown;
    };
    // The value is the percentage times 100: 7.5 is stored as 750 and 10.05 as 1005. A second
    // point ends the number, so 1.2.3 reads as 1.2, or 120. Empty input and 0 are both stored as
    // 0, which is shown as an empty field. 327.67 gives 32767, the largest int16_t.
    for (const Case& c : {Case{"7.5", 750, "7.5"}, Case{"7", 700, "7"}, Case{"0", 0, ""},
                          Case{"", 0, ""}, Case{"1.2.3", 120, "1.2"}, Case{"10.05", 1005, "10.05"},
                          Case{"327.67", 32767, "327.67"}}) {
        ASSERT_EQ(overdueInterestHundredths(c.typed), c.stored) << c.typed;
        EXPECT_EQ(overdueInterestText(c.stored), c.shown) << c.typed;
    }
    // Values that do not fit come back empty rather than cut or wrapped. 327.675 shows that digits
    // beyond the hundredths are not simply dropped to make it fit, and the twenty nines exceed
    // even a 64-bit integer.
    for (const char* tooHigh : {"327.68", "327.675", "99999", "99999999999999999999"})
        EXPECT_FALSE(overdueInterestHundredths(tooHigh)) << tooHigh;
}

// One folder for data and work: each page typed, saved, and shown again by a second till that
// reads the files at its login.
TEST(SettingsRoundTrip, EachPageComesBackFromTheFilesAsTyped) {
    SavingTill a;
    writeMarkedDataSet(a.t.folder->path(), "01", "", "A");
    a.logIn();
    SettingsWindow& w = a.w();

    w.yrtie[0].setText("HELSINKI");
    w.yrtie[1].setText("123456789");
    w.yrtie[2].setText("001");
    w.yrtie[4].setText("12");
    w.yrtie[10].setText("tilit");
    w.yrtie[11].setText("palaute");
    w.yrtie[12].setText("varot");
    w.yrtie[13].setText("viite");
    a.save(SettingsPage::Bank);
    // KIITOS, the @ line and their two line breaks take 11 characters, and 139 X bring the text to
    // 150. The checks further down expect all 150 in the record, with XX as the last two, so a
    // text cut short by even one character fails.
    w.Tekstirivit.setText("KIITOS\r\n@\r\n" + std::string(139, 'X'));
    w.Chk[0].setValue(ui::kUnchecked);
    w.Chk[3].setValue(ui::kChecked);
    a.save(SettingsPage::Receipts);
    for (const auto& [field, text] :
         std::vector<std::pair<int, std::string>>{{3, "1234567-8"},
                                                  {7, "09-123"},
                                                  {8, "09-456"},
                                                  {5, "FI12 3456"},
                                                  {6, "FI98 7654"},
                                                  {16, std::string(50, 'R') + std::string(20, 'S')},
                                                  {15, "7.5"}})
        w.yrtie[field].setText(text);
    w.Chk[6].setValue(ui::kChecked);
    a.save(SettingsPage::Invoicing);
    w.yrtie[30].setText("KAUPPA OY");
    w.yrtie[31].setText("Katu 1");
    w.yrtie[32].setText("");
    w.yrtie[33].setText("07");
    w.yrtie[34].setText("01");
    // The data path must name a usable folder or the shop page is refused, so the till's own
    // folder is typed here.
    w.yrtie[35].setText(a.t.folder->path());
    a.save(SettingsPage::Shop);
    // The prompt after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(a.t.boxes.shown().empty()) << a.prompts().front();
    // Saving the shop page must also renew the header lines held in memory, or slips would go on
    // printing the old shop name until the next login.
    EXPECT_EQ(a.t->shopHeader1, "KAUPPA OY");

    const core::ReceiptSettingsRecord receipt = a.t->receiptSettings;
    EXPECT_EQ(receipt.receiptTextLines.view().size(), 150u);
    EXPECT_EQ(receipt.receiptTextLines.view().substr(148), "XX");
    EXPECT_EQ(a.t->invoiceSettings.overdueInterest, 750);
    EXPECT_EQ(a.t->invoiceSettings.printBankTransfer.view(), "X");
    EXPECT_EQ(a.t->invoiceSettings.savedByUser.view(), "ANN");
    EXPECT_EQ(a.t->invoiceSettings.savedTime, kSaveMoment);
    EXPECT_EQ(a.t->bankSettings.settlementBank.view(), "12");
    EXPECT_EQ(a.t->storeRecord.storeId.view(), "07");

    // A separate till with its own memory, so what its pages show can only have come through the
    // files.
    SavingTill b(a, "03");
    b.logIn();
    // Field 34, the till id, is left out because logIn keeps the id b was made with, 03, in place
    // of the 01 in the file.
    for (int field : {0, 1, 2, 4, 10, 11, 12, 13, 3, 7, 8, 5, 6, 16, 15, 30, 31, 32, 33, 35})
        EXPECT_EQ(b.w().yrtie[field].text(), w.yrtie[field].text()) << field;
    EXPECT_EQ(b.w().Tekstirivit.text(), w.Tekstirivit.text());
    for (int box : {0, 1, 2, 3, 4, 6}) EXPECT_EQ(b.w().Chk[box].value(), w.Chk[box].value()) << box;
    // The bank's name is not typed by the test: it is looked up from the code 12 that was saved.
    EXPECT_EQ(b.w().ltpk.caption(), "TESTIPANKKI OYJ");
    // Row 0 is KIITOS and row 1 is the @ line, which shows the name of the seller logged in.
    EXPECT_EQ(b.w().tekstilista.list(1), core::centreReceiptLine("ANNA AHO"));
}

// The same save on three tills: one working in the data folder, and two on another till's data
// whose till ids are 02 and A2. Files compared by bytes.
TEST(SettingsRoundTrip, EachRecordGoesToTheFileTheSplitNames) {
    struct Case {
        const char* tillId;
        bool identityOwn;
        bool detailsOwn;
    };
    for (const Case& c :
         {Case{"02", true, false}, Case{"A2", true, true}, Case{"00", true, true}}) {
        SavingTill a(c.tillId);
        const std::string data = a.t.folder->subfolder("DATA");
        const std::string work = a.t.folder->path();
        writeMarkedDataSet(data, "01", "", "DATA");
        // The till's own set names the data folder as its data path, so the path in record 2
        // agrees with the folder the till uses.
        writeMarkedDataSet(work, c.tillId, data, "WORK");
        a.useDataFolder(data);
        a.logIn();
        // None of the fields typed here feeds these bytes. A save that rebuilt record 2 from the
        // pages alone, instead of changing the record it holds, would lose the marks.
        const std::string reservedMark(44, 'r');
        a.t->storeRecord.reserved148 = reservedMark;
        a.open(SettingsPage::Invoicing);
        a.w().yrtie[7].setText("PUH " + std::string(c.tillId));
        a.save(SettingsPage::Invoicing);
        a.open(SettingsPage::Shop);
        a.w().yrtie[30].setText("NIMI " + std::string(c.tillId));
        a.save(SettingsPage::Shop);
        ASSERT_TRUE(a.t.boxes.shown().empty()) << c.tillId << " " << a.prompts().front();

        const std::string sharedFile = data + "DALMO.000";
        const std::string ownFile = work + "DALMO.000";
        const auto& saved = *a.t;
        // Comparing the bytes in the file with the record in memory checks two things at once:
        // that the record went to the right file, and that the till holds exactly what it wrote.
        EXPECT_EQ(recordBytesAt(c.identityOwn ? ownFile : sharedFile, 2),
                  testing_support::bytesOf(saved.storeRecord));
        EXPECT_EQ(recordBytesAt(c.identityOwn ? ownFile : sharedFile, 3),
                  testing_support::bytesOf(saved.receiptSettings));
        EXPECT_EQ(recordBytesAt(c.detailsOwn ? ownFile : sharedFile, 4),
                  testing_support::bytesOf(saved.bankSettings));
        EXPECT_EQ(recordBytesAt(c.detailsOwn ? ownFile : sharedFile, 5),
                  testing_support::bytesOf(saved.invoiceSettings));
        EXPECT_EQ(saved.storeRecord.reserved148.view(), reservedMark);
        EXPECT_EQ(saved.storeRecord.companyName.trimmed(), "NIMI " + std::string(c.tillId));
        EXPECT_EQ(saved.invoiceSettings.phone.trimmed(), "PUH " + std::string(c.tillId));
        // The records the split does not send to a file stay there as they were.
        const auto untouched = c.detailsOwn ? sharedFile : ownFile;
        // With id 02 record 5 goes to the shared file, so the till's own copy must still say WORK.
        // With A2 and 00 it goes to the till's own file, and the shared copy must still say DATA.
        EXPECT_EQ(recordsOf<core::InvoiceSettingsRecord>(recordBytesAt(untouched, 5))
                      .at(0)
                      .phone.trimmed(),
                  c.detailsOwn ? "DATA" : "WORK")
            << c.tillId;
        // All three tills keep record 2 to themselves, so the company name of the shared file must
        // not become NIMI and the till id.
        EXPECT_EQ(
            recordsOf<core::StoreRecord>(recordBytesAt(sharedFile, 2)).at(0).companyName.trimmed(),
            "DATA");
        // The history stands in the work folder: two saves of five records.
        EXPECT_EQ(platform::fileLength(work + "DALMO.016"), 2 * 960);
        EXPECT_FALSE(platform::fileExists(data + "DALMO.016"));
    }
}

TEST(SettingsHistory, EverySaveAppendsRecordOneAndTheSavedRecordsAfterTheLastWholeRecord) {
    SavingTill a;
    const std::string folder = a.t.folder->path();
    writeMarkedDataSet(folder, "01", "", "A");
    a.logIn();
    a.w().yrtie[7].setText("111");
    a.save(SettingsPage::Invoicing);
    // A save that died while appending left part of a record.
    const std::string history = folder + "DALMO.016";
    // The history is now 960 + 100 bytes. The next save must start at 960, the end of the last
    // whole record, and write over the remains; appending at 1060 would shift every later record
    // off its 192-byte boundary.
    testing_support::writeBytes(history, readBytes(history) + std::string(100, 'z'));
    // Moves the time on, so the stamp in the second group cannot be mistaken for that of the first
    // save.
    a.t.clock->advanceMs(60'000);
    a.w().yrtie[7].setText("222");
    a.save(SettingsPage::Invoicing);

    const std::string bytes = readBytes(history);
    // Has to hold before the rest is read, since the offsets below assume two full groups of five
    // records.
    ASSERT_EQ(bytes.size(), 2u * 960);
    // The second group is record 1 and records 2 to 5 exactly as DALMO.000 now holds them.
    EXPECT_EQ(bytes.substr(960), readBytes(folder + "DALMO.000").substr(0, 960));
    const auto control = recordsOf<core::ControlRecord>(bytes.substr(960, 192)).at(0);
    EXPECT_EQ(control.settingsChangedTime, a.t.clock->now());
    // Record 5 of the first group starts at 4 * 192 = 768. It still holds 111, so the second save
    // added to the history without touching the earlier group.
    EXPECT_EQ(
        recordsOf<core::InvoiceSettingsRecord>(bytes.substr(4 * 192, 192)).at(0).phone.trimmed(),
        "111");
}

// Each check in its turn: its message, the focus on its field, and no byte written anywhere.
TEST(SettingsChecks, AFailedCheckShowsItsMessageFocusesItsFieldAndWritesNothing) {
    struct Case {
        SettingsPage page;
        std::vector<std::pair<int, std::string>> typed;
        const char* focus;
        std::string prompt;
    };
    const std::string interestPrompt =
        "Yliaikakorko on liian suuri. Suurin mahdollinen korko on 327.67 %."_w;
    // The folders in this name do not exist, so no file can be created there to find out whether
    // the name is usable.
    const std::string unusable = "puuttuva/kansio/nimi";
    const std::string tillIdPrompt =
        "Kassan tunnuksessa ei voi olla merkkiä / eikä ohjausmerkkejä. Anna toinen tunnus."_w;
    // Fields a case does not type keep what the marked set or the loop put there. The cases with
    // code 12 depend on one another's order: an unusable settlement file gives 73, a missing one
    // 74, and only with a usable name does the blank office give 75. An unknown or empty bank is
    // refused with 124 when a settlement file is named.
    const std::vector<Case> cases{
        {SettingsPage::Bank, {{13, unusable}}, "yrtie(13)", testing_support::numberedPrompt(73)},
        {SettingsPage::Bank, {{12, unusable}}, "yrtie(12)", testing_support::numberedPrompt(73)},
        {SettingsPage::Bank, {{11, unusable}}, "yrtie(11)", testing_support::numberedPrompt(73)},
        {SettingsPage::Bank,
         {{4, "12"}, {10, unusable}},
         "yrtie(10)",
         testing_support::numberedPrompt(73)},
        {SettingsPage::Bank,
         {{4, "12"}, {0, "HKI"}},
         "yrtie(10)",
         testing_support::numberedPrompt(74)},
        {SettingsPage::Bank,
         {{4, "12"}, {10, "TILI"}, {0, "  "}},
         "yrtie(0)",
         testing_support::numberedPrompt(75)},
        {SettingsPage::Bank,
         {{4, "77"}, {10, "TILI"}},
         "yrtie(4)",
         testing_support::numberedPrompt(124)},
        {SettingsPage::Bank,
         {{4, ""}, {10, "TILI"}},
         "yrtie(4)",
         testing_support::numberedPrompt(124)},
        {SettingsPage::Shop,
         {{35, "/ei/ole/tallaista"}},
         "yrtie(35)",
         testing_support::numberedPrompt(93)},
        {SettingsPage::Shop, {{33, " "}}, "yrtie(33)", testing_support::numberedPrompt(43)},
        {SettingsPage::Shop, {{34, ""}}, "yrtie(34)", testing_support::numberedPrompt(43)},
        {SettingsPage::Shop, {{34, "1/"}}, "yrtie(34)", tillIdPrompt},
        {SettingsPage::Shop, {{34, "\x7F"}}, "yrtie(34)", tillIdPrompt},
        {SettingsPage::Invoicing, {{15, "327.68"}}, "yrtie(15)", interestPrompt},
    };
    for (const Case& c : cases) {
        // A new till and folder for each case, so that no box, slip or file from one case can hide
        // a fault in the next.
        SavingTill a;
        const std::string folder = a.t.folder->path();
        writeMarkedDataSet(folder, "01", "", "A");
        a.logIn();
        // A valid data path for every case, so the shop page fails only on the field the case is
        // about. The case that tests the path itself overwrites it below.
        a.w().yrtie[35].setText(folder);
        a.open(c.page);
        for (const auto& [field, text] : c.typed) a.w().yrtie[field].setText(text);
        const std::string before = readBytes(folder + "DALMO.000");
        // The page is already open, so this goes straight to the checks with the typed text in
        // place.
        a.save(c.page);
        // The list holds exactly one prompt: the first failed check ends the save, and no later
        // check adds its own message.
        ASSERT_EQ(a.prompts(), Lines{c.prompt}) << c.focus;
        EXPECT_EQ(a.t.driver.focusedName(), c.focus);
        EXPECT_EQ(readBytes(folder + "DALMO.000"), before) << c.focus;
        EXPECT_FALSE(platform::fileExists(folder + "DALMO.016")) << c.focus;
        EXPECT_TRUE(a.printed().empty()) << c.focus;
        // A refused save must leave the typing alone, so the user can correct the one field
        // instead of filling in the page again.
        for (const auto& [field, text] : c.typed) EXPECT_EQ(a.w().yrtie[field].text(), text);
    }
}

TEST(SettingsChecks, TheEdgesThatPass) {
    SavingTill a;
    const std::string folder = a.t.folder->path();
    writeMarkedDataSet(folder, "01", "", "A");
    a.logIn();
    // An unknown bank with no settlement file; an empty file of a probed name goes.
    testing_support::writeBytes(folder + "VIITE", "");
    a.w().yrtie[4].setText("77");
    // Without a settlement file the bank code is not held against the list, so 77 passes here
    // though the same code is refused when a file is named.
    a.w().yrtie[10].setText("");
    a.w().yrtie[13].setText("viite");
    a.save(SettingsPage::Bank);
    EXPECT_FALSE(platform::fileExists(folder + "VIITE"));
    // The highest interest that fits; a folder typed without its closing separator, in capitals.
    a.w().yrtie[15].setText("327.67");
    a.save(SettingsPage::Invoicing);
    // Takes off the last character, the folder's separator. The path is accepted and stored as
    // typed, while the folder is still found.
    std::string typedFolder = folder.substr(0, folder.size() - 1);
    a.w().yrtie[35].setText(typedFolder);
    a.save(SettingsPage::Shop);
    EXPECT_TRUE(a.t.boxes.shown().empty()) << a.prompts().front();
    EXPECT_EQ(a.t->invoiceSettings.overdueInterest, 32767);
    EXPECT_EQ(a.t->storeRecord.dataPath.trimmed(), typedFolder);
    // Three saves were made, and each adds five records of 192 bytes, or 960, to the history.
    EXPECT_EQ(platform::fileLength(folder + "DALMO.016"), 3 * 960);
}

// The till's own lock file there is no other till; another's is.
TEST(SettingsChecks, ADataPathOnAMountThatKeepsLocksLocalIsRefusedBesideAnotherTillAndToldAlone) {
    SavingTill a;
    const std::string folder = a.t.folder->path();
    writeMarkedDataSet(folder, "01", "", "A");
    a.logIn();
    const std::string shared = a.t.folder->subfolder("JAETTU");
    // The new path needs a data set of its own, so that the only thing left to object to is the
    // mount.
    writeMarkedDataSet(shared, "01", "", "B");
    // Lock files end in the till id: 01H belongs to the saving till itself and 02H stands for
    // another till at work in the folder.
    testing_support::writeBytes(shared + "DALMO.01H", "");
    testing_support::writeBytes(shared + "DALMO.02H", "");
    // Points the till at a mount table written by the test, so the outcome does not depend on how
    // the machine running it is mounted.
    a.t->mountTable = a.t.folder->file("mountinfo");
    // Lines in the Linux mountinfo format: the root on ext4 and the shared folder on nfs, with
    // nolock among the options after the dash. The longer mount point must win over the root. The
    // path is made canonical because the table holds resolved paths, and a temporary folder may be
    // reached through a symbolic link.
    testing_support::writeBytes(a.t->mountTable,
                                "27 1 254:0 / / rw,relatime - ext4 /dev/vda1 rw\n"
                                "51 27 0:45 / " +
                                    std::filesystem::canonical(shared).string() +
                                    " rw,relatime - nfs palvelin:/kassa rw,vers=3,hard,nolock\n");
    a.w().yrtie[35].setText(shared);
    const std::string before = readBytes(folder + "DALMO.000");
    a.save(SettingsPage::Shop);
    ASSERT_EQ(a.prompts().size(), 1u);
    // The message has to name the till in the way, 02, so the user knows which one to close.
    EXPECT_NE(a.prompts()[0].find("kassa 02,"), std::string::npos) << a.prompts()[0];
    EXPECT_NE(a.prompts()[0].find("nolock"), std::string::npos) << a.prompts()[0];
    EXPECT_EQ(a.t.driver.focusedName(), "yrtie(35)");
    EXPECT_EQ(readBytes(folder + "DALMO.000"), before);
    EXPECT_FALSE(platform::fileExists(folder + "DALMO.016"));

    ASSERT_TRUE(platform::deleteFile(shared + "DALMO.02H"));
    // With only its own lock file left, the till may take the path. The first save shows a notice
    // and stores the path; the second, with the path already in use, shows nothing.
    for (std::size_t told : {1u, 0u}) {
        a.t.boxes.clear();
        a.save(SettingsPage::Shop);
        ASSERT_EQ(a.prompts().size(), told);
        if (told == 1u) {
            EXPECT_EQ(a.t.boxes.shown()[0].title, " HUOMAUTUS");
        }
        EXPECT_EQ(a.t->storeRecord.dataPath.trimmed(), shared);
    }
}

TEST(SettingsSlips, EachPagesSlipLineByLine) {
    SavingTill a;
    writeMarkedDataSet(a.t.folder->path(), "01", "", "A");
    a.logIn();
    // The three headers cover three cases: a filled one is centred, an empty one takes no line,
    // and a single space gives a blank line. That is why the expected head below has two header
    // lines rather than three.
    a.t->shopHeader1 = "KAUPPA OY";
    a.t->shopHeader2 = "";
    a.t->shopHeader3 = " ";
    SettingsWindow& w = a.w();
    // Slip lines are 38 characters wide: one space at each edge and 36 between them.
    const std::string blank(38, ' ');
    const std::string stars = " " + std::string(36, '*') + " ";
    const std::string closing = " " + std::string(36, '-') + " ";
    const Lines head{core::centreReceiptLine("KAUPPA OY"), core::centreReceiptLine(" "), blank};
    const Lines tail{" Päätös kirjattu  "_w + kSaveStamp, blank,
                     core::centreReceiptLine("ANNA AHO"), blank};
    // Builds the slip of a page without saving it and returns its lines. It also checks that the
    // picture shown on the page holds the same lines as the list, so screen and slip cannot drift
    // apart unnoticed.
    const auto slipOf = [&](SettingsPage page) {
        w.setCurrentPage(page);
        w.mlykuitti(*a.t);
        w.teekuitti(*a.t);
        Lines lines;
        for (int row = 0; row < w.mlylista.listCount(); ++row)
            lines.push_back(w.mlylista.list(row));
        EXPECT_EQ(w.Picture2.lines(), lines);
        return lines;
    };
    const auto join = [](std::initializer_list<Lines> parts) {
        Lines all;
        for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };

    w.yrtie[0].setText("HELSINKI");
    w.yrtie[1].setText("123456789");
    w.yrtie[2].setText("001");
    w.yrtie[4].setText("12");
    w.yrtie[10].setText("TILIT");
    w.yrtie[11].setText("PAL");
    w.yrtie[12].setText("VAR");
    w.yrtie[13].setText("VII");
    EXPECT_EQ(slipOf(SettingsPage::Bank),
              join({head,
                    {stars, " PANKKILIITTYMÄÄ KOSKEVAT MÄÄRITTELYT"_w, stars, blank,
                     " Toimipiste : HELSINKI", " Ly -tunnus : 123456789-001", blank,
                     " ------------ tilipankki ------------ ", " 12 TESTIPANKKI OYJ",
                     " ------------ tilitykset ------------ ", " TILIT",
                     " ------------ palautteet ------------ ", " PAL",
                     " ------------ varotiedot ------------ ", " VAR",
                     " ------------ viitepanot ------------ ", " VII", closing, blank},
                    tail}));

    w.yrtie[5].setText("FI12");
    w.yrtie[6].setText("");
    w.yrtie[15].setText("7.5");
    w.yrtie[7].setText("09-1");
    w.yrtie[8].setText("09-2");
    w.yrtie[3].setText("1234567-8");
    // The remark is split after 36 characters. The 38-character one leaves BC for the second line;
    // LYHYT fits on the first, and the second line is still printed, holding one space, so the
    // slip keeps its length.
    for (const std::string& remark : {std::string(36, 'A') + "BC", std::string("LYHYT")}) {
        const std::string rest = remark.size() > 36 ? " BC" : " ";
        w.yrtie[16].setText(remark);
        EXPECT_EQ(slipOf(SettingsPage::Invoicing),
                  join({head,
                        {stars, " LASKUTUSTIETOJA KOSKEVAT MÄÄRITTELYT"_w, stars, blank,
                         " tilinro 1: FI12", " tilinro 2: ", blank, " yliaika..: 7.5 %", blank,
                         " puh.nro..: 09-1", " fax.nro..: 09-2", " k.r.nro..: 1234567-8", blank,
                         " ---------- vakiohuomautus ---------- ", " " + platform::left(remark, 36),
                         rest, closing, blank},
                        tail}));
    }

    w.yrtie[33].setText("07");
    w.yrtie[34].setText("A2");
    w.yrtie[35].setText("/srv/kauppa");
    EXPECT_EQ(slipOf(SettingsPage::Shop),
              join({head,
                    {stars, core::padRight(" MYYMÄLÄN JA KASSAN MÄÄRITTELYT"_w, 37), stars, blank,
                     " Myymälän tunnus ....: 07"_w, " Kassan tunnus ......: A2", blank,
                     " ---------- hakemistopolku ---------- ", " /srv/kauppa", closing, blank},
                    tail}));

    // One character longer than the slip has room for. The receipt line shows 1234567-8, the first
    // nine, and drops the last.
    a.t->invoiceSettings.businessId = "1234567-89";
    w.Tekstirivit.setText("KIITOS");
    // The end lines come from a list built from the text field, so the list is rebuilt after the
    // text is set from code.
    w.lopputeksti(*a.t);
    const std::string dots = " " + std::string(36, '.') + " ";
    const Lines sample = slipOf(SettingsPage::Receipts);
    EXPECT_EQ(sample, join({{" **********  MALLIKUITTI  *********** ", blank},
                            head,
                            {" TUOTE     HINTAERITTELY     YHTEENSÄ "_w, closing, dots, dots, "",
                             " ALV-%----------VEROTON------VERO-EUR",
                             "    99          99.99           99.99", blank,
                             core::centreReceiptLine("KIITOS"), blank,
                             " Y=1234567-8 99-999999 pp.kk.vv hh:mm ", blank}}));
    // 1 + 2 + 9 + 1 + 9 + 1 + 8 + 1 + 5 + 1 = 38. A tenth character of the business id would push
    // the line past the paper width.
    EXPECT_EQ(sample[sample.size() - 2].size(), 38u);

    w.pvmix.setText("05.07.2009");
    // The box is enabled before it is ticked. Boxes 10 and 13 are ticked and the two between them
    // are left as they are, so the slip shows both wordings: may be cleared or deleted, and kept.
    w.Chk[10].setEnabled(true);
    w.Chk[10].setValue(ui::kChecked);
    w.Chk[13].setValue(ui::kChecked);
    const Lines purge = slipOf(SettingsPage::Purge);
    // The 16 lines of this page stand between the common head and tail. The size is checked first
    // because the lines below are picked by index.
    ASSERT_EQ(purge.size(), head.size() + 16 + tail.size());
    EXPECT_EQ(purge[head.size() + 4], " Rajapäiväys : 05.07.2009"_w);
    EXPECT_EQ(purge[head.size() + 6], " Saa nollata : varastosaldot");
    EXPECT_EQ(purge[head.size() + 7], " Säilytetään : myyntitilisaldot"_w);
    EXPECT_EQ(purge[head.size() + 8], " Säilytetään : käyttäjät"_w);
    EXPECT_EQ(purge[head.size() + 9], " Saa poistaa : asiakkaat");

    // Row 3 gets figures of 2, 1 and 7 digits. The columns are 7 wide, so 1234567 fills its own
    // and stands right against the 0 before it, giving 01234567 on the slip; the line keeps its 38
    // characters.
    w.showFigures(3, {12, 0, 1234567});
    const Lines statistics = slipOf(SettingsPage::FileStatistics);
    EXPECT_EQ(statistics[head.size() + 1], " TIEDOSTOISSA ON    AKT    PAS    YHT ");
    EXPECT_EQ(statistics[head.size() + 3 + 3], " Tapahtumia          12      01234567 ");
    // Statistics are no decision, so this slip ends with its own wording of the stamp, and no
    // blank line follows the seller's name.
    EXPECT_EQ(Lines(statistics.end() - 4, statistics.end()),
              (Lines{blank, " Tilasto on tehty " + kSaveStamp, blank,
                     core::centreReceiptLine("ANNA AHO")}));
}

TEST(SettingsEndText, TheSellerLineFollowsTheVariantAndTheLinesKeepTheirPlaces) {
    SavingTill a;
    writeMarkedDataSet(a.t.folder->path(), "01", "", "A");
    a.logIn();
    SettingsWindow& w = a.w();
    const auto endText = [&] {
        Lines lines;
        for (int row = 0; row < w.tekstilista.listCount(); ++row)
            lines.push_back(w.tekstilista.list(row));
        return lines;
    };
    // Five lines: a text, two empty ones, a bare @ and an @ with spaces around it. The empty lines
    // must stay as blank rows. Only the bare @ is replaced by the seller; the one with a space
    // before it is printed as an ordinary character.
    w.Tekstirivit.setText("A\r\n\r\n\r\n@\r\n @   ");
    a.t->installationVariant = "EKO";
    w.lopputeksti(*a.t);
    EXPECT_EQ(endText(),
              (Lines{core::centreReceiptLine("A"), std::string(38, ' '), std::string(38, ' '),
                     core::centreReceiptLine("ANN"), core::centreReceiptLine("@")}));
    // Leaving the field rebuilds the lines from what it holds.
    a.t->installationVariant = "";
    // With EKO taken away the seller's name is printed again instead of the code.
    a.open(SettingsPage::Receipts);
    w.Tekstirivit.setText("KIITOS\r\n@");
    // Moving the focus away is what triggers the rebuild here; lopputeksti is not called by the
    // test.
    w.Chk[0].setFocus();
    EXPECT_EQ(endText().back(), core::centreReceiptLine("ANNA AHO"));
}

// Two tills on one data folder: a save stamps the settings change, so that the other till
// reloads records 4 and 5 and its pages at its next refresh and the saving till does not.
TEST(SettingsTwoTills, TheOtherTillReloadsAfterASaveAndAnOlderCopyIsNeverWrittenBack) {
    SavingTill a("01");
    writeMarkedDataSet(a.t.folder->path(), "01", "", "A");
    a.logIn();
    SavingTill b(a, "02");
    b.logIn();

    // b saves the bank page; a, not yet refreshed, saves the invoicing page.
    b.w().yrtie[0].setText("TAMPERE");
    b.save(SettingsPage::Bank);
    ASSERT_EQ(b.printed().size(), 1u);
    EXPECT_TRUE(b.printedLine(" Toimipiste : TAMPERE"));
    // Puts a's save a second after b's, so that a's stamp is the later one when both tills refresh
    // at the end.
    a.t.clock->advanceMs(1000);
    a.w().yrtie[7].setText("09-777");
    a.save(SettingsPage::Invoicing);
    ASSERT_TRUE(a.t.boxes.shown().empty()) << a.prompts().front();
    const std::string shared = a.t.folder->path() + "DALMO.000";
    const auto bank = recordsOf<core::BankSettingsRecord>(recordBytesAt(shared, 4)).at(0);
    const auto invoice = recordsOf<core::InvoiceSettingsRecord>(recordBytesAt(shared, 5)).at(0);
    // Till a still had the old bank record in memory when it saved. TAMPERE in the file shows that
    // a took over b's record before writing, instead of putting its older copy back.
    EXPECT_EQ(bank.merchantId.trimmed(), "TAMPERE");
    EXPECT_EQ(invoice.phone.trimmed(), "09-777");
    EXPECT_EQ(a.t->bankSettings.merchantId.trimmed(), "TAMPERE");
    ASSERT_EQ(a.printed().size(), 1u);
    EXPECT_TRUE(a.printedLine(" puh.nro..: 09-777"));

    // b reloads at its next refresh; a, the last to stamp, does not.
    b.w().yrtie[7].setText("kesken");
    a.w().yrtie[8].setText("kesken");
    core::refreshSystemRecords(*b.t);
    core::refreshSystemRecords(*a.t);
    EXPECT_EQ(b.w().yrtie[7].text(), "09-777");
    EXPECT_EQ(b.t->invoiceSettings.phone.trimmed(), "09-777");
    EXPECT_EQ(a.w().yrtie[8].text(), "kesken");
}

TEST(SettingsTwoTills, AnotherTillsBlacklistLoadSurvivesASettingsSave) {
    SavingTill a;
    const std::string folder = a.t.folder->path();
    writeMarkedDataSet(folder, "01", "", "A");
    a.logIn();
    // The blacklist load of another till rewrites record 4 without a settings stamp.
    auto loaded = recordsOf<core::BankSettingsRecord>(recordBytesAt(folder + "DALMO.000", 4)).at(0);
    loaded.blacklistSequence = "042";
    loaded.blacklistDate = 40300;
    std::string bytes = readBytes(folder + "DALMO.000");
    // Record 4 begins at 3 * 192 = 576. The replacement has the same length, so the records around
    // it stay in place.
    bytes.replace(576, 192, testing_support::bytesOf(loaded));
    testing_support::writeBytes(folder + "DALMO.000", bytes);

    a.w().yrtie[0].setText("OULU");
    a.save(SettingsPage::Bank);
    const auto written =
        recordsOf<core::BankSettingsRecord>(recordBytesAt(folder + "DALMO.000", 4)).at(0);
    // Both changes have to be in the one record: the office typed on the page and the blacklist
    // fields that came from the file.
    EXPECT_EQ(written.merchantId.trimmed(), "OULU");
    EXPECT_EQ(written.blacklistSequence.view(), "042");
    EXPECT_EQ(written.blacklistDate, 40300);
}

// A history that cannot be opened (a folder of its name) or a work folder's DALMO.000 that
// cannot: the save says so naming the file, writes and prints nothing, and keeps the typing.
TEST(SettingsFailures, AFileThatCannotBeOpenedLeavesEverythingAsItWas) {
    for (const bool ownFileFails : {false, true}) {
        SavingTill a("02");
        const std::string work = a.t.folder->path();
        const std::string data = a.t.folder->subfolder("DATA");
        writeMarkedDataSet(data, "01", "", "DATA");
        writeMarkedDataSet(work, "02", data, "WORK");
        a.useDataFolder(data);
        a.logIn();
        const std::string blocked = work + (ownFileFails ? "DALMO.000" : "DALMO.016");
        // The file has to go first, since a folder cannot be created where a file of that name
        // exists. A folder is used because opening it for writing fails whatever rights the test
        // runs with.
        if (ownFileFails) platform::deleteFile(blocked);
        std::filesystem::create_directories(blocked);
        const std::string before = readBytes(data + "DALMO.000");
        const core::InvoiceSettingsRecord invoiceBefore = a.t->invoiceSettings;
        a.open(SettingsPage::Invoicing);
        // Puts the focus on a field that is not the one typed in. The failure concerns a file and
        // not a field, so the focus must still be here afterwards, ready for the Enter that tries
        // again.
        a.w().yrtie[16].setFocus();
        a.w().yrtie[7].setText("09-1");
        a.w().viesivut(*a.t, 5);
        ASSERT_EQ(a.t.boxes.shown().size(), 1u) << ownFileFails;
        EXPECT_NE(a.prompts()[0].find("Asetuksia ei tallennettu"), std::string::npos);
        EXPECT_NE(a.prompts()[0].find(ownFileFails ? "DALMO.000" : "DALMO.016"), std::string::npos)
            << a.prompts()[0];
        // The write bracket must be closed on the failing path too, or the till would go on
        // holding the data files against the others.
        EXPECT_EQ(a.t->writeModeDepth, 0);
        EXPECT_EQ(readBytes(data + "DALMO.000"), before);
        EXPECT_TRUE(a.printed().empty());
        EXPECT_EQ(a.w().yrtie[7].text(), "09-1");
        EXPECT_EQ(a.t.driver.focusedName(), "yrtie(16)");
        // The record in memory must not keep 09-1 either: the till would otherwise work with
        // settings that are in no file.
        EXPECT_EQ(testing_support::bytesOf(a.t->invoiceSettings),
                  testing_support::bytesOf(invoiceBefore));

        // The folder moved away, the next Enter on the last field saves the page once.
        std::filesystem::remove(blocked);
        if (ownFileFails) writeMarkedDataSet(work, "02", data, "WORK");
        a.t.boxes.clear();
        // Enter on the last field must start the save without the page being opened again. One
        // slip and one history group of 5 * 192 bytes show that it ran once.
        a.t.driver.pressKey(ui::kKeyReturn);
        EXPECT_TRUE(a.prompts().empty());
        EXPECT_EQ(a.t->invoiceSettings.phone.trimmed(), "09-1");
        // Index 4 is record 5, as the list counts from 0. Till 02 shares that record, so the new
        // phone is looked for in the data folder.
        EXPECT_EQ(recordsOf<core::InvoiceSettingsRecord>(readBytes(data + "DALMO.000"))
                      .at(4)
                      .phone.trimmed(),
                  "09-1");
        EXPECT_EQ(a.printed().size(), 1u);
        EXPECT_EQ(platform::fileLength(work + "DALMO.016"), 5 * 192);
    }
}

TEST(SettingsFailures, ASaveKilledAtAnyWriteLeavesAllOfItOrNone) {
    SavingTill a;
    const std::string folder = a.t.folder->path();
    writeMarkedDataSet(folder, "01", "", "A");
    a.logIn();
    a.w().yrtie[7].setText("09-555");
    a.t->files.closeAll();
    // Repeats the save, cutting it off at one file change after another, and judges what is left
    // in the folder each time. The till's files are closed between the rounds so that each starts
    // from the disk.
    const auto table = testing_support::killAtEveryChange(
        folder, [&] { a.t->files.closeAll(); },
        [&] {
            // Opening the files may change them as well. Counting starts after it, so every cut
            // falls within the save.
            core::manageDataFiles(*a.t, 0);
            testing_support::countChangesFromHere();
            a.save(SettingsPage::Invoicing);
        },
        [&] {
            // Opens the files as the next start would and passes once through write mode, so that
            // a half-done save is settled before the folder is compared.
            core::manageDataFiles(*a.t, 0);
            core::enterWriteMode(*a.t);
            core::leaveWriteMode(*a.t);
            a.t->files.closeAll();
            return true;
        },
        [](const std::string& name) { return name == "DALMO.000" || name == "DALMO.016"; });
    // Guards the check after it: if hardly any changes had been counted, finding no broken state
    // would prove nothing.
    EXPECT_GT(table.points, 4);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

TEST(SettingsPurgePage, RefusedWhileAnotherTillRunsElseRunsAfterItsDecision) {
    SavingTill a;
    const std::string folder = a.t.folder->path();
    writeMarkedDataSet(folder, "01", "", "A");
    a.logIn();
    SavingTill other(a, "02");
    // Opening its files is what makes the other till count as running; closing them further down
    // ends that.
    core::manageDataFiles(*other.t, 0);
    const std::string before = readBytes(folder + "DALMO.000");
    a.open(SettingsPage::Purge);
    a.save(SettingsPage::Purge);
    EXPECT_EQ(a.prompts(), Lines{testing_support::numberedPrompt(155)});
    // A refused purge sends the user back to the option of the page, so the page is opened anew
    // for the second attempt.
    EXPECT_EQ(a.t.driver.focusedName(), "mlyopt(2)");
    EXPECT_EQ(readBytes(folder + "DALMO.000"), before);
    EXPECT_TRUE(a.printed().empty());
    other.t->files.closeAll();

    // With the other till gone: the decision printed first, then the purge in its own bracket
    // and its table.
    a.open(SettingsPage::Purge);
    a.save(SettingsPage::Purge);
    // The boxes were not cleared, so the one counted here is the refusal from before: the purge
    // that ran showed none of its own.
    ASSERT_EQ(a.t.boxes.shown().size(), 1u) << a.prompts().back();
    EXPECT_EQ(a.t->writeModeDepth, 0);
    // Two texts, the decision and the table of the purge. printedLine searches the first, so
    // finding the decision there also proves the order.
    ASSERT_EQ(a.printed().size(), 2u);
    EXPECT_TRUE(a.printedLine(" PÄÄTÖS VANHOJEN TIETOJEN POISTAMISTA"_w));
    EXPECT_TRUE(a.printedLine(" ************************************ "));
    // The purge's own file must be gone when it is done.
    EXPECT_FALSE(platform::fileExists(folder + "DALMO.PRG"));
    // One group of five records: the purge that ran added it, and the refused attempt left none.
    EXPECT_EQ(platform::fileLength(folder + "DALMO.016"), 960);
}

}  // namespace
}  // namespace admin
