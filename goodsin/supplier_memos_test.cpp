/*
 * Runs the supplier memo store against real files in a temporary data set and checks both what a
 * read returns and the bytes left on disk. Most steps go through readSupplierMemo() and
 * writeSupplierMemo() on one till, while a second till on the same folder plays the other cash
 * desk. The fixture's helpers decode the index and text files into records, or replace them
 * outright to set up damaged or large ones. The last test cuts a write short at each change and
 * checks what remains.
 */
#include "goodsin/supplier_memos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/file_table.h"
#include "core/index_entry.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/memo_text_record.h"
#include "tests/support/added_violations.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/minimal_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace goodsin {
namespace {

using testing_support::bytesOf;
using testing_support::recordsOf;
using testing_support::TestTill;

// The record is 512 bytes: 13 for the code and 499 for the text. Encoding the decoded record again
// must give the same bytes, so the blank padding survives the round trip.
TEST(MemoTextRecordLayout, FieldsLieAtTheirOffsets) {
    std::string bytes(512, ' ');
    testing_support::putText(bytes, 0, "TUKKU");
    testing_support::putText(bytes, 13, "Soita ensin\r\nEi perjantaisin");
    const auto record = platform::decodeRecord<MemoTextRecord>(std::span<const char>(bytes));
    EXPECT_EQ(record.code.trimmed(), "TUKKU");
    EXPECT_EQ(record.memoText.trimmed(), "Soita ensin\r\nEi perjantaisin");
    EXPECT_EQ(bytesOf(record), bytes);
}

// A data set with its control record and journal, and a second till on the same folder.
class SupplierMemoFiles : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::openMinimalDataSet(first);
        testing_support::openMinimalDataSet(second);
    }
    // A missing file gives an empty string, so memoEntries() and memoTexts() can be called before
    // a memo exists.
    std::string memoFileBytes(const std::string& name) {
        std::ifstream in(first->dataFolder + name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // bytes are on disk before the next read.
    void putMemoFileBytes(const std::string& name, const std::string& bytes) {
        std::ofstream(first->dataFolder + name, std::ios::binary) << bytes;
    }
    std::vector<core::IndexEntryRecord> memoEntries() {
        return recordsOf<core::IndexEntryRecord>(memoFileBytes("DALMO.019"));
    }
    std::vector<MemoTextRecord> memoTexts() {
        return recordsOf<MemoTextRecord>(memoFileBytes("DALMO.020"));
    }
    // The memo length recorded in the supplier's key.
    platform::Currency recordedLength(const std::string& code) {
        // The length may just have been written through a bracket, so the read set is refreshed
        // before the key is looked up. The lookup leaves the key it found in keyProbe, from which
        // the amount is taken.
        core::refreshReadSet(*first);
        core::findKeyIndexPosition(*first, "H" + code);
        return first->keyProbe.amount;
    }
    // Reads first, then writes, as the state dialog does.
    void editMemo(TestTill& till, const std::string& code, const std::string& text) {
        // The memo returned is not needed here; the call matters because it sets
        // supplierMemoRecordNumber before the write.
        readSupplierMemo(*till, code);
        writeSupplierMemo(*till, code, text);
    }

    TestTill first;
    // Built from first, so it must stay declared after it.
    TestTill second{first, "02"};
};

TEST_F(SupplierMemoFiles, NoFilesReadAsNoMemo) {
    // A leftover number from an earlier supplier, which a read that finds nothing has to replace
    // with 0.
    first->goodsin.supplierMemoRecordNumber = 7;
    EXPECT_EQ(readSupplierMemo(*first, "TUKKU"), "");
    EXPECT_EQ(first->goodsin.supplierMemoRecordNumber, 0);
}

TEST_F(SupplierMemoFiles, NewMemosAreIndexedInOrderAndOverwrittenInPlace) {
    editMemo(first, "B", "memo B");
    editMemo(first, "A", "memo A");
    editMemo(first, "C", "memo C");
    ASSERT_EQ(memoFileBytes("DALMO.019").size(), 3u * 18);
    ASSERT_EQ(memoFileBytes("DALMO.020").size(), 3u * 512);
    const auto entries = memoEntries();
    // Texts are appended in the order written, so B, A and C get records 1, 2 and 3, while the
    // index is sorted by code. Its entries therefore point to records 2, 1 and 3.
    const std::vector<std::pair<std::string, int32_t>> expected = {{"A", 2}, {"B", 1}, {"C", 3}};
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(entries[n].key.str(), expected[n].first + std::string(12, ' '));
        EXPECT_EQ(entries[n].recordNumber, expected[n].second);
        EXPECT_EQ(entries[n].flag.str(), " ");
    }
    EXPECT_EQ(memoTexts()[1].code.trimmed(), "A");

    EXPECT_EQ(readSupplierMemo(*first, "A"), "memo A");
    EXPECT_EQ(first->goodsin.supplierMemoRecordNumber, 2);
    writeSupplierMemo(*first, "A", "uusi A");
    // An overwrite keeps the record number the read found; a write that adds a new memo sets it to
    // 0.
    EXPECT_EQ(first->goodsin.supplierMemoRecordNumber, 2);
    EXPECT_EQ(memoEntries().size(), 3u);
    ASSERT_EQ(memoTexts().size(), 3u);
    EXPECT_EQ(memoTexts()[1].memoText.trimmed(), "uusi A");
    EXPECT_EQ(readSupplierMemo(*first, "B"), "memo B");
}

TEST_F(SupplierMemoFiles, TextIsStoredAsGivenAndReadTrimmedOfBlanks) {
    // These are 22 characters, counting each line break as two. Reading strips the two blanks at
    // either end but keeps the line breaks, and the recorded length counts the text before
    // trimming.
    editMemo(first, "TUKKU", "  \r\nrivi 1\r\nrivi 2\r\n  ");
    EXPECT_EQ(memoTexts()[0].memoText.view().substr(0, 22), "  \r\nrivi 1\r\nrivi 2\r\n  ");
    EXPECT_EQ(readSupplierMemo(*first, "TUKKU"), "\r\nrivi 1\r\nrivi 2\r\n");
    EXPECT_EQ(recordedLength("TUKKU"), platform::Currency::fromUnits(22));
}

TEST_F(SupplierMemoFiles, AnEmptyTextBlanksTheMemoAndKeepsItsEntry) {
    editMemo(first, "TUKKU", "muistio");
    editMemo(first, "TUKKU", "");
    EXPECT_EQ(readSupplierMemo(*first, "TUKKU"), "");
    // The second write finds the entry of the first and overwrites record 1 with blanks, so the
    // supplier still has a record number although its memo reads as empty.
    EXPECT_EQ(first->goodsin.supplierMemoRecordNumber, 1);
    EXPECT_EQ(memoEntries().size(), 1u);
    EXPECT_TRUE(memoTexts()[0].memoText.isBlank());
    EXPECT_EQ(recordedLength("TUKKU"), platform::Currency::fromUnits(0));
}

TEST_F(SupplierMemoFiles, TheMemoMarkFollowsTheTextWritten) {
    // The mark is set only on a loaded goods receipt window, so the window is opened before the
    // first write.
    first->app = &first.app;
    auto& window = first.app.form<GoodsReceiptWindow>(*first);
    window.show();
    editMemo(first, "TUKKU", "muistio");
    EXPECT_TRUE(window.imgNouto.visible());
    editMemo(first, "TUKKU", "");
    EXPECT_FALSE(window.imgNouto.visible());
}

TEST_F(SupplierMemoFiles, CodesAgreeingInThirteenCharactersShareAMemo) {
    // Only ABCDEFGHIJKLM, the first 13 characters, reaches the key, so the codes ending in 1 and 2
    // meet in one entry.
    editMemo(first, "ABCDEFGHIJKLM1", "yhteinen");
    EXPECT_EQ(readSupplierMemo(*first, "ABCDEFGHIJKLM2"), "yhteinen");
    writeSupplierMemo(*first, "ABCDEFGHIJKLM2", "toinen");
    EXPECT_EQ(readSupplierMemo(*first, "ABCDEFGHIJKLM1"), "toinen");
    EXPECT_EQ(memoEntries().size(), 1u);
}

TEST_F(SupplierMemoFiles, ALongTextIsCutButItsWholeLengthRecorded) {
    const std::string text(600, 'x');
    editMemo(first, "TUKKU", text);
    EXPECT_EQ(readSupplierMemo(*first, "TUKKU"), std::string(499, 'x'));
    // The length is capped at the largest 16-bit value, 32767, not at the 499 characters stored,
    // so 600 is recorded in full.
    EXPECT_EQ(recordedLength("TUKKU"), platform::Currency::fromUnits(600));
}

TEST_F(SupplierMemoFiles, AMemoAnotherTillAddedIsFoundAndNeverIndexedTwice) {
    const testing_support::DataSetBefore before(first->dataFolder);
    // Both counts are taken before the writes. Records up to them must come out unchanged, and
    // only what is appended after them may differ.
    const int32_t keys = core::recordCount(first->files.at(core::kKeySlot), core::KeyRecord::kSize);
    const int32_t journal = core::logRecordCount(*first);
    EXPECT_EQ(readSupplierMemo(*first, "TUKKU"), "");
    editMemo(second, "TUKKU", "toiselta kassalta");
    // The first till read no memo before the second added one: its write overwrites that memo.
    writeSupplierMemo(*first, "TUKKU", "ensin");
    EXPECT_EQ(memoEntries().size(), 1u);
    EXPECT_EQ(memoTexts().size(), 1u);
    EXPECT_EQ(readSupplierMemo(*second, "TUKKU"), "ensin");
    // The memo and its entry, and the supplier's key that records the memo's length.
    using testing_support::MayChange;
    EXPECT_EQ(before.wrongAfter(
                  {MayChange::whole("DALMO.019"), MayChange::whole("DALMO.020"),
                   MayChange::from("DALMO.005", keys + 1), MayChange::from("DALMO.014", keys + 1),
                   MayChange::from("DALMO.006", core::findKeyIndexPosition(*first, "HTUKKU")),
                   MayChange::from("DALMO.004", journal + 1), MayChange::record("DALMO.000", 1),
                   MayChange::whole("DALMO.01H"), MayChange::whole("DALMO.02H"),
                   MayChange::whole("DALMO.RWL"), MayChange::whole("DALMO.UND")}),
              "");
}

TEST_F(SupplierMemoFiles, AWriteForAnotherCodeAfterAReadNeverOverwritesTheMemoRead) {
    editMemo(first, "A", "memo A");
    EXPECT_EQ(readSupplierMemo(*first, "A"), "memo A");
    // The read left record 1, that of A, in supplierMemoRecordNumber. The write must look up B for
    // itself and append record 2 instead of using that number.
    writeSupplierMemo(*first, "B", "memo B");
    EXPECT_EQ(readSupplierMemo(*first, "A"), "memo A");
    EXPECT_EQ(readSupplierMemo(*first, "B"), "memo B");
    EXPECT_EQ(memoEntries().size(), 2u);
}

TEST_F(SupplierMemoFiles, DamagedFilesReadAsFarAsTheyHold) {
    editMemo(first, "A", "memo A");
    editMemo(first, "C", "memo C");
    // A torn last entry is not read; an entry naming a record past the texts reads as no memo.
    core::IndexEntryRecord beyond;
    beyond.key = "B";
    beyond.recordNumber = 9;
    const auto entries = memoEntries();
    // Three whole entries, A, B and C, and 7 of the 18 bytes of a fourth. B names record 9 while
    // the texts hold two, so its entry is found but its memo is not.
    putMemoFileBytes("DALMO.019", bytesOf(entries[0]) + bytesOf(beyond) + bytesOf(entries[1]) +
                                      bytesOf(entries[1]).substr(0, 7));
    EXPECT_EQ(readSupplierMemo(*first, "C"), "memo C");
    EXPECT_EQ(readSupplierMemo(*first, "B"), "");
    EXPECT_EQ(first->goodsin.supplierMemoRecordNumber, 0);
}

// An index larger than one read's stretch is searched entry by entry before its last stretch is
// read whole: every memo is found, at the ends and in between, and a code between or beyond the
// entries is none. The files may be named in another case.
TEST_F(SupplierMemoFiles, ALargeIndexFindsEveryMemoAndNoOther) {
    constexpr int kMemos = 3'001;
    // Codes run from S100000 to S106000 in steps of 2, so every odd number in between is a gap.
    // All have the same length, which makes byte order agree with number order.
    const auto code = [](int n) { return "S" + std::to_string(100'000 + 2 * n); };
    std::string index;
    std::string texts;
    for (int n = 0; n < kMemos; ++n) {
        core::IndexEntryRecord entry;
        entry.key = code(n);
        // Records are numbered against the index order: the first entry names record 3001 and the
        // last record 1. A search returning its index position instead of the record number would
        // fail here.
        entry.recordNumber = kMemos - n;
        index += bytesOf(entry);
    }
    for (int record = 1; record <= kMemos; ++record) {
        MemoTextRecord memo;
        memo.code = code(kMemos - record);
        memo.memoText = "  memo " + memo.code.trimmed() + "  ";
        texts += bytesOf(memo);
    }
    putMemoFileBytes("dalmo.019", index);
    putMemoFileBytes("Dalmo.020", texts);
    for (const int n : {0, 1, 454, 455, 1500, 2545, 2546, kMemos - 2, kMemos - 1}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(readSupplierMemo(*first, code(n)), "memo " + code(n));
        EXPECT_EQ(first->goodsin.supplierMemoRecordNumber, kMemos - n);
    }
    // In turn below the first code, between the first two, just after the middle one (S103000),
    // just above the last, and above every code starting with S.
    for (const char* absent : {"S099999", "S100001", "S103001", "S106001", "T"}) {
        SCOPED_TRACE(absent);
        EXPECT_EQ(readSupplierMemo(*first, absent), "");
        EXPECT_EQ(first->goodsin.supplierMemoRecordNumber, 0);
    }
}

TEST_F(SupplierMemoFiles, AMemoWriteKilledAtAnyChangeLeavesAllOfItOrNone) {
    // B goes in at position 2, so D has to move from 3 to 4 and C from 2 to 3 first. The kills
    // thus also fall between the shifts of the index.
    editMemo(first, "A", "memo A");
    editMemo(first, "C", "memo C");
    editMemo(first, "D", "memo D");
    first->files.closeAll();
    second->files.closeAll();
    const auto table = testing_support::killAtEveryChange(
        first.folder->path(), [&] { first->files.closeAll(); },
        [&] {
            core::manageDataFiles(*first, 0);
            // Opening the files is left out of the count, so the kills fall within the memo write.
            testing_support::countChangesFromHere();
            writeSupplierMemo(*first, "B", "memo B");
        },
        [&] {
            core::manageDataFiles(*first, 0);
            // After a kill the files are opened again and write mode is entered and left once
            // without any change of its own before the outcome is judged.
            core::enterWriteMode(*first);
            core::leaveWriteMode(*first);
            first->files.closeAll();
            return true;
        },
        [](const std::string& name) {
            return name == "DALMO.019" || name == "DALMO.020" || name == "DALMO.005" ||
                   name == "DALMO.006";
        });
    // Guards against a run that passes only because hardly any change was counted.
    EXPECT_GT(table.points, 6);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

}  // namespace
}  // namespace goodsin
