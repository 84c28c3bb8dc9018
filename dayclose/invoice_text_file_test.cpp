#include "invoicing/invoice_text_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/text_lines.h"
#include "core/till.h"
#include "dayclose/account_table.h"
#include "dayclose/dayclose_state.h"
#include "invoicing/account_balance.h"
#include "invoicing/invoice_text_lines.h"
#include "platform/file.h"
#include "sale/sale_line_record.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/file_calls.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/sale_lines.h"
#include "tests/support/test_times.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"

namespace invoicing {
namespace {

using testing_support::goodsLine;
using testing_support::padded;
using testing_support::readBytes;
using testing_support::textLine;
using testing_support::writeBytes;

constexpr int32_t kCustomerKey = 42;

// A data set with a product in a class and a group, another without either, and the sale just
// committed in the sale's lines.
class InvoiceTextFileTill {
  public:
    InvoiceTextFileTill() {
        t.hooks.clearAccountTotals = dayclose::clearAccountTotals;
        t->shopHeader1 = "Kauppa Oy";
        products::ProductRecord coffee = testing_support::sampleProduct("1001", "KAHVI");
        coffee.classKeyRecord = data.addKey("SKAHVIT");
        coffee.groupKeyRecord = data.addKey("RELINTARVIKKEET");
        coffee.vatPercent = 14;
        data.addProduct(coffee);
        data.addProduct(testing_support::sampleProduct("2002", "TEE"));
        // As the commit's bracket stamped it.
        t->transactionTime = testing_support::kNow;
    }

    void sell(const std::vector<sale::SaleLineRecord>& lines) { sold = lines; }
    void write(int16_t code, int32_t voucher = 5, const std::string& notes = "",
               const std::string& reference = "") {
        writeInvoiceTextFile(*t, {code, kCustomerKey, voucher, notes, " Tarjousnumero = 00003",
                                  " Voimassa toistaiseksi ", reference, sold});
    }
    std::vector<std::string> linesOf(const std::string& path) {
        const std::string bytes = readBytes(path);
        for (const std::string& line : core::splitTextLines(bytes)) {
            EXPECT_EQ(line.size(), kInvoiceLineWidth) << path << ": " << line;
        }
        return core::splitTextLines(bytes);
    }
    std::vector<std::string> invoiceText() { return linesOf(invoiceTextPath(*t)); }
    std::string collectivePath() { return pendingInvoiceLinesPath(*t, kCustomerKey); }

    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
    // The sale just committed, as the sale passes its lines.
    std::vector<sale::SaleLineRecord> sold;
};

const std::string kBlankInvoiceLine(kInvoiceLineWidth, ' ');

std::string classHeading(const std::string& name) {
    return indentedTextLine(name);
}

TEST(InvoiceTextFile, LaskuTmpIsMadeAnewAndACollectiveFileGrowsByWholeBlocks) {
    InvoiceTextFileTill f;
    f.t->dayclose.accountTotals.resize(2);
    f.sell({goodsLine("1001", "KAHVI", "1", "10.00"), textLine("TOIMITUS PERJANTAINA")});
    f.write(6);
    const std::vector<std::string> text = f.invoiceText();
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text[0], padded("00004209.12.2025", 98));
    EXPECT_EQ(text[1].substr(0, 19), "1001          KAHVI");
    EXPECT_EQ(text[2], indentedTextLine("TOIMITUS PERJANTAINA"));
    EXPECT_TRUE(f.t->dayclose.accountTotals.empty()) << "emptied for the invoice build";
    EXPECT_EQ(readBytes(invoiceTextPath(*f.t)).substr(98, 2), "\r\n");

    // A collective sale leaves lasku.tmp and the account table alone.
    const std::string invoice = readBytes(invoiceTextPath(*f.t));
    f.t->dayclose.accountTotals.resize(1);
    f.write(3, 5, "", "TILAUS 5");
    f.write(3, 6);
    EXPECT_EQ(readBytes(invoiceTextPath(*f.t)), invoice);
    EXPECT_EQ(f.t->dayclose.accountTotals.size(), 1u);
    const std::vector<std::string> collective = f.linesOf(f.collectivePath());
    EXPECT_EQ(collective,
              (std::vector<std::string>{padded("00004209.12.2025", 98),
                                        padded("TOS 01-000005 09.12.2025 12:00:00 / TILAUS 5", 98),
                                        text[1], text[2], kBlankInvoiceLine,
                                        padded("TOS 01-000006 09.12.2025 12:00:00", 98), text[1],
                                        text[2], kBlankInvoiceLine}));
}

TEST(InvoiceTextFile, ClassHeadingsWhenSwitchedOnExactly) {
    struct Case {
        const char* what;
        const char* setting;
        int16_t code;
        std::vector<sale::SaleLineRecord> lines;
        std::vector<std::string> written;  // after the header, and the voucher line of code 3
    };
    const auto coffee = goodsLine("1001", "KAHVI", "1", "10.00");
    const auto tea = goodsLine("2002", "TEE", "1", "4.00");
    // Gone from the register since it was sold: described by its sale line alone.
    const auto gone = goodsLine("9999", "POISTUNUT", "1", "1.00");
    const auto note = textLine("HUOM");
    const std::vector<Case> cases = {
        {"line 1 of lasku.tmp has no blank line before it",
         "On",
         6,
         {coffee, tea},
         {classHeading("KAHVIT"), "1001", kBlankInvoiceLine, classHeading("*"), "2002"}},
        {"a coded line after a leading text line has",
         "On",
         6,
         {note, coffee},
         {indentedTextLine("HUOM"), kBlankInvoiceLine, classHeading("KAHVIT"), "1001"}},
        {"in a collective file every heading has",
         "On",
         3,
         {coffee},
         {kBlankInvoiceLine, classHeading("KAHVIT"), "1001", kBlankInvoiceLine}},
        {"a product gone from the register", "On", 6, {gone}, {classHeading("*"), "9999"}},
        {"offers get none", "On", 87, {coffee}, {"1001"}},
        {"only \"On\" switches them on", "on", 6, {coffee}, {"1001"}},
    };
    for (const Case& c : cases) {
        InvoiceTextFileTill f;
        f.t->registry.set("Kuitit", "Tuoteluokkarivi", c.setting);
        f.sell(c.lines);
        f.write(c.code);
        std::vector<std::string> lines =
            f.linesOf(c.code == 3 ? f.collectivePath() : invoiceTextPath(*f.t));
        lines.erase(lines.begin(), lines.begin() + (c.code == 3 ? 2 : 1));
        // Item lines are compared by their code.
        for (std::string& line : lines) {
            if (line[0] != ' ') line = line.substr(0, line.find(' '));
        }
        EXPECT_EQ(lines, c.written) << c.what;
    }
}

TEST(InvoiceTextFile, MailFilesNameTheVoucherAndDescribeEachCodedLine) {
    InvoiceTextFileTill f;
    const std::string notes = "LASKUTUS\r\nMailTo: ostot@asiakas.fi\r\nME=14 PV";
    f.sell({goodsLine("1001", "KAHVI JAUHETTU", "2", "12.40"), textLine("HUOM"),
            goodsLine("9999", "POISTUNUT TUOTE", "1", "5.00", 10)});
    f.write(6, 17, notes);
    const std::string mail = readBytes(f.t.folder->file("upload/01000017.0EM"));
    const std::vector<std::string> lines = core::splitTextLines(mail);
    ASSERT_EQ(lines.size(), 3u) << mail;
    EXPECT_EQ(lines[0], padded("EUR Kauppa Oy", 40) + "ostot@asiakas.fi\t09.12.2025 12:00:00");
    EXPECT_EQ(lines[1], mailItemLine({"1001", "KAHVI", "KPL", "KAHVIT", "ELINTARVIKKEET", 14},
                                     goodsLine("1001", "", "2", "12.40")));
    // Never the product the item buffer held before: the sale line's code and text, no unit.
    EXPECT_EQ(lines[2], padded("9999", 13) + " " + padded("POISTUNUT TUOTE", 25) + "    " +
                            "       1" + "    4.55" + std::string(9, ' ') + padded("*", 25) + " " +
                            padded("*", 25) + " 10");

    // The next sale's mail file stands beside it; a sale of text only gives the entry line.
    f.sell({textLine("KIITOS")});
    f.write(3, 18, notes);
    EXPECT_EQ(readBytes(f.t.folder->file("upload/01000017.0EM")), mail);
    EXPECT_EQ(core::splitTextLines(readBytes(f.t.folder->file("upload/01000018.0EM"))).size(), 1u);

    // Offers, orders and recipes make none.
    for (const int16_t code : {87, 95, 99}) {
        f.write(code, 30 + code, notes);
        EXPECT_FALSE(platform::fileExists(
            f.t.folder->file("upload/01" + std::to_string(30 + code) + ".0EM")))
            << code;
    }
}

TEST(InvoiceTextFile, AFailedWriteNamesTheFileAndLeavesWhatWasThere) {
    InvoiceTextFileTill f;
    f.sell({goodsLine("1001", "KAHVI", "1", "10.00")});
    f.write(3, 5);
    const std::string before = readBytes(f.collectivePath());
    {
        // The disk fills half way through the block.
        testing_support::DiskFullFrom full(1);
        EXPECT_THROW(f.write(3, 6), platform::FileError);
    }
    EXPECT_EQ(readBytes(f.collectivePath()), before) << "cut back to the stored sales";

    // A work folder that cannot take lasku.tmp: the error names it, and nothing is deleted.
    writeBytes(invoiceTextPath(*f.t), "EDELLINEN");
    f.t->workFolder = f.t.folder->path() + "puuttuva/";
    try {
        f.write(6);
        ADD_FAILURE() << "written";
    } catch (const platform::FileError& error) {
        EXPECT_NE(std::string(error.what()).find("lasku.tmp"), std::string::npos) << error.what();
    }
    EXPECT_EQ(readBytes(f.t.folder->file("lasku.tmp")), "EDELLINEN");
}

// A collective sale written outside a bracket, as a failing-disk row: the data folder's disk
// failing for good from `call` on, room made once the failure reaches the writer; a sale told as
// not written is written again. The block stands once, after the earlier sale's, never after a
// part of itself, whatever call failed and whether the cut back failed as well.
testing_support::FailingDiskRow collectiveSaleWithFault(std::optional<int> call, int error) {
    InvoiceTextFileTill f;
    f.sell({goodsLine("1001", "KAHVI", "1", "10.00"), textLine("TOIMITUS PERJANTAINA")});
    f.write(3, 5);
    f.t->files.closeAll();
    testing_support::FailingDiskRow row;
    row.armAt(f.t, call, error, f.t->dataFolder);
    bool written = true;
    try {
        f.write(3, 6);
    } catch (const BlockAppendedUnfinished& unfinished) {
        row.told.push_back({unfinished.what(), "", 0, false});
    } catch (const platform::FileError& error) {
        row.told.push_back({error.what(), "", 0, false});
        written = false;
    }
    row.end();
    if (!written) f.write(3, 6);
    testing_support::seenByAnotherTill(f.t, [](core::Till&) { return true; });
    row.shown = f.linesOf(f.collectivePath());
    row.keep(f.t);
    return row;
}

class CollectiveBlockFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(CollectiveBlockFailingDisk, TheBlockStandsOnceAfterARepeat) {
    testing_support::runFailingDiskTable(
        [](std::optional<int> call) { return collectiveSaleWithFault(call, GetParam().error); });
}

INSTANTIATE_TEST_SUITE_P(Errors, CollectiveBlockFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace invoicing
