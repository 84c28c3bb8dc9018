// The progress record of a count file's import: followed when it is the file's own and sound,
// and otherwise named with its count file left unapplied, whatever stands at its name; and the
// lines left out of the sums told once over a run cut short and taken on again, no count applied
// twice.

#include "products/count_file_progress.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/item_index.h"
#include "core/log_record.h"
#include "core/md5_digest.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "products/inventory_count_files.h"
#include "products/product_window.h"
#include "tests/support/count_file_till.h"
#include "tests/support/count_import_writes.h"
#include "tests/support/kill_table.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using testing_support::countLine;
using testing_support::money;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::writeBytes;

// The products A, B and C, each with stock 1, the product window in front, and the count file
// laskenta.inv beside its progress record's place laskenta.ink.
class CountFileProgressRun : public testing::Test {
  protected:
    void SetUp() override { testing_support::prepareCountedProducts(t, data); }
    std::string countPath() { return t->workFolder + "laskenta.inv"; }
    std::string recordPath() { return t->workFolder + "laskenta.ink"; }
    platform::Currency stockOf(const std::string& code) {
        EXPECT_GT(core::holdFoundItem(*t, core::findItemByCode(*t, code)), 0);
        return t->currentProduct.stockQuantity;
    }
    std::vector<std::string> countsBookedSince(std::size_t from) {
        return testing_support::countsBookedFrom(t, from);
    }
    std::size_t journalRecords() {
        return recordsOf<core::LogRecord>(readBytes(t->dataFolder + "DALMO.004")).size();
    }

    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
};

// The record's layout: merged lines applied, the count file's length, its MD5 in upper case.
std::string progressRecord(const std::string& applied, std::size_t length,
                           const std::string& digest) {
    return applied + "\r\n" + std::to_string(length) + "\r\n" + digest + "\r\n";
}

// Whatever stands at the record's name decides: a sound record of the file is followed from the
// merged line it names (A before B), and anything else leaves the file and the record as they
// are, named in one box, with no count booked, so that nothing is applied twice.
TEST_F(CountFileProgressRun, ARecordIsFollowedOnlyWhenItIsTheFilesOwnAndSound) {
    const std::string counts = countLine("B", "4") + countLine("A", "3");
    const std::string digest = core::md5Hex(counts);
    const std::string other = core::md5Hex(counts + "C");
    ASSERT_EQ(digest.size(), 32u);
    std::string lowerDigest = digest;
    for (char& c : lowerDigest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_NE(lowerDigest, digest);
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        bool followed;
        std::vector<std::string> booked;
    };
    const auto plain = [](std::string bytes) {
        return [bytes](const std::string& path) { writeBytes(path, bytes); };
    };
    const std::string sound = progressRecord("1", counts.size(), digest);
    const std::vector<Case> cases = {
        {"none", [](const std::string&) {}, true, {"A 3", "B 4"}},
        {"at its start", plain(progressRecord("0", counts.size(), digest)), true, {"A 3", "B 4"}},
        {"after A", plain(sound), true, {"B 4"}},
        {"after both", plain(progressRecord("2", counts.size(), digest)), true, {}},
        {"past its end", plain(progressRecord("3", counts.size(), digest)), false, {}},
        {"a sign", plain(progressRecord("+1", counts.size(), digest)), false, {}},
        {"letters", plain(progressRecord("1x", counts.size(), digest)), false, {}},
        {"negative", plain(progressRecord("-1", counts.size(), digest)), false, {}},
        {"no digest", plain("1\r\n" + std::to_string(counts.size()) + "\r\n"), false, {}},
        {"lower-case digest", plain(progressRecord("1", counts.size(), lowerDigest)), false, {}},
        {"another file's digest", plain(progressRecord("1", counts.size(), other)), false, {}},
        {"another file's length", plain(progressRecord("1", counts.size() + 1, digest)), false, {}},
        {"empty", plain(""), false, {}},
        {"a folder",
         [](const std::string& path) { std::filesystem::create_directory(path); },
         false,
         {}},
        {"a FIFO",
         [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         false,
         {}},
        {"a link to a sound record",
         [&](const std::string& path) {
             writeBytes(t.folder->file("muualla.ink"), sound);
             std::filesystem::create_symlink(t.folder->file("muualla.ink"), path);
         },
         false,
         {}},
    };
    t->files.closeAll();
    const std::string folder = t.folder->path();
    const testing_support::FolderBytes start = testing_support::folderBytes(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t->files.closeAll();
        std::filesystem::remove_all(recordPath());
        testing_support::restoreFolder(folder, start);
        writeBytes(countPath(), counts);
        c.make(recordPath());
        const auto kind = std::filesystem::symlink_status(recordPath()).type();
        const std::string recordBefore =
            kind == std::filesystem::file_type::regular ? readBytes(recordPath()) : "";
        core::manageDataFiles(*t, 0);
        const std::size_t journalBefore = journalRecords();
        t.boxes.clear();

        importInventoryCountFiles(*t, 1);

        EXPECT_EQ(countsBookedSince(journalBefore), c.booked);
        if (c.followed) {
            EXPECT_TRUE(t.boxes.shown().empty());
            EXPECT_FALSE(platform::fileExists(countPath()));
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(recordPath())));
        } else {
            ASSERT_EQ(t.boxes.shown().size(), 1u);
            const std::string& prompt = t.boxes.shown()[0].prompt;
            EXPECT_NE(prompt.find(countPath()), std::string::npos) << prompt;
            EXPECT_NE(prompt.find(recordPath()), std::string::npos) << prompt;
            EXPECT_EQ(readBytes(countPath()), counts);
            EXPECT_EQ(std::filesystem::symlink_status(recordPath()).type(), kind);
            if (kind == std::filesystem::file_type::regular) {
                EXPECT_EQ(readBytes(recordPath()), recordBefore);
            }
            EXPECT_EQ(stockOf("A"), money("1"));
            EXPECT_EQ(stockOf("B"), money("1"));
        }
        t->files.closeAll();
    }
}

// A file with a line left out of its sums, killed at every change, clean and torn. What the dead
// till left: every merged line (A, B, C, X) that the record counts as applied, or all once the
// file is gone, is in its product, and no other. A sale then made by another till stays: the
// resumed run applies no count twice, books each once, and names the line left out only when
// the run cut short had stored no bracket of the file (the file is then taken anew), which is
// before that run named it.
TEST_F(CountFileProgressRun, ARunCutShortGoesOnWithoutApplyingACountTwiceOrTellingTwice) {
    writeBytes(countPath(), countLine("X", "5000000000000") + countLine("B", "4") +
                                countLine("X", "5000000000000") + countLine("A", "3") +
                                countLine("C", "2"));
    t->files.closeAll();
    const std::string folder = t.folder->path();
    const testing_support::FolderBytes before = testing_support::folderBytes(folder);
    const testing_support::DataSetBefore dataSetBefore(t->dataFolder);
    const std::size_t journalBefore = journalRecords();
    const testing_support::KilledStates states(folder, [&] {
        core::manageDataFiles(*t, 0);
        importInventoryCountFiles(*t, 1);
    });
    const std::vector<std::pair<const char*, const char*>> merged = {
        {"A", "3"}, {"B", "4"}, {"C", "2"}};
    int takenAnew = 0;
    int goneOn = 0;
    for (const auto how : {testing_support::CutShort::Killed, testing_support::CutShort::Torn}) {
        for (int change = 1; change <= states.changes(); ++change) {
            SCOPED_TRACE("change " + std::to_string(change) +
                         (how == testing_support::CutShort::Torn ? " torn" : " killed"));
            t->files.closeAll();
            states.put(change, how);
            core::manageDataFiles(*t, 0);
            const bool fileLeft = platform::fileExists(countPath());
            const bool recordLeft = platform::fileExists(recordPath());
            std::size_t applied = fileLeft ? 0 : merged.size();
            if (recordLeft) {
                const std::string record = readBytes(recordPath());
                applied = std::stoul(record.substr(0, record.find('\r')));
            }
            const bool anew = fileLeft && !recordLeft;
            (anew ? takenAnew : goneOn) += 1;
            for (std::size_t n = 0; n < merged.size(); ++n) {
                const auto& [code, count] = merged[n];
                const platform::Currency stock = stockOf(code);
                EXPECT_EQ(stock, money(n < applied ? count : "1")) << code << " of " << applied;
                if (n >= applied) continue;
                // Sold by another till since its count.
                core::WriteModeScope bracket(*t);
                ProductRecord product = t->currentProduct;
                product.stockQuantity = stock - money("1");
                core::writeRecord(t->files.at(core::kItemSlot),
                                  core::holdFoundItem(*t, core::findItemByCode(*t, code)), product);
                bracket.commit();
            }
            t.app.form<ProductWindow>(*t).tuolista.clear();
            t.app.form<ProductWindow>(*t).tuonul.clear();
            t.boxes.clear();

            importInventoryCountFiles(*t, 1);

            if (anew) {
                ASSERT_EQ(t.boxes.shown().size(), 1u);
                EXPECT_NE(t.boxes.shown()[0].prompt.find("X            5000000000000"),
                          std::string::npos);
            } else {
                for (const ui::ShownBox& box : t.boxes.shown()) ADD_FAILURE() << box.prompt;
            }
            for (std::size_t n = 0; n < merged.size(); ++n) {
                const auto& [code, count] = merged[n];
                EXPECT_EQ(stockOf(code), money(count) - (n < applied ? money("1") : money("0")))
                    << code << " of " << applied;
            }
            EXPECT_EQ(countsBookedSince(journalBefore),
                      (std::vector<std::string>{"A 3", "B 4", "C 2"}));
            EXPECT_FALSE(platform::fileExists(countPath()));
            EXPECT_FALSE(platform::fileExists(recordPath()));
            EXPECT_EQ(
                testing_support::wrongAfterImport(dataSetBefore, t->dataFolder, {"A", "B", "C"}),
                "");
        }
    }
    t->files.closeAll();
    testing_support::restoreFolder(folder, before);
    EXPECT_GT(takenAnew, 0);
    EXPECT_GT(goneOn, 0);
}

}  // namespace
}  // namespace products
