// The register's snapshot kept between report runs of a till: after a product is changed, added or
// deleted, by this till or another, the item file is cut short, or it is replaced by one of the
// same size, the next report names the products as the files now hold them, byte for byte as a
// till that kept nothing does; a file cut short while the snapshot is held harms no run.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/file_table.h"
#include "core/index_entry.h"
#include "core/record_files.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/file_time.h"
#include "products/product_record.h"
#include "reports/engine/product_snapshot.h"
#include "tests/support/added_violations.h"
#include "tests/support/journal_listing_fixture.h"
#include "tests/support/product_data_set.h"
#include "tests/support/text_columns.h"

namespace reports::engine {
namespace {

using testing_support::JournalListingTest;
using testing_support::kListingDay;
using testing_support::TestTill;

// The stock events' kinds, sale lines among them.
const std::string kKeptSaleFlags = "00110110";
// Where a stock event's line holds its product's name.
constexpr std::size_t kEventNameColumn = 43;
constexpr std::size_t kEventNameWidth = 25;

std::string nameField(const std::string& name) {
    return testing_support::padded(name, kEventNameWidth);
}

// The product files' times set back a day, so that any later write gives them other times.
void setProductFileTimesBack(const std::string& path) {
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0) << path;
    const timespec times[2] = {{status.st_atim.tv_sec - 86'400, 0},
                               {status.st_mtim.tv_sec - 86'400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

timespec fileModifiedAt(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mtim;
}

void setFileModified(const std::string& path, const timespec& modified) {
    const timespec times[2] = {modified, modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// The product of `code` renamed in place, its record the same size.
void renameStoredProduct(core::Till& till, const std::string& code, const std::string& name) {
    core::WriteModeScope bracket(till);
    platform::File& items = till.files.at(core::kItemSlot);
    const int32_t count = core::recordCount(items, products::ProductRecord::kSize);
    for (int32_t n = 1; n <= count; ++n) {
        auto product = core::readRecord<products::ProductRecord>(items, n);
        if (!product || product->code.trimmed() != code) continue;
        product->name = name;
        core::writeRecord(items, n, *product);
    }
    bracket.commit();
}

// The index entry of `code` taken out, the rest moved up over it.
void deleteIndexedProduct(core::Till& till, const std::string& code) {
    core::WriteModeScope bracket(till);
    platform::File& index = till.files.at(core::kItemIndexSlot);
    const int32_t count = core::recordCount(index, core::IndexEntryRecord::kSize);
    std::vector<core::IndexEntryRecord> kept;
    for (int32_t n = 1; n <= count; ++n) {
        const auto entry = core::readRecord<core::IndexEntryRecord>(index, n);
        if (entry && entry->key.trimmed() != code) kept.push_back(*entry);
    }
    for (std::size_t n = 0; n < kept.size(); ++n)
        core::writeRecord(index, static_cast<int32_t>(n + 1), kept[n]);
    index.truncate(static_cast<int64_t>(kept.size() * core::IndexEntryRecord::kSize));
    bracket.commit();
}

// The item file cut to its first `bytes`, as a purge or a repair may leave it.
void cutItemFile(core::Till& till, int64_t bytes) {
    core::WriteModeScope bracket(till);
    till.files.at(core::kItemSlot).truncate(bytes);
    bracket.commit();
}

class KeptProductSnapshotTest : public JournalListingTest {
  protected:
    KeptProductSnapshotTest() {
        product("100", "VASARA", "10.00");
        product("200", "SAHA", "20.00");
        for (const char* code : {"100", "200", "300"}) {
            core::LogRecord& sold = line('M', code, kListingDay + 0.25);
            sold.voucherNumber = "000071";
            sold.amount3 = testing_support::money("1");
            sold.amount5 = testing_support::money("2.00");
        }
    }

    std::string dataFile(const std::string& name) { return t->dataFolder + name; }

    // The register loaded and kept as if looked at well after its files' last change, as a till
    // keeps it between runs once the files have settled.
    void keepSnapshot() {
        setProductFileTimesBack(dataFile("DALMO.001"));
        setProductFileTimesBack(dataFile("DALMO.002"));
        const auto index = platform::fileVersion(t->files.at(core::kItemIndexSlot));
        const auto items = platform::fileVersion(t->files.at(core::kItemSlot));
        ASSERT_TRUE(index && items);
        const int64_t settledLook = std::max(index->changedNanoseconds, items->changedNanoseconds) +
                                    platform::kFileTimeStepNanoseconds + 1;
        ProductSnapshot& snapshot = t->reportEngine.productSnapshot;
        snapshot.load(*t, settledLook);
        ASSERT_FALSE(snapshot.load(*t, settledLook)) << "a settled register is kept";
    }

    // The names the stock events' lines give, one a line of the journal.
    std::vector<std::string> names(const std::vector<std::string>& text) const {
        std::vector<std::string> found;
        for (std::size_t n = 0; n < journal.size() && n < text.size(); ++n)
            found.push_back(text[n].substr(kEventNameColumn, kEventNameWidth));
        return found;
    }

    // The report as a till that has kept nothing writes it.
    std::vector<std::string> uncachedRun() {
        t->reportEngine.productSnapshot = ProductSnapshot();
        return run(5, kKeptSaleFlags);
    }

    // The next report names its lines' products `expected` and is byte for byte the report of a
    // till that kept nothing.
    void expectNextReportNames(const std::vector<std::string>& expected) {
        const std::vector<std::string> text = run(5, kKeptSaleFlags);
        std::vector<std::string> fields;
        for (const std::string& name : expected) fields.push_back(nameField(name));
        EXPECT_EQ(names(text), fields);
        EXPECT_EQ(text, uncachedRun());
    }
};

struct RegisterChange {
    const char* label;
    std::function<void(core::Till&)> make;
    std::vector<std::string> names;
};

void PrintTo(const RegisterChange& change, std::ostream* out) {
    *out << change.label;
}

// A change of the register, made by this till (false) or by another (true).
class KeptProductSnapshotChangeTest
    : public KeptProductSnapshotTest,
      public ::testing::WithParamInterface<std::tuple<RegisterChange, bool>> {};

// The report after a kept run and a change shows the change, as an uncached run does.
TEST_P(KeptProductSnapshotChangeTest, TheNextReportShowsTheChange) {
    const auto& [change, byAnotherTill] = GetParam();
    const std::vector<std::string> before = {nameField("VASARA"), nameField("SAHA"), nameField("")};
    ASSERT_EQ(names(run(5, kKeptSaleFlags)), before);
    keepSnapshot();
    ASSERT_EQ(names(run(5, kKeptSaleFlags)), before);
    if (byAnotherTill) {
        TestTill other(t, "02");
        change.make(*other);
    } else {
        change.make(*t);
    }
    // The reports after the change only read the data set and write their listing.
    const testing_support::DataSetBefore changed(t->dataFolder);
    expectNextReportNames(change.names);
    EXPECT_EQ(changed.wrongAfter({testing_support::MayChange::whole("DALMO.txt")}), "");
}

const RegisterChange kRegisterChanges[] = {
    {"renamed",
     [](core::Till& till) { renameStoredProduct(till, "100", "MOUKARI"); },
     {"MOUKARI", "SAHA", ""}},
    {"added",
     [](core::Till& till) {
         testing_support::appendProduct(till, testing_support::sampleProduct("300", "TALTTA"));
     },
     {"VASARA", "SAHA", "TALTTA"}},
    {"deleted", [](core::Till& till) { deleteIndexedProduct(till, "200"); }, {"VASARA", "", ""}},
    {"cutShort",
     [](core::Till& till) {
         cutItemFile(till, static_cast<int64_t>(products::ProductRecord::kSize) + 100);
     },
     {"VASARA", "", ""}},
};

INSTANTIATE_TEST_SUITE_P(Changes, KeptProductSnapshotChangeTest,
                         ::testing::Combine(::testing::ValuesIn(kRegisterChanges),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) +
                                    (std::get<1>(info.param) ? "ByAnotherTill" : "");
                         });

// An item file of the same size and times put in the kept one's place, the files then opened
// afresh: the next report names the products of the new file.
TEST_F(KeptProductSnapshotTest, AnItemFileReplacedByOneOfTheSameSizeIsReadAfresh) {
    run(5, kKeptSaleFlags);
    keepSnapshot();
    run(5, kKeptSaleFlags);
    const std::string items = dataFile("DALMO.002");
    const std::string copy = dataFile("DALMO.NEW");
    testing_support::writeBytes(copy, testing_support::readBytes(items));
    {
        platform::File replacement = platform::File::openExclusive(copy);
        auto first = core::readRecord<products::ProductRecord>(replacement, 1);
        ASSERT_TRUE(first);
        first->name = "MOUKARI";
        core::writeRecord(replacement, 1, *first);
    }
    setFileModified(copy, fileModifiedAt(items));
    core::manageDataFiles(*t, 5);
    platform::renameFile(copy, items);
    core::manageDataFiles(*t, 6);
    expectNextReportNames({"MOUKARI", "SAHA", ""});
}

// A change within the step of the file times of the run before, its times then set back to what
// they were: the run before had not settled, so the next reads the files afresh.
TEST_F(KeptProductSnapshotTest, AChangeInTheSameStepWithItsTimesSetBackIsSeen) {
    run(5, kKeptSaleFlags);
    const timespec index = fileModifiedAt(dataFile("DALMO.001"));
    const timespec items = fileModifiedAt(dataFile("DALMO.002"));
    renameStoredProduct(*t, "100", "MOUKARI");
    setFileModified(dataFile("DALMO.001"), index);
    setFileModified(dataFile("DALMO.002"), items);
    expectNextReportNames({"MOUKARI", "SAHA", ""});
}

// The item file cut to nothing through another handle while the register is held, as another till
// may cut it in the midst of a run: what the run reads of the register is what was loaded, and the
// till lives on; the next run reads the file as it now stands.
TEST_F(KeptProductSnapshotTest, AnItemFileCutWhileTheRegisterIsHeldIsReadAsLoaded) {
    run(5, kKeptSaleFlags);
    keepSnapshot();
    const ProductSnapshot& snapshot = t->reportEngine.productSnapshot;
    ASSERT_EQ(::truncate(dataFile("DALMO.002").c_str(), 0), 0);
    products::ProductRecord product;
    ASSERT_TRUE(snapshot.read(platform::FixedString<13>("200"), product));
    EXPECT_EQ(product.name.trimmed(), "SAHA");
    ASSERT_TRUE(snapshot.readRecord(1, product));
    EXPECT_EQ(product.name.trimmed(), "VASARA");
    expectNextReportNames({"", "", ""});
}

// Nothing changed: the kept register answers the next run, which reads neither file again.
TEST_F(KeptProductSnapshotTest, AnUnchangedRegisterIsKept) {
    run(5, kKeptSaleFlags);
    keepSnapshot();
    run(5, kKeptSaleFlags);
    EXPECT_FALSE(t->reportEngine.productSnapshot.load(*t));
    expectNextReportNames({"VASARA", "SAHA", ""});
}

}  // namespace
}  // namespace reports::engine
