/*
 * Tests how a party is stored, journalled and shown again. The rules for payment terms and for
 * what counts as a change are tried first on plain values; the rest goes through stub windows and
 * real data files. There the path is the same each time: a PartyInput fills a window,
 * maintainKeyInfoRecord runs under a module letter, and key(), info() and logRecord() read back
 * what the files hold. Later steps of a test build on the records its earlier saves left, so their
 * order matters, and journal lengths are compared with a count taken beforehand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/control_record.h"
#include "core/journal.h"
#include "core/key_info_search_text.h"
#include "core/key_register.h"
#include "core/module_window.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "customers/customers_state.h"
#include "customers/key_info_group.h"
#include "customers/key_info_record.h"
#include "customers/party_fields.h"
#include "customers/party_save.h"
#include "customers/payment_terms.h"
#include "platform/text.h"
#include "tests/support/fresh_start.h"
#include "tests/support/key_info_groups.h"
#include "tests/support/kill_table.h"
#include "tests/support/party_data_set.h"
#include "tests/support/party_window_stub.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace customers {
namespace {

using namespace platform::literals;
using testing_support::TestTill;

using SaleStub = testing_support::SalePartyStub;
using GoodsStub = testing_support::GoodsPartyStub;

// Stands in for the window that asks the payment questions and keeps the last term it was told to
// show.
class QuestionsStub : public ui::Form, public PaymentTermView {
  public:
    explicit QuestionsStub(ui::Application& app) : Form(app, "cdkys") {}
    void showStoredPaymentTerm(const std::string& term) override { storedTerm = term; }
    std::string storedTerm;
};

// What a cashier would type, all as text, in the order the tests list it: code, address, notes,
// discount, group, passive.
struct PartyInput {
    std::string code;
    std::string address;
    std::string notes;
    std::string discount;
    std::string group;
    bool passive = false;
};

class PartyRecords : public testing::Test {
  protected:
    PartyRecords() {
        t->app = &t.app;
        // The change record of a later test is checked for these three codes.
        t->storeRecord.storeId = "01";
        t->storeRecord.tillId = "02";
        t->signIn.sellerCode = "ABC";
        testing_support::openPartyDataSet(t);
    }

    template <class Window>
    Window& fill(const PartyInput& in) {
        Window& w = t.app.form<Window>();
        // texts[0] is the address, texts[1] the notes, group[10] the discount and group[11] the
        // group. All six values are written, empty ones too, so nothing is left from an earlier
        // fill.
        w.code.setText(in.code);
        w.texts[0].setText(in.address);
        w.texts[1].setText(in.notes);
        w.group[10].setText(in.discount);
        w.group[11].setText(in.group);
        w.passive.setValue(in.passive ? ui::kChecked : ui::kUnchecked);
        return w;
    }
    void save(const PartyInput& in, bool customer = true) {
        if (customer) {
            fill<SaleStub>(in);
        } else {
            fill<GoodsStub>(in);
        }
        // The save takes its side from the module letter, so filling the right window is not
        // enough. The letter stays set after the save, and some tests rely on that.
        t->currentModule = customer ? core::kSaleModule : core::kGoodsReceiptModule;
        maintainKeyInfoRecord(*t, KeyInfoOperation::saveFromForm);
    }
    core::KeyRecord key(const std::string& text) {
        // A missing key fails the test without stopping it, and the record returned is then not
        // that key's.
        EXPECT_GT(core::findKeyIndexPosition(*t, text), 0) << text;
        return t->keyProbe;
    }
    KeyInfoRecord info(int32_t n) {
        // value() throws where the record cannot be read, which ends the test there.
        return core::readRecord<KeyInfoRecord>(t->files.at(core::kKeyInfoSlot), n).value();
    }
    core::LogRecord logRecord(int32_t n) {
        return core::readRecord<core::LogRecord>(t->files.at(core::kJournalSlot), n).value();
    }

    TestTill t;
};

TEST(KeyInfoReads, GroupAndSearchTextOfARecord) {
    TestTill t;
    // Three records, of which number 2 names group 7. The numbers -1, 0 and 4 lie outside the file
    // and give 0, as a record without a group does.
    testing_support::openDataSetWithKeyGroups(t, 3, {{2, 7}});
    for (const auto& [n, group] : std::vector<std::pair<int32_t, int32_t>>{
             {-1, 0}, {0, 0}, {1, 0}, {2, 7}, {3, 0}, {4, 0}}) {
        EXPECT_EQ(getKeyInfoGroup(*t, n), group) << n;
    }

    core::enterWriteMode(*t);
    KeyInfoRecord record;
    record.infoText = "Väinö Oy\r\nKatu 1"_w;
    record.notesText = "me=14 pv"_w;
    core::writeRecord(t->files.at(core::kKeyInfoSlot), 2, record);
    core::leaveWriteMode(*t);
    // The separator 254 is upper-cased with the rest, to 222, as the statistics expect it.
    EXPECT_EQ(core::composeKeyInfoSearchText(*t, 2), "VÄINÖ OY\r\nKATU 1\xDEME=14 PV"_w);
    // The record read stays in the shared copy.
    EXPECT_EQ(t->keyInfo.infoText.trimmed(), "Väinö Oy\r\nKatu 1"_w);
}

TEST(PaymentTermText, TheTermIsTheRestOfTheFirstTaggedLine) {
    struct Case {
        std::string notes;
        std::string term;
    };
    // The tag is found in either case and the term comes back in capitals, without its trailing
    // blanks and cut to 35 characters. Of two tagged lines the first counts, so "ME=7" is passed
    // over.
    for (const Case& c : {Case{"", ""}, Case{"ASIAKAS", ""}, Case{"me=14 pv netto", "14 PV NETTO"},
                          Case{"A\r\nMe=30 päivää   \r\nME=7"_w, "30 PÄIVÄÄ"_w},
                          Case{"ME=" + std::string(40, 'x'), std::string(35, 'X')}}) {
        EXPECT_EQ(paymentTermOf(c.notes), c.term) << c.notes;
    }
}

TEST(PaymentTermText, ACustomerReplacesItsTermASupplierCollectsThem) {
    struct Case {
        std::string stored;
        std::string term;
        bool customer;
        // No value means that the notes are not to be written at all; an empty text means that
        // they are to be stored empty, as when a customer's only line was its term.
        std::optional<std::string> notes;
    };
    // 177 characters leave room for a CR LF and "ME=" with two more.
    const std::string full(177, 'n');
    // For a customer the old term goes before the room is measured: "ME=7" and its CR LF leave 177
    // characters, "14" then makes 177 + 2 + 5 = 184 and fits, and "145" makes 185 and does not.
    for (const Case& c : {
             Case{"", "14 PV", false, "ME=14 PV"},
             Case{"\r\n", "14 PV", false, "ME=14 PV"},
             Case{"TUKKU\r\n", "14 PV", false, "TUKKU\r\nME=14 PV"},
             Case{"TUKKU\r\nME=7 PV", "14 PV  ", false, "TUKKU\r\nME=7 PV\r\nME=14 PV"},
             Case{"TUKKU\r\nME=7 PV", "   ", false, std::nullopt},
             Case{"A\r\nME=7 PV\r\nLR=500", "14 PV", true, "A\r\nLR=500\r\nME=14 PV"},
             Case{"A\r\nme=7 PV", "14 PV", true, "A\r\nME=14 PV"},
             Case{"A\r\nME=7 PV\r\nLR=500", "", true, "A\r\nLR=500"},
             Case{"ME=7 PV", "", true, ""},
             // The "ME=" line must fit whole into the 184 characters, else nothing changes.
             Case{full, "1234", false, std::nullopt},
             Case{full, "12", false, full + "\r\nME=12"},
             Case{"ME=7\r\n" + full, "14", true, full + "\r\nME=14"},
             Case{"ME=7\r\n" + full, "145", true, std::nullopt},
         }) {
        SCOPED_TRACE(c.stored + "|" + c.term);
        EXPECT_EQ(notesWithTerm(c.stored, c.term, c.customer), c.notes);
    }
}

TEST(PartyChangeTest, OnlyAChangeOfStoredTextsIsJournalled) {
    KeyInfoRecord stored;
    stored.infoText = "VIRTANEN\r\nKATU 1";
    stored.notesText = "ME=14";
    stored.discountPercent = 12.5f;
    stored.groupRecordNumber = 8;
    KeyInfoRecord blank;
    // A discount but no texts: the texts alone decide whether anything was stored before, so this
    // record's first real entry is no change.
    blank.discountPercent = 5;
    // The base of the cases: each one below alters a single value of it, so a case that fails
    // names the comparison at fault.
    const PartyEntry same{"VIRTANEN\r\nKATU 1", "ME=14", 8, discountOf("12.50")};
    struct Case {
        const char* what;
        const KeyInfoRecord& stored;
        PartyEntry entry;
        bool journalled;
    };
    for (const Case& c : {
             Case{"unchanged, 12.50 against 12.5", stored, same, false},
             Case{"discount", stored, {same.address, same.notes, 8, discountOf("13")}, true},
             Case{"notes", stored, {same.address, "ME=30", 8, same.discountPercent}, true},
             Case{"address", stored, {"VIRTANEN", same.notes, 8, same.discountPercent}, true},
             Case{"group", stored, {same.address, same.notes, 9, same.discountPercent}, true},
             Case{"nothing stored before", blank, same, false},
         }) {
        EXPECT_EQ(isJournalledChange(c.stored, c.entry), c.journalled) << c.what;
    }
    // Reading stops at the comma, so "12,5" loses its half percent. This is why importDiscountText
    // makes the comma a point before an imported discount is put into the field.
    EXPECT_EQ(discountOf("12,5"), 12.0f);
    EXPECT_EQ(discountOf("abc"), 0.0f);
}

TEST_F(PartyRecords, SavingJournalsAChangeOfAStoredCustomer) {
    save({"00042", "", "", "5", "VIP"});
    const core::KeyRecord created = key("A00042");
    // Counted after the creation, which journals records of its own; the checks below are relative
    // to this number.
    const int32_t journalAfterCreation = core::logRecordCount(*t);
    EXPECT_EQ(created.lastEventRecord, journalAfterCreation - 1) << "the customer, then VIP";
    EXPECT_EQ(created.passiveFlag.view(), "0");
    // Its texts were empty: no change record, however much changed.
    save({"00042", "VIRTANEN OY\r\nKATU 1", "ME=14 PV", "12.5", "VIP", true});
    EXPECT_EQ(core::logRecordCount(*t), journalAfterCreation);
    const KeyInfoRecord stored = info(created.recordNumber);
    EXPECT_EQ(stored.infoText.trimmed(), "VIRTANEN OY\r\nKATU 1");
    EXPECT_EQ(stored.notesText.trimmed(), "ME=14 PV");
    EXPECT_EQ(stored.discountPercent, 12.5f);
    EXPECT_EQ(stored.groupRecordNumber, key("CVIP").recordNumber);
    EXPECT_EQ(key("A00042").passiveFlag.view(), "1");

    // Unchanged, 12.50 against 12.5 included: nothing journalled.
    save({"00042", "VIRTANEN OY\r\nKATU 1", "ME=14 PV", "12.50", "VIP", true});
    EXPECT_EQ(core::logRecordCount(*t), journalAfterCreation);

    // Clock and transaction time move on together by a minute, so the event time checked below
    // cannot be that of the creation.
    t.clock->advanceMs(60000);
    t->transactionTime = t.clock->now();
    save({"00042", "VIRTANEN OY\r\nKATU 1", "ME=14 PV", "13", "VIP", true});
    // The test stops here if no record was added, since the next line would read one past the
    // journal's end.
    ASSERT_EQ(core::logRecordCount(*t), journalAfterCreation + 1);
    const core::LogRecord change = logRecord(journalAfterCreation + 1);
    EXPECT_EQ(change.recordType.view(), "B");
    // The voucher field of a change record carries the party's key, kind letter included.
    EXPECT_EQ(change.voucherNumber.view(), "A00042");
    EXPECT_EQ(change.lineNumber.view(), "001");
    EXPECT_EQ(change.eventTime, t.clock->now());
    EXPECT_EQ(change.storeId.view(), "01");
    EXPECT_EQ(change.tillId.view(), "02");
    EXPECT_EQ(change.userCode.view(), "ABC");
    EXPECT_EQ(change.keyRecordNumber, created.recordNumber);
    // The new record points to the former head and then becomes the head itself, so the customer's
    // earlier events stay reachable.
    EXPECT_EQ(change.link, created.lastEventRecord);
    EXPECT_EQ(change.amount2, platform::Currency{});
    EXPECT_EQ(change.itemCode.view(), std::string(13, ' '));
    // The new head in both copies of the key.
    EXPECT_EQ(key("A00042").lastEventRecord, journalAfterCreation + 1);
    const auto register5 =
        core::readRecord<core::KeyRecord>(t->files.at(core::kKeySlot), created.recordNumber);
    EXPECT_EQ(register5->lastEventRecord, journalAfterCreation + 1);
}

TEST_F(PartyRecords, AGroupLosesItsActiveFlagWithItsLastMember) {
    // Members at the start: 1 and 2 in VIP, 3 in KULTA.
    save({"1", "A", "", "", "VIP"});
    save({"2", "B", "", "", "VIP"});
    save({"3", "C", "", "", "KULTA"});
    // Another member keeps VIP active; KULTA loses its only one.
    save({"1", "A", "", "", "KULTA"});
    EXPECT_FALSE(key("CVIP").isPassive());
    save({"3", "C", "", "", "VIP"});
    EXPECT_FALSE(key("CKULTA").isPassive()) << "1 is still a member";
    // 3 has just gone over to VIP, so 1 is the last member of KULTA. An empty group text is stored
    // as the group "*", not as no group.
    save({"1", "A", "", "", ""});
    EXPECT_TRUE(key("CKULTA").isPassive());
    EXPECT_EQ(info(key("A1").recordNumber).groupRecordNumber, key("C*").recordNumber);
    // A group saved into is active again.
    save({"2", "B", "", "", "KULTA"});
    EXPECT_FALSE(key("CKULTA").isPassive());
    EXPECT_EQ(t.boxes.shown().size(), 0U);
}

TEST_F(PartyRecords, ASupplierKeepsTheSignOfItsChainHead) {
    save({"T1", "TUKKU", "", "", ""}, false);
    const core::KeyRecord supplier = key("HT1");
    // The checks below mean something only if a new supplier starts with a negative head.
    ASSERT_LT(supplier.lastEventRecord, 0);
    save({"T1", "TUKKU OY", "", "", ""}, false);
    // The head moves to the new record and stays negative, while the link keeps the old head with
    // its sign.
    EXPECT_EQ(key("HT1").lastEventRecord, -core::logRecordCount(*t));
    EXPECT_EQ(logRecord(core::logRecordCount(*t)).link, supplier.lastEventRecord);

    // A head of 0 or above gives a positive one.
    core::findOrCreateKeyRecord(*t, "HT1");
    core::enterWriteMode(*t);
    core::KeyRecord positive = t->keyRecord;
    positive.lastEventRecord = 0;
    core::writeRecord(t->files.at(core::kKeySlot), t->lastKeyRecordNumber, positive);
    // The key is held in two files, and both copies must get the head of 0, or the save could
    // start from the old one.
    core::writeRecord(t->files.at(core::kKeyIndexSlot), t->lastKeyIndexPosition, positive);
    core::leaveWriteMode(*t);
    // The notes differ from the stored ones; an unchanged save would journal nothing and leave the
    // head at 0.
    save({"T1", "TUKKU OY", "uusi", "", ""}, false);
    EXPECT_EQ(key("HT1").lastEventRecord, core::logRecordCount(*t));
    EXPECT_EQ(logRecord(core::logRecordCount(*t)).link, 0);
}

TEST_F(PartyRecords, LoadingShowsThePartyAsStored) {
    // The blanks after the name and the minus of the discount are there to be lost: the load trims
    // the texts and shows a customer's discount without its sign.
    save({"00042", "VIRTANEN OY  ", "ME=14 PV", "-12.5", "VIP", true});
    save({"T1", "TUKKU", "", "7.25", ""}, false);
    // An "x" in every field but the code, so a field the load did not touch would show up below.
    SaleStub& sale = fill<SaleStub>({"00042", "x", "x", "x", "x"});
    t->currentModule = core::kSaleModule;
    maintainKeyInfoRecord(*t, KeyInfoOperation::loadIntoForm);
    EXPECT_EQ(sale.passive.value(), ui::kChecked);
    EXPECT_EQ(sale.texts[0].text(), "VIRTANEN OY");
    EXPECT_EQ(sale.texts[1].text(), "ME=14 PV");
    EXPECT_EQ(sale.group[10].text(), "12.50");
    EXPECT_EQ(sale.group[11].text(), "VIP");
    EXPECT_TRUE(sale.group[11].enabled());

    // The group lock: only a customer without events may change its group.
    struct Lock {
        std::string setting;
        bool enabledBefore;
        bool enabledAfter;
    };
    // The customer's creation was journalled, so it has an event and "On" locks the field. "on" is
    // not "On" and leaves it open, and "Ei" does not open a field that was closed before.
    for (const Lock& c :
         {Lock{"On", true, false}, Lock{"on", true, true}, Lock{"Ei", false, false}}) {
        t->registry.set("Asiakas", "Asryhmälukko"_w, c.setting);
        sale.group[11].setEnabled(c.enabledBefore);
        maintainKeyInfoRecord(*t, KeyInfoOperation::loadIntoForm);
        EXPECT_EQ(sale.group[11].enabled(), c.enabledAfter) << c.setting;
    }

    // A group number of 0 or past the key file shows "*"; a supplier's discount in general form.
    core::enterWriteMode(*t);
    KeyInfoRecord changed = info(key("HT1").recordNumber);
    // A number past the last key, as a damaged record might hold.
    changed.groupRecordNumber = 999;
    core::writeRecord(t->files.at(core::kKeyInfoSlot), key("HT1").recordNumber, changed);
    core::leaveWriteMode(*t);
    GoodsStub& goods = fill<GoodsStub>({"T1", "", "", "", ""});
    // Shown beforehand, so that the check below proves the load hid it.
    goods.memo.setVisible(true);
    t->currentModule = 'M';
    maintainKeyInfoRecord(*t, KeyInfoOperation::loadIntoForm);
    EXPECT_EQ(goods.texts[0].text(), "TUKKU");
    EXPECT_EQ(goods.group[10].text(), "7.25");
    EXPECT_EQ(goods.group[11].text(), "*");
    EXPECT_FALSE(goods.memo.visible()) << "no memo";
    EXPECT_EQ(goods.passive.value(), ui::kUnchecked);

    // A missing key is created with its record and creation record.
    const int32_t journal = core::logRecordCount(*t);
    fill<GoodsStub>({"UUSI", "x", "", "", ""});
    maintainKeyInfoRecord(*t, KeyInfoOperation::loadIntoForm);
    EXPECT_EQ(goods.texts[0].text(), "");
    EXPECT_EQ(goods.group[11].text(), "*") << "a fresh record names group 1, the key \"**\"";
    EXPECT_EQ(core::logRecordCount(*t), journal + 1);
}

TEST_F(PartyRecords, TheStateLabelFollowsTheSupplierStateFile) {
    // Besides making the key, this leaves "T1" in the window's code field and the module letter of
    // the goods receipt, and the loads below run on both.
    save({"T1", "TUKKU", "", "", ""}, false);
    const int32_t n = key("HT1").recordNumber;
    GoodsStub& goods = t.app.form<GoodsStub>();
    t->installationVariant = "ZUZEDIZ";
    struct Case {
        std::string file;
        bool bold;
    };
    // A record is 39 bytes, so n - 1 records of filler put the tested one at its place: for n = 5
    // that is 156 bytes.
    const std::string before(static_cast<std::size_t>(n - 1) * 39, '0');
    // The third file breaks off after 11 of the record's 39 bytes. Its first character is "1", but
    // a record that is not whole counts as state 0, just as an empty file does.
    for (const Case& c : {Case{before + "1" + std::string(38, ' '), true},
                          Case{before + "0" + std::string(38, ' '), false},
                          Case{before + "1" + std::string(10, ' '), false}, Case{"", false}}) {
        // Set to the opposite of what is expected, so the load has to change it.
        goods.state.setFontBold(!c.bold);
        testing_support::writeBytes(t.folder->file("DALMO.018"), c.file);
        maintainKeyInfoRecord(*t, KeyInfoOperation::loadIntoForm);
        EXPECT_EQ(goods.state.fontBold(), c.bold) << c.file.size();
    }
}

TEST_F(PartyRecords, TheCustomersTermGoesToTheQuestionsAndBack) {
    save({"00042", "VIRTANEN", "LASKU\r\nme=14 pv netto\r\nLR=500", "", ""});
    QuestionsStub& questions = t.app.form<QuestionsStub>();
    // The notes field starts empty, so the text checked below can only have come from the stored
    // record.
    SaleStub& sale = fill<SaleStub>({"00042", "", "", "", ""});
    t->currentModule = core::kSaleModule;
    maintainKeyInfoRecord(*t, KeyInfoOperation::showPaymentTerm);
    EXPECT_EQ(sale.texts[1].text(), "LASKU\r\nme=14 pv netto\r\nLR=500");
    EXPECT_EQ(currentPaymentTerm(*t), "14 PV NETTO");
    EXPECT_EQ(questions.storedTerm, "14 PV NETTO");

    setCurrentPaymentTerm(*t, "30 PV");
    // The term is stored inside a write mode the caller holds, whereas the fixture's save() calls
    // the operation without one.
    core::enterWriteMode(*t);
    maintainKeyInfoRecord(*t, KeyInfoOperation::storePaymentTerm);
    core::leaveWriteMode(*t);
    // The old term is taken out of the middle, in whatever case it was written, and the new one
    // goes to the end.
    EXPECT_EQ(sale.texts[1].text(), "LASKU\r\nLR=500\r\nME=30 PV");
    EXPECT_EQ(info(key("A00042").recordNumber).notesText.trimmed(), "LASKU\r\nLR=500\r\nME=30 PV");

    // A term that does not fit is not stored, and the cashier hears of it.
    const std::string full = "LASKU" + std::string(172, 'x') + "\r\nME=1";
    save({"00042", "VIRTANEN", full, "", ""});
    setCurrentPaymentTerm(*t, "30 PV");
    core::enterWriteMode(*t);
    maintainKeyInfoRecord(*t, KeyInfoOperation::storePaymentTerm);
    core::leaveWriteMode(*t);
    EXPECT_EQ(info(key("A00042").recordNumber).notesText.trimmed(), full);
    // Exactly one box in the whole test, so the store that succeeded above showed none.
    ASSERT_EQ(t.boxes.shown().size(), 1U);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("maksuehtoa ei tallennettu"), std::string::npos);
}

// A save that creates its group and journals a change, killed at any write, leaves all of it or
// none of it.
TEST_F(PartyRecords, ASaveIsWholeOrNotAtAll) {
    // Gives the customer stored texts, without which the save under test would journal no change
    // and have fewer writes to be cut off at.
    save({"00042", "VIRTANEN", "", "5", "VIP"});
    // Only fills the window, with a group that does not exist yet; the save itself runs inside the
    // kill table.
    fill<SaleStub>({"00042", "VIRTANEN OY", "ME=14", "7", "UUSI"});
    const auto table = testing_support::killAtEveryChange(
        t.folder->path(), [&] { t->files.closeAll(); },
        [&] {
            // The files are opened anew for each run, as the table closes them through its own
            // callback.
            core::manageDataFiles(*t, 0);
            maintainKeyInfoRecord(*t, KeyInfoOperation::saveFromForm);
        },
        [&] { return testing_support::freshStartIsQuiet(t); }, testing_support::isDataSetFile);
    // A save that returned early would have nothing broken either, so the number of points shows
    // that the writes took place.
    EXPECT_GT(table.points, 5);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

}  // namespace
}  // namespace customers
