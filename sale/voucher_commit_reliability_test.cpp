// A till that dies at any write of a voucher: after the restart the start-up check leaves the
// indexes in step with their registers, every voucher stored before is untouched, and the sale,
// paid again, is stored whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/index_entry.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/system_records.h"
#include "platform/file.h"
#include "products/product_record.h"
#include "sale/sale_state.h"
#include "sale/voucher_commit.h"
#include "tests/support/commit_till.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/payment_till.h"

namespace sale {
namespace {

using core::LogRecord;
using testing_support::CommitTill;
using testing_support::CutShort;
using testing_support::goodsLine;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::sampleProduct;
using testing_support::textLine;
using testing_support::writeBytes;

const std::vector<std::string> kDataFiles = {"DALMO.000", "DALMO.001", "DALMO.002",
                                             "DALMO.003", "DALMO.004", "DALMO.005",
                                             "DALMO.006", "DALMO.014", "DALMO.01H"};

std::map<std::string, std::string> snapshot(const CommitTill& c) {
    std::map<std::string, std::string> files;
    for (const std::string& name : kDataFiles) files[name] = readBytes(c.t.folder->file(name));
    return files;
}

void restore(CommitTill& c, const std::map<std::string, std::string>& files) {
    c->files.closeAll();
    for (const auto& [name, bytes] : files) writeBytes(c.t.folder->file(name), bytes);
    core::manageDataFiles(*c, 0);
}

// DALMO.001 holds one entry per item of DALMO.002, sorted, each naming an item of its code;
// DALMO.006 holds every record of DALMO.005 as it stands there, sorted by key.
void expectIndexesInStep(const CommitTill& c) {
    const auto items = recordsOf<products::ProductRecord>(readBytes(c.t.folder->file("DALMO.002")));
    const auto entries =
        recordsOf<core::IndexEntryRecord>(readBytes(c.t.folder->file("DALMO.001")));
    ASSERT_EQ(entries.size(), items.size());
    for (std::size_t n = 0; n < entries.size(); ++n) {
        if (n > 0) {
            EXPECT_FALSE(entries[n].key < entries[n - 1].key);
        }
        ASSERT_GE(entries[n].recordNumber, 1);
        ASSERT_LE(entries[n].recordNumber, static_cast<int32_t>(items.size()));
        EXPECT_EQ(items[static_cast<std::size_t>(entries[n].recordNumber - 1)].code,
                  entries[n].key);
    }
    const std::string keyBytes = readBytes(c.t.folder->file("DALMO.005"));
    const std::string indexBytes = readBytes(c.t.folder->file("DALMO.006"));
    ASSERT_EQ(keyBytes.size() % core::KeyRecord::kSize, 0u);
    ASSERT_EQ(indexBytes.size(), keyBytes.size());
    const auto keys = recordsOf<core::KeyRecord>(keyBytes);
    const auto sorted = recordsOf<core::KeyRecord>(indexBytes);
    for (std::size_t n = 0; n < sorted.size(); ++n) {
        if (n > 0) {
            EXPECT_TRUE(sorted[n - 1].key < sorted[n].key);
        }
        const int32_t number = sorted[n].recordNumber;
        ASSERT_GE(number, 1);
        ASSERT_LE(number, static_cast<int32_t>(keys.size()));
        EXPECT_EQ(testing_support::bytesOf(sorted[n]),
                  testing_support::bytesOf(keys[static_cast<std::size_t>(number - 1)]));
    }
}

// The voucher at the end of the journal: its records in line order, the closing record last,
// the product's chain and the customer's head pointing at them.
void expectWholeVoucherAtTheEnd(CommitTill& c, int32_t productNumber, const std::string& customer) {
    const auto journal = recordsOf<LogRecord>(readBytes(c.t.folder->file("DALMO.004")));
    ASSERT_GE(journal.size(), 5u);
    const std::size_t first = journal.size() - 5;
    const std::vector<std::string> shape = {"M001", "T002", "M002", "Q003", "A004"};
    const std::string voucher = journal.back().voucherNumber.str();
    for (std::size_t n = 0; n < shape.size(); ++n) {
        const LogRecord& record = journal[first + n];
        EXPECT_EQ(record.recordType.str() + record.lineNumber.str(), shape[n]);
        EXPECT_EQ(record.voucherNumber.str(), voucher);
    }
    const auto number = [&](std::size_t n) { return static_cast<int32_t>(first + n + 1); };
    const LogRecord& secondLine = journal[first + 2];
    EXPECT_EQ(secondLine.link, number(1));
    EXPECT_EQ(secondLine.productChainLink, number(0));
    const products::ProductRecord product = c.data.storedProduct(productNumber);
    EXPECT_EQ(product.lastLogRecord, number(2));
    EXPECT_EQ(product.stockQuantity, secondLine.amount4 - secondLine.amount3);
    const core::KeyRecord key = c.key("A" + customer);
    EXPECT_EQ(key.lastEventRecord, number(4));
    EXPECT_EQ(key.amount, journal.back().amount1 - journal.back().amount4);
    EXPECT_EQ(c.series(1), std::stoi(voucher));
}

TEST(VoucherCommitReliability, ATillDyingAtAnyWriteLeavesTheDataSetUsable) {
    CommitTill c;
    const int32_t coffee = c.data.addProduct(sampleProduct("1001", "KAHVI"));
    c.data.addProduct(sampleProduct("2002", "TEE"));
    c.setBalance("A40", "-20.00");
    // A voucher stored before.
    c.add(goodsLine("2002", "TEE", "1", "3.00"));
    c.pay(1, "*", "3.00", "3.00", "3.00");
    ASSERT_TRUE(commitSaleVoucher(*c));
    const std::string journalBefore = readBytes(c.t.folder->file("DALMO.004"));

    // The voucher cut short: an account sale of a customer new to the register.
    c->sale.line(1) = goodsLine("1001", "KAHVI", "1", "10.00");
    c->sale.saleLineCount = 1;
    c.add(goodsLine("1001", "KAHVI ISO", "2", "10.00"));
    c.add(textLine("TOIMITETAAN"));
    c.pay(3, "41", "30.00", "30.00", "0");
    const SaleState sale = c->sale;
    const auto files = snapshot(c);

    // Killed just before change k is killed just after change k - 1.
    int changes = 0;
    for (const CutShort how : {CutShort::Killed}) {
        for (int change = 1;; ++change) {
            SCOPED_TRACE("killed before change " + std::to_string(change));
            ASSERT_LT(change, 200);
            c->files.closeAll();
            const bool cut = testing_support::runCutShortAt(change, how, [&] {
                core::manageDataFiles(*c, 0);
                commitSaleVoucher(*c);
            });
            // The restart.
            core::manageDataFiles(*c, 0);
            core::checkDatabaseAtStart(*c);
            expectIndexesInStep(c);
            EXPECT_EQ(readBytes(c.t.folder->file("DALMO.004")).substr(0, journalBefore.size()),
                      journalBefore);
            EXPECT_TRUE(c.t.boxes.shown().empty());
            if (!cut) break;
            ++changes;
            // The sale, paid again, is stored whole.
            c->sale = sale;
            ASSERT_TRUE(commitSaleVoucher(*c));
            expectWholeVoucherAtTheEnd(c, coffee, "41");
            c->sale = sale;
            c.t.boxes.clear();
            restore(c, files);
        }
    }
    // The rollback journal, then what the bracket held of each file it changed, written out
    // together at the leave: the key's creation and its two copies, the products, the counters,
    // the journal records.
    EXPECT_GT(changes, 10);
}

// Cut short by `cut` at every point, a voucher of each kind is after the restart stored whole or
// not at all: every file of the record store as after an uncut commit, or as before it.
void expectEachVoucherWholeOrNotAtAll(decltype(&testing_support::killAtEveryChange) cut) {
    struct Case {
        const char* name;
        std::vector<SaleLineRecord> lines;
        int16_t code;
        const char* customer;
        const char* total;
        // Kept without receivables: the sale goes to the month's account-sale file KASS*.DAT.
        bool monthlyFile = false;
    };
    const std::vector<Case> cases = {
        {"3-line cash sale",
         {goodsLine("1001", "KAHVI", "1", "10.00"), goodsLine("2002", "TEE", "2", "3.00"),
          goodsLine("1001", "KAHVI ISO", "1", "12.00")},
         1,
         "*",
         "28.00"},
        {"2-line account sale of a new customer",
         {goodsLine("1001", "KAHVI", "1", "10.00"), goodsLine("2002", "TEE", "2", "3.00")},
         3,
         "41",
         "16.00"},
        {"2-line sale on account into the monthly file",
         {goodsLine("1001", "KAHVI", "1", "10.00"), goodsLine("2002", "TEE", "2", "3.00")},
         5,
         "41",
         "16.00",
         true},
    };
    for (const Case& sale : cases) {
        const bool killed = cut == &testing_support::killAtEveryChange;
        SCOPED_TRACE(std::string(sale.name) + (killed ? ", killed" : ", power cut"));
        CommitTill c;
        c.data.addProduct(sampleProduct("1001", "KAHVI"));
        c.data.addProduct(sampleProduct("2002", "TEE"));
        if (sale.monthlyFile) {
            c->registry.set("Asiakas", "Reskontra", "Ei");
            c->registry.set("Tilit", "MyyntiErittely", "Rerez");
        }
        for (const SaleLineRecord& line : sale.lines) c.add(line);
        c.pay(sale.code, sale.customer, sale.total, sale.total, sale.total);
        // The record store, the monthly file and the collective invoice lines; not the receipt
        // printed after the commit.
        const auto table = testing_support::killCommitAtEveryChange(
            c,
            [](const std::string& name) {
                // The mark of the receipt owed after the commit is the receipt's, as the spool
                // is: its own kill table (app/owed_receipt_test) follows it to the next start.
                return (name.rfind("DALMO.", 0) == 0 && !name.starts_with("DALMO.KPX") &&
                        name != "DALMO.01K") ||
                       name.rfind("KASS", 0) == 0 || name.ends_with(".0KL");
            },
            cut);
        if (killed) {
            EXPECT_GT(table.points, 20);
        }
        EXPECT_EQ(table.broken, 0) << table.describe();
        std::printf("%s: %s\n", sale.name, table.describe().c_str());
    }
}

// Killed at any write, clean or torn.
TEST(VoucherCommitReliability, AVoucherIsStoredWholeOrNotAtAll) {
    expectEachVoucherWholeOrNotAtAll(&testing_support::killAtEveryChange);
}

// Cut off by a power cut at any flush, with only what reached the disk kept: the collective invoice
// lines a sale on account puts in a new file last only with the file's name.
TEST(VoucherCommitReliability, AVoucherCutByAPowerCutIsStoredWholeOrNotAtAll) {
    expectEachVoucherWholeOrNotAtAll(&testing_support::powerCutAtEveryFlush);
}

// A voucher the disk refuses at any write, once or from then on, is told as not stored and is then
// nowhere in the data: at once when the rollback can write, else after the next start; paid
// again, it is stored once.
TEST(VoucherCommitReliability, AVoucherToldAsNotStoredIsNotInTheData) {
    CommitTill c;
    c.data.addProduct(sampleProduct("1001", "KAHVI"));
    c.data.addProduct(sampleProduct("2002", "TEE"));
    c.add(goodsLine("1001", "KAHVI", "1", "10.00"));
    c.add(goodsLine("2002", "TEE", "2", "3.00"));
    c.pay(3, "41", "16.00", "16.00", "16.00");
    const SaleState sale = c->sale;
    c->files.closeAll();
    const auto before = testing_support::folderBytes(c.t.folder->path());
    const auto storeOf = [&] {
        auto bytes = testing_support::folderBytes(c.t.folder->path());
        std::erase_if(bytes, [](const auto& file) {
            return file.first.rfind("DALMO.", 0) != 0 || file.first.starts_with("DALMO.KPX");
        });
        return bytes;
    };
    core::manageDataFiles(*c, 0);
    c->files.closeAll();
    const auto storeBefore = storeOf();
    struct Fault {
        const char* name;
        bool once;
    };
    for (const Fault fault : {Fault{"a failing write", true}, Fault{"a full disk", false}}) {
        for (int change = 1;; ++change) {
            SCOPED_TRACE(std::string(fault.name) + " at change " + std::to_string(change));
            ASSERT_LT(change, 200);
            testing_support::restoreFolder(c.t.folder->path(), before);
            c->sale = sale;
            c->writeModeDepth = 0;
            c.t.boxes.clear();
            core::manageDataFiles(*c, 0);
            bool stored = false;
            {
                std::optional<testing_support::FailingChange> failing;
                std::optional<testing_support::DiskFullFrom> full;
                if (fault.once) {
                    failing.emplace(change);
                } else {
                    full.emplace(change);
                }
                try {
                    stored = commitSaleVoucher(*c);
                } catch (const platform::FileError&) {
                    // The disk failed the receipt's own record, after the voucher was stored.
                    stored = true;
                }
            }
            if (stored) break;
            EXPECT_FALSE(c.t.boxes.shown().empty());
            c.t.boxes.clear();
            core::manageDataFiles(*c, 0);
            core::checkDatabaseAtStart(*c);
            c->files.closeAll();
            EXPECT_EQ(storeOf(), storeBefore);
            EXPECT_TRUE(c.t.boxes.shown().empty());
        }
    }
}

// A data folder that refuses the change (its writer lock DALMO.RWL cannot be opened for writing,
// as on a share turned read-only): the cashier is told which file and why and may try again;
// Cancel gives the commit up without ending the program, the sale stays on the screen as it was,
// and once the folder is mended the same sale is paid and stored.
TEST(VoucherCommitReliability, CancelOnAFolderThatRefusesTheChangeKeepsTheSaleOnTheScreen) {
    testing_support::PaymentTill p("12.30", "12.30");
    p.w().myylista.addItem(" 1 KAHVI 12.30");
    const std::string journal = p.journalBytes();
    const std::vector<std::string> receipt = [&] {
        std::vector<std::string> lines;
        for (int n = 0; n < p.w().myylista.listCount(); ++n)
            lines.push_back(p.w().myylista.list(n));
        return lines;
    }();
    // The settings are loaded, as after the login: entering the paid field reads nothing anew.
    core::refreshSystemRecords(*p);
    p->files.closeAll();
    std::filesystem::remove(p.t.folder->file("DALMO.RWL"));
    std::filesystem::create_directory(p.t.folder->file("DALMO.RWL"));
    core::manageDataFiles(*p, 0);
    p.t.boxes.queueAnswer(ui::kAnswerCancel);

    p.enter("20");

    ASSERT_EQ(p.t.boxes.shown().size(), 1u);
    const ui::ShownBox& box = p.t.boxes.shown()[0];
    EXPECT_EQ(box.title, " VIRHETILANNE");
    EXPECT_EQ(box.style & 0xF, ui::kRetryCancel);
    EXPECT_NE(box.prompt.find(p.t.folder->file("DALMO.RWL")), std::string::npos) << box.prompt;
    EXPECT_EQ(p->writeModeDepth, 0);
    EXPECT_EQ(p.journalBytes(), journal);
    EXPECT_EQ(p->sale.saleLineCount, 1);
    std::vector<std::string> shown;
    for (int n = 0; n < p.w().myylista.listCount(); ++n) shown.push_back(p.w().myylista.list(n));
    EXPECT_EQ(shown, receipt);
    EXPECT_TRUE(p.paidFieldFocused());
    EXPECT_TRUE(p.w().Annettu[0].enabled());

    std::filesystem::remove(p.t.folder->file("DALMO.RWL"));
    p.t.boxes.clear();
    p.enter("20");
    EXPECT_GT(p.journalCount(), static_cast<int32_t>(journal.size() / LogRecord::kSize));
    EXPECT_EQ(p->sale.saleLineCount, 0);
}

// The record store and the collective invoice lines, by name and bytes.
testing_support::FolderBytes storedSale(const CommitTill& c) {
    auto bytes = testing_support::folderBytes(c.t.folder->path());
    std::erase_if(bytes, [](const auto& file) {
        // An empty rollback journal stays for the next bracket, which a start may have opened.
        if (file.first == "DALMO.UND" && file.second.empty()) return true;
        return (file.first.rfind("DALMO.", 0) != 0 || file.first.starts_with("DALMO.KPX")) &&
               !file.first.ends_with(".0KL");
    });
    return bytes;
}

// A flush that fails anywhere in the commit is never passed over. A sale told as not stored names
// the file, prints nothing, opens no drawer and is nowhere in the data; one stored (the flush
// failed past the commit point, or in the receipt's own record after it) has its voucher whole,
// also after the next start.
TEST(VoucherCommitReliability, AFailingFlushIsToldAndNothingIsPrintedAsStored) {
    struct Case {
        const char* name;
        int16_t code;
        const char* customer;
    };
    for (const Case& sale : {Case{"cash sale", 1, "*"}, Case{"sale on account", 3, "41"}}) {
        SCOPED_TRACE(sale.name);
        CommitTill c;
        c.data.addProduct(sampleProduct("1001", "KAHVI"));
        c.data.addProduct(sampleProduct("2002", "TEE"));
        c.add(goodsLine("1001", "KAHVI", "1", "10.00"));
        c.add(goodsLine("2002", "TEE", "2", "3.00"));
        c.pay(sale.code, sale.customer, "16.00", "16.00", "16.00");
        const SaleState state = c->sale;
        c->files.closeAll();
        const auto start = testing_support::folderBytes(c.t.folder->path());
        const auto before = storedSale(c);
        core::manageDataFiles(*c, 0);
        ASSERT_TRUE(commitSaleVoucher(*c));
        c->files.closeAll();
        const auto after = storedSale(c);
        for (int flush = 1;; ++flush) {
            SCOPED_TRACE("flush " + std::to_string(flush) + " fails");
            testing_support::restoreFolder(c.t.folder->path(), start);
            c->sale = state;
            c.t.boxes.clear();
            c.queues.jobs.clear();
            core::manageDataFiles(*c, 0);
            bool stored = false;
            bool failed = false;
            {
                testing_support::FailingFlush failing(flush);
                try {
                    stored = commitSaleVoucher(*c);
                } catch (const platform::FileError& error) {
                    // The receipt's own record, after the voucher was stored.
                    stored = true;
                    EXPECT_NE(std::string(error.what()).find(c.t.folder->path()),
                              std::string::npos);
                }
                failed = failing.failed();
            }
            if (!stored) {
                EXPECT_TRUE(failed);
                ASSERT_EQ(c.t.boxes.shown().size(), 1u);
                EXPECT_NE(c.t.boxes.shown()[0].prompt.find(c.t.folder->path()), std::string::npos)
                    << c.t.boxes.shown()[0].prompt;
                EXPECT_TRUE(c.queues.jobs.empty());
            }
            c.t.boxes.clear();
            core::manageDataFiles(*c, 0);
            core::checkDatabaseAtStart(*c);
            c->files.closeAll();
            const auto found = storedSale(c);
            if (stored) {
                EXPECT_EQ(found.at("DALMO.004"), after.at("DALMO.004"));
                for (const auto& [name, bytes] : after) {
                    if (name.ends_with(".0KL")) {
                        EXPECT_EQ(found.at(name), bytes);
                    }
                }
            } else {
                EXPECT_EQ(found, before);
            }
            EXPECT_TRUE(c.t.boxes.shown().empty());
            if (!failed) break;
        }
    }
}

}  // namespace
}  // namespace sale
