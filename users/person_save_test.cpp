/*
 * Exercises the personnel register's save and password check on real data files in a test folder,
 * with a headless window standing in for the user. Each test fills the window's fields, runs the
 * save inside a write-mode bracket, then reads DALMO.001 to DALMO.004 back as raw bytes and
 * compares records, index entries and journal. The till, its clock and the window are shared
 * through the fixture, so a test controls time, store and seller by changing them between saves.
 * Slips are checked through the menu window's print buffer, the Kassa window's list or the
 * printer's spool.
 */
#include "users/person_save.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/item_index.h"
#include "core/kassa_window.h"
#include "core/menu_window.h"
#include "core/record_files.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"
#include "ui/headless.h"
#include "users/password_scramble.h"
#include "users/personnel_window.h"

namespace users {
namespace {

using core::LogRecord;
using core::LogRecordType;
using testing_support::bytesOf;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;

// A data set with no item yet, the register window shown, and the seller "SYS" at till 01 of
// store 01.
class PersonSave : public testing::Test {
  protected:
    // The control record must be on disk, and the store and seller set, before manageDataFiles
    // runs, since the saves in the tests rely on the files it leaves ready.
    void SetUp() override {
        writeBytes(file("DALMO.000"), bytesOf(core::newControlRecord(t.clock->now())));
        t->storeRecord.storeId = "01";
        t->signIn.sellerCode = "SYS";
        t->app = &ui.app;
        window().show();
        core::manageDataFiles(*t, 0);
    }

    PersonnelWindow& window() { return ui.app.form<PersonnelWindow>(*t); }
    std::string file(const std::string& name) { return t.folder->file(name); }

    // Fills the window as the user leaves it before the save: the password accepted, its stored
    // form kept by the window.
    void fill(const std::string& code, const std::string& name, const std::string& password,
              std::vector<int> rights) {
        // Setting the text of sala is not enough: the window keeps the stored form separately, and
        // it is normally set when Return accepts the password. The helper sets both, so they agree
        // when the save compares the person.
        window().Tkoodi5.setText(code);
        window().TNIMI5.setText(name);
        window().sala.setText(password);
        window().keepScrambledPassword(scramblePassword(password, kScramble));
        // Writes every right, checked or not, so that no mark survives from an earlier fill. The
        // box at index kAccessRightCount is not a right and is left alone.
        for (int right = 0; right < kAccessRightCount; ++right) {
            window().heopt[right].setValue(
                std::find(rights.begin(), rights.end(), right) != rights.end() ? ui::kChecked
                                                                               : ui::kUnchecked);
        }
    }
    void save() {
        core::enterWriteMode(*t);
        savePersonRecord(*t);
        core::leaveWriteMode(*t);
    }
    // The name follows from the code, so "ABC" becomes "HENKILÖ ABC" with rights 0 and 3. Calling
    // it twice with the same arguments therefore gives a save without a change.
    void create(const std::string& code, const std::string& password) {
        fill(code, "HENKILÖ "_w + code, password, {0, 3});
        save();
    }

    // Reads the file itself, not the till's memory, so only what reached the disk is seen. Element
    // 0 is record number 1.
    std::vector<PersonRecord> persons() {
        return recordsOf<PersonRecord>(readBytes(file("DALMO.002")));
    }
    std::vector<PersonRecord> versions() {
        return recordsOf<PersonRecord>(readBytes(file("DALMO.003")));
    }
    std::vector<LogRecord> journal() { return recordsOf<LogRecord>(readBytes(file("DALMO.004"))); }
    std::vector<std::pair<std::string, int32_t>> index() {
        std::vector<std::pair<std::string, int32_t>> entries;
        for (const auto& entry : recordsOf<core::IndexEntryRecord>(readBytes(file("DALMO.001")))) {
            // Drops the first ten characters of the key and keeps the person's code: a
            // 13-character key leaves three. A key shorter than ten would make substr throw.
            entries.emplace_back(entry.key.str().substr(10), entry.recordNumber);
        }
        return entries;
    }
    // The print buffer, where the rights slip is copied for the receipt printer.
    std::vector<std::string> printBuffer() {
        const ui::ListBox& buffer = core::menuWindow(*t).L[5];
        std::vector<std::string> lines;
        for (int i = 0; i < buffer.listCount(); ++i) lines.push_back(buffer.list(i));
        return lines;
    }
    // Runs outside the write bracket and sets only the code and the typed text. The stored form
    // kept by the window is left stale on purpose, as the check compares the text.
    int16_t passwordTaken(const std::string& code, const std::string& typed) {
        window().Tkoodi5.setText(code);
        window().sala.setText(typed);
        return isPasswordTaken(*t);
    }

    // The till is declared before the user interface, so it is destroyed after it: the windows
    // refer to the till and must not outlive it.
    TestTill t{"01"};
    ui::HeadlessUi ui;
};

// The codes are saved in the order ABC, XYZ, AAA, which is not alphabetical, so that record order
// and index order can be told apart.
TEST_F(PersonSave, TheFirstPersonIsJournalledAsType0AndEveryLaterNewOneAsType1) {
    // Read once and later compared exactly with the stored times, which works because the test
    // clock stands still until it is advanced.
    const double now = t.clock->now();
    fill("ABC", "MAIJA MYYJÄ"_w, "SALA1", {0, 1, 6});
    save();
    create("XYZ", "SALA2");
    create("AAA", "SALA3");

    const auto log = journal();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].type(), LogRecordType::DataSetCreated);
    EXPECT_EQ(log[1].type(), LogRecordType::PersonCreated);
    EXPECT_EQ(log[2].type(), LogRecordType::PersonCreated);
    const LogRecord& first = log[0];
    // Joined, the two fields must be nine zeros, which checks their widths as well as their
    // contents.
    EXPECT_EQ(first.voucherNumber.str() + first.lineNumber.str(), "000000000");
    EXPECT_EQ(first.eventTime, now);
    EXPECT_EQ(first.storeId.str() + first.tillId.str() + first.userCode.str(), "0101SYS");
    EXPECT_EQ(first.keyRecordNumber, 0);
    EXPECT_EQ(first.itemCode.str(), personKeyOf("ABC"));
    // Zero ends the chain: journal records are numbered from 1, so 0 cannot point at one.
    EXPECT_EQ(first.productChainLink, 0);
    EXPECT_EQ(log[2].itemCode.str(), personKeyOf("AAA"));

    const auto stored = persons();
    ASSERT_EQ(stored.size(), 3u);
    const PersonRecord& abc = stored[0];
    EXPECT_EQ(abc.personKey.str(), personKeyOf("ABC"));
    // The record holds one byte per character, so the final Ä is expected as the single byte 0xC4.
    EXPECT_EQ(abc.personName.trimmed(), "MAIJA MYYJ\xC4");
    EXPECT_EQ(abc.scrambledPassword.trimmed(), scramblePassword("SALA1", kScramble));
    // Each right is a flag at its own position: 0, 1 and 6 checked give 1,1,0,0,0,0,1,0.
    EXPECT_EQ(abc.rights.flags, (std::array<int16_t, 8>{1, 1, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(abc.replacedAt, 0);
    EXPECT_EQ(abc.validFrom, now);
    EXPECT_EQ(abc.lastTouchedAt, now);
    EXPECT_EQ(abc.storeId.str() + abc.recordedBy.str(), "01SYS");
    // The person points at its own journal record by number. ABC made the first, so 1; AAA, saved
    // third, points at 3 below.
    EXPECT_EQ(abc.lastLogRecord, 1);
    EXPECT_EQ(abc.previousVersion, 0);
    // The reserved areas are filled with zero bytes, not spaces. The count is given to std::string
    // because a plain literal would end at its first zero.
    EXPECT_EQ(abc.reserved1.str(), std::string(20, '\0'));
    EXPECT_EQ(abc.reserved2.str(), std::string(235, '\0'));
    EXPECT_EQ(stored[2].lastLogRecord, 3);

    using Entries = std::vector<std::pair<std::string, int32_t>>;
    // The index is sorted by code while the numbers keep the order of saving: AAA comes first but
    // is record 3.
    EXPECT_EQ(index(), (Entries{{"AAA", 3}, {"ABC", 1}, {"XYZ", 2}}));
    EXPECT_TRUE(versions().empty());
    EXPECT_EQ(t->itemFoundState, 0);
}

// An unchanged person must leave all four files identical byte for byte, yet still end with the
// window ready for the next code.
TEST_F(PersonSave, SavingWithoutAChangeWritesAndPrintsNothing) {
    create("ABC", "SALA1");
    std::vector<std::string> before;
    for (const char* name : {"DALMO.001", "DALMO.002", "DALMO.003", "DALMO.004"})
        before.push_back(readBytes(file(name)));
    // A slip print would empty the buffer before copying the slip into it.
    core::menuWindow(*t).L[5].clear();
    // A marker line: if it is still alone in the buffer at the end, no slip was printed in
    // between.
    core::menuWindow(*t).L[5].addItem("EDELLINEN");
    const auto listed = core::kassaWindow(*t).List2.listCount();

    // One hour passes, so a record rewritten with the same contents would still differ in its
    // times and be caught.
    t.clock->advanceMs(3'600'000);
    create("ABC", "SALA1");
    std::vector<std::string> after;
    for (const char* name : {"DALMO.001", "DALMO.002", "DALMO.003", "DALMO.004"})
        after.push_back(readBytes(file(name)));
    EXPECT_EQ(after, before);
    EXPECT_EQ(printBuffer(), std::vector<std::string>{"EDELLINEN"});
    // The view is drawn afresh from the unchanged list.
    std::vector<std::string> listLines;
    for (int row = 0; row < core::kassaWindow(*t).List2.listCount(); ++row)
        listLines.push_back(core::kassaWindow(*t).List2.list(row));
    EXPECT_EQ(core::kassaWindow(*t).Picture2.lines(), listLines);
    // The slip of the first save stays composed; nothing composed it again.
    EXPECT_EQ(window().mjalista.list(0), "*********** KÄYTTÖOIKEUDET ***********"_w);
    EXPECT_EQ(window().mjalista.list(5), " ABC HENKILÖ ABC"_w);
    // The count was taken after the first save, so an added header or time line would show here.
    EXPECT_EQ(core::kassaWindow(*t).List2.listCount(), listed);
    EXPECT_EQ(t->itemFoundState, 0);
    EXPECT_EQ(ui.focusedName(), "Tkoodi5");
}

// Follows one person through three changes and checks at each step the archived version, the
// current record and the journal event against each other.
TEST_F(PersonSave, AChangeKeepsTheStoredVersionInTheHistory) {
    create("ABC", "SALA1");
    create("XYZ", "SALA2");
    const PersonRecord created = persons()[0];

    // Each change is made at another time, at another store, by another seller.
    struct Change {
        const char* what;
        std::string name;
        std::string password;
        std::vector<int> rights;
    };
    // Each row differs from the state before it in one field only. Row one adds right 7 to the
    // rights 0 and 3 made by create, so each comparison in the save has to detect its change
    // alone.
    const std::vector<Change> changes = {
        {"one right", "HENKILÖ ABC"_w, "SALA1", {0, 3, 7}},
        {"the name", "UUSI NIMI", "SALA1", {0, 3, 7}},
        {"the password", "UUSI NIMI", "SALA9", {0, 3, 7}},
    };
    PersonRecord previous = created;
    for (std::size_t k = 0; k < changes.size(); ++k) {
        const Change& change = changes[k];
        t.clock->advanceMs(60'000);
        const double now = t.clock->now();
        // Gives stores "02", "03" and "04". The journal event must carry the new store, while the
        // person's record keeps "01", where it was created.
        t->storeRecord.storeId = "0" + std::to_string(k + 2);
        t->signIn.sellerCode = "XYZ";
        fill("ABC", change.name, change.password, change.rights);
        save();

        const auto history = versions();
        ASSERT_EQ(history.size(), k + 1) << change.what;
        // The archived version is the earlier record unchanged except for two times. Comparing
        // whole records by bytes also catches a field altered by accident.
        PersonRecord archived = previous;
        archived.replacedAt = now;
        archived.lastTouchedAt = now;
        EXPECT_EQ(bytesOf(history.back()), bytesOf(archived)) << change.what;

        const PersonRecord current = persons()[0];
        // The link is the record number in DALMO.003, where only this person has versions: 1, 2,
        // 3.
        EXPECT_EQ(current.previousVersion, static_cast<int32_t>(k + 1)) << change.what;
        EXPECT_EQ(current.storeId.str(), "01") << change.what;
        EXPECT_EQ(current.recordedBy.str(), "XYZ");
        EXPECT_EQ(current.validFrom, now);
        EXPECT_EQ(current.lastTouchedAt, now);
        EXPECT_EQ(current.personName.trimmed(), change.name);
        EXPECT_EQ(current.scrambledPassword.trimmed(),
                  scramblePassword(change.password, kScramble));

        const LogRecord event = journal().back();
        EXPECT_EQ(event.type(), LogRecordType::PersonChanged) << change.what;
        // ABC's creation was journal record 1 and XYZ's record 2, so the first change is record 3
        // linked to 1, and the second is record 4 linked to 3.
        EXPECT_EQ(event.productChainLink, previous.lastLogRecord) << change.what;
        EXPECT_EQ(event.storeId.str(), t->storeRecord.storeId.str());
        EXPECT_EQ(current.lastLogRecord, static_cast<int32_t>(journal().size()));
        EXPECT_EQ(bytesOf(t->currentPerson), bytesOf(current));
        previous = current;
    }
    // A changed person is rewritten in its own place: neither the person file nor the index grows.
    EXPECT_EQ(persons().size(), 2u);
    EXPECT_EQ(index().size(), 2u);
}

TEST_F(PersonSave, APasswordIsTakenOnlyByAnotherPerson) {
    create("MMM", "KOIRA");
    create("AAA", "KISSA");
    create("ZZZ", "HIIRI");
    // A product after the persons in the index ends the scan.
    core::enterWriteMode(*t);
    products::ProductRecord item;
    item.code = "100";
    // The three persons hold records 1 to 3, so the product takes 4, and its index entry must name
    // the same number.
    core::writeRecord(t->files.at(core::kItemSlot), 4, item);
    core::insertItemIndexEntry(*t, "100", 4);
    core::leaveWriteMode(*t);

    struct Case {
        std::string code;
        std::string typed;
        int16_t taken;
    };
    // KOIRA belongs to MMM, so it is free for MMM itself but taken for BBB, who is not stored at
    // all. The lower-case "kissa" differs from KISSA and is free.
    for (const Case& c :
         {Case{"MMM", "KISSA", 1}, Case{"MMM", "HIIRI", 1}, Case{"MMM", "KOIRA", 0},
          Case{"BBB", "KOIRA", 1}, Case{"BBB", "LEHMÄ"_w, 0}, Case{"AAA", "kissa", 0}}) {
        EXPECT_EQ(passwordTaken(c.code, c.typed), c.taken) << c.code << " " << c.typed;
        // ZZZ is the last person in the index. It is current even when the match was AAA's, so the
        // scan runs on to the last person after a match.
        EXPECT_EQ(t->currentPerson.code(), "ZZZ");
    }
}

TEST_F(PersonSave, TheSlipHeaderAndTimeGoToTheKassaListAndTheSlipPrints) {
    auto& list = core::kassaWindow(*t).List2;
    // Whatever the list held before, the save composes the slip of the person saved.
    window().mjalista.addItem("EDELLINEN");
    t->shopHeader1 = "KAUPPA OY";
    create("ABC", "SALA1");
    ASSERT_EQ(list.listCount(), 2);
    EXPECT_EQ(list.list(0), " ******** UUSI KÄYTTÖOIKEUS ********* "_w);
    EXPECT_EQ(list.list(1), " KIRJAUSAJANKOHTA   15.03.23 12:00:00");
    const std::vector<std::string> slip = printBuffer();
    ASSERT_EQ(slip.size(), 22u);
    EXPECT_EQ(slip[0], "*********** KÄYTTÖOIKEUDET ***********"_w);
    EXPECT_EQ(slip[2], "              KAUPPA OY               ");
    EXPECT_EQ(slip[5], " ABC HENKILÖ ABC"_w);
    // The password SALA1 is printed as hash marks, not as text.
    EXPECT_EQ(slip[8], " Salasana ....... : #####");
    // Rights 0 and 3 are checked: row 10 shows right 0 as given, row 11 right 1 as not given.
    EXPECT_EQ(slip[10], " Kassamyynti .... : KYLLÄ"_w);
    EXPECT_EQ(slip[11], " Tuotetiedot .... : EI");
    EXPECT_EQ(core::kassaWindow(*t).Picture2.lines(),
              (std::vector<std::string>{list.list(0), list.list(1)}));
    EXPECT_EQ(window().Tkoodi5.text(), "");
    EXPECT_EQ(ui.focusedName(), "Tkoodi5");

    // Ninety seconds after 12:00:00, hence 12:01:30 in the time line below. Dropping right 3 makes
    // this save a change.
    t.clock->advanceMs(90'000);
    fill("ABC", "HENKILÖ ABC"_w, "SALA1", {0});
    save();
    // The second save lengthens the list by one row, not two: its header stands in row 0 and its
    // time comes last.
    ASSERT_EQ(list.listCount(), 3);
    EXPECT_EQ(list.list(0), " ******  KÄYTTÖOIKEUDEN MUUTOS ****** "_w);
    EXPECT_EQ(list.list(2), " KIRJAUSAJANKOHTA   15.03.23 12:01:30");
    EXPECT_EQ(printBuffer().at(13), " Raportointi .... : EI");
    EXPECT_EQ(window().mjalista.listCount(), 22);
}

TEST_F(PersonSave, OutsideTheBracketNothingIsWritten) {
    create("ABC", "SALA1");
    std::vector<std::string> before;
    for (const char* name : {"DALMO.001", "DALMO.002", "DALMO.003", "DALMO.004"})
        before.push_back(readBytes(file(name)));
    // Both paths are tried, a new person here and a change to a stored one below, since each
    // writes to different files.
    fill("XYZ", "NIMI", "SALA2", {0});
    EXPECT_THROW(savePersonRecord(*t), std::logic_error);
    fill("ABC", "UUSI NIMI", "SALA1", {0});
    EXPECT_THROW(savePersonRecord(*t), std::logic_error);
    std::vector<std::string> after;
    for (const char* name : {"DALMO.001", "DALMO.002", "DALMO.003", "DALMO.004"})
        after.push_back(readBytes(file(name)));
    EXPECT_EQ(after, before);
}

TEST_F(PersonSave, ThePrintLeavesTheBracketsWriteSetOpen) {
    // A line printer through its companion, which is handed the spool under a name of its own.
    t->registry.set("Kuitit", "Portti", "USB99");
    t->registry.set("Kuitit", "Viive", "0");
    // The setting lists character codes in decimal: 27 is escape and 105 is "i", the "\x1bi"
    // expected after the slip.
    t->registry.set("Kuitit", "Leikkuri", "027/105");
    core::enterWriteMode(*t);
    fill("ABC", "NIMI", "SALA1", {0});
    savePersonRecord(*t);
    // Collected before the second save, which composes its own slip in the same list.
    std::string slip;
    for (int line = 0; line < window().mjalista.listCount(); ++line)
        slip += window().mjalista.list(line) + "\r\n";
    // The slip is the bracket's: it waits in its spool, and the commit hands it over.
    EXPECT_EQ(readBytes(t->programFolder + "DALMO.KPA"), slip + "\x1bi");
    EXPECT_TRUE(slip.starts_with("*********** KÄYTTÖOIKEUDET ***********\r\n"_w));
    // Printing must not close or reopen the data files, or the second save in this bracket could
    // not write.
    EXPECT_EQ(t->files.at(core::kItemSlot).access(), platform::Access::ReadWrite);
    fill("XYZ", "NIMI", "SALA2", {0});
    savePersonRecord(*t);
    core::leaveWriteMode(*t);
    EXPECT_EQ(persons().size(), 2u);
    // The first slip keeps a numbered file of its own, without the second person's slip mixed in.
    EXPECT_EQ(readBytes(t->programFolder + "DALMO.KPA.USB99.0000000001"), slip + "\x1bi");
}

}  // namespace
}  // namespace users
