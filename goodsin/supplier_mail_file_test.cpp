#include "goodsin/supplier_mail_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/product_data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_times.h"
#include "tests/support/till_fixture.h"

namespace goodsin {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::readBytes;
using testing_support::sampleProduct;
using testing_support::TestTill;
using testing_support::writeBytes;

std::string padded(const std::string& text, std::size_t width) {
    return text + std::string(width - text.size(), ' ');
}

class SupplierMail : public testing::Test {
  protected:
    void SetUp() override {
        t->shopHeader1 = "Kauppa Oy";
        t->transactionTime = testing_support::kNow;
        supplier = data.addKey("HTUKKU OY");
        product.classKeyRecord = data.addKey("SKAHVIT");
        product.groupKeyRecord = data.addKey("RJUOMAT");
        product.supplierKeyRecord = supplier;
    }
    // As the posting writes it: inside its bracket, at the posting's time.
    void post(int64_t quantityRaw, const std::string& notes = "Soita\r\nMAILTO: ostot@tukku.fi") {
        const double at = t->transactionTime;
        core::WriteModeScope bracket(*t);
        t->transactionTime = at;
        writeSupplierMailLine(*t, product, Currency::fromRaw(quantityRaw),
                              Currency::fromRaw(45'000), supplier, notes, false);
        bracket.commit();
    }
    std::string mailPath() { return supplierMailPath(*t, supplier); }
    std::string backupPath() { return supplierMailBackupPath(*t, supplier); }

    TestTill t;
    testing_support::ProductDataSet data{t};
    products::ProductRecord product = sampleProduct("1001", "KAHVI");
    int32_t supplier = 0;
};

TEST_F(SupplierMail, TheFileIsNamedByTheSuppliersKeyRecord) {
    EXPECT_EQ(supplierMailPath(*t, 42), t.folder->file("upload/TA000042.0EM"));
    EXPECT_EQ(supplierMailBackupPath(*t, 42), t.folder->file("upload/backup/TA000042.0EM"));
}

// The first line of a supplier starts the file with its head; later ones, also of later vouchers,
// are appended; the backup is the file as it stood after its last line.
TEST_F(SupplierMail, TheHeadThenOneLineForEachPostedProduct) {
    post(30'000);
    const std::string head =
        padded("EUR Kauppa Oy", 40) + "ostot@tukku.fi\t15.03.2023 12:00:00\r\n";
    const std::string first = "1001          " + padded("KAHVI", 25) +
                              " KPL      -3    4.50   10.00 " + padded("KAHVIT", 25) + " " +
                              padded("JUOMAT", 25) + " 24  " + padded("TUKKU OY", 25) + "\r\n";
    ASSERT_EQ(first.size(), kGoodsReceiptMailLineWidth + 2);
    EXPECT_EQ(readBytes(mailPath()), head + first);
    EXPECT_EQ(readBytes(backupPath()), head + first);

    // A later voucher, a product of no class, group or supplier, a returned half.
    t->transactionTime += 1;
    product = sampleProduct("2002", "TEE");
    product.vatPercent = 9;
    post(-5'000);
    const std::string star = padded("*", 25);
    const std::string second = "2002          " + padded("TEE", 25) +
                               " KPL     0.5    4.50   10.00 " + star + " " + star + "  9  " +
                               star + "\r\n";
    EXPECT_EQ(readBytes(mailPath()), head + first + second);
    EXPECT_EQ(readBytes(backupPath()), head + first + second);

    // The transfer program took the file: the next line starts a new one.
    platform::deleteFile(mailPath());
    post(10'000);
    EXPECT_TRUE(readBytes(mailPath())
                    .starts_with(padded("EUR Kauppa Oy", 40) + "ostot@tukku.fi\t16.03.2023"));
    EXPECT_EQ(readBytes(backupPath()), readBytes(mailPath()));
}

TEST_F(SupplierMail, NoAddressOrAnOrderLineWritesNoFile) {
    post(10'000, "");
    post(10'000, "MAILTO: ei osoitetta");
    post(10'000, "ostot@tukku.fi");
    writeSupplierMailLine(*t, product, Currency::fromUnits(1), Currency(), supplier,
                          "MAILTO:ostot@tukku.fi", true);
    EXPECT_FALSE(platform::folderExists(t.folder->file("upload")));
}

// Inside the posting's bracket the line waits for the bracket: written once it is stored, never
// for a posting given up.
TEST_F(SupplierMail, ALineIsWrittenOnlyOnceThePostingIsStored) {
    post(10'000);
    const std::string mail = readBytes(mailPath());
    core::enterWriteMode(*t);
    post(20'000);
    EXPECT_EQ(readBytes(mailPath()), mail);
    core::abandonWriteMode(*t);
    EXPECT_EQ(readBytes(mailPath()), mail);
    EXPECT_EQ(readBytes(backupPath()), mail);
    core::enterWriteMode(*t);
    core::enterWriteMode(*t);
    post(20'000);
    core::leaveWriteMode(*t);
    EXPECT_EQ(readBytes(mailPath()), mail);
    core::leaveWriteMode(*t);
    EXPECT_NE(readBytes(mailPath()), mail);
    EXPECT_EQ(readBytes(backupPath()), readBytes(mailPath()));

    const int32_t other = data.addKey("HMUU");
    core::enterWriteMode(*t);
    writeSupplierMailLine(*t, product, Currency::fromUnits(1), Currency(), other, "MAILTO:a@b.fi",
                          false);
    core::abandonWriteMode(*t);
    EXPECT_FALSE(platform::fileExists(supplierMailPath(*t, other)));
    EXPECT_FALSE(platform::fileExists(supplierMailBackupPath(*t, other)));
}

// An empty mail file (as a till dying while the file was first made once left) is as none: the
// line after it starts with the head. Two lines of one posting bracket make one head.
TEST_F(SupplierMail, AnEmptyFileGetsTheHeadAndOneBracketWritesItOnce) {
    writeBytes(t.folder->subfolder("upload") + "TA" +
                   std::string(6 - std::to_string(supplier).size(), '0') +
                   std::to_string(supplier) + ".0EM",
               "");
    core::enterWriteMode(*t);
    post(10'000);
    post(20'000);
    EXPECT_EQ(readBytes(mailPath()), "");
    core::leaveWriteMode(*t);
    const std::string mail = readBytes(mailPath());
    const std::string head = padded("EUR Kauppa Oy", 40) + "ostot@tukku.fi\t";
    EXPECT_TRUE(mail.starts_with(head)) << mail;
    EXPECT_EQ(mail.find(head, 1), std::string::npos) << mail;
    EXPECT_NE(mail.find("\r\n1001 "), mail.rfind("\r\n1001 "));
    EXPECT_EQ(readBytes(backupPath()), mail);
    EXPECT_TRUE(platform::listFolder(t.folder->file("upload/"), "*~").empty());
}

// A full disk beginning at any change of a posting's bracket leaves its line out of both files,
// or, past the commit, keeps the mail file's line in the journal and says so: once there is room
// the next posting puts the kept line in before its own, so that the mail file holds each line
// once and is again what its backup holds, as after uncut postings.
TEST_F(SupplierMail, ALineKeptByAFullDiskGoesInOnceThereIsRoom) {
    post(10'000);
    const std::string start = readBytes(mailPath());
    const auto restore = [&] {
        writeBytes(mailPath(), start);
        writeBytes(backupPath(), start);
    };
    const auto bracketed = [&](int64_t quantityRaw) {
        core::enterWriteMode(*t);
        post(quantityRaw);
        core::leaveWriteMode(*t);
    };
    restore();
    bracketed(20'000);
    const std::string secondOnly = readBytes(mailPath());
    restore();
    bracketed(15'000);
    bracketed(20'000);
    const std::string both = readBytes(mailPath());
    ASSERT_NE(both, secondOnly);
    const std::string waits = "Lisäys on tallessa"_w;
    int kept = 0;
    for (int change = 1;; ++change) {
        SCOPED_TRACE(change);
        restore();
        t.boxes.clear();
        bool stored = true;
        {
            const testing_support::DiskFullFrom full(change);
            try {
                bracketed(15'000);
            } catch (const platform::FileError&) {
                stored = false;
            }
        }
        const auto& shown = t.boxes.shown();
        if (std::any_of(shown.begin(), shown.end(), [&](const auto& box) {
                return box.prompt.find(waits) != std::string::npos;
            })) {
            ++kept;
        }
        const bool quiet = stored && shown.empty();
        t.boxes.clear();
        bracketed(20'000);
        EXPECT_TRUE(t.boxes.shown().empty());
        EXPECT_EQ(readBytes(mailPath()), stored ? both : secondOnly);
        EXPECT_EQ(readBytes(backupPath()), readBytes(mailPath()));
        EXPECT_EQ(platform::fileLength(t->dataFolder + "DALMO.UND"), 0);
        EXPECT_TRUE(platform::listFolder(t.folder->file("upload/"), "*~").empty());
        if (quiet) break;
    }
    EXPECT_GT(kept, 0);
}

TEST_F(SupplierMail, AnUploadFolderThatCannotBeWrittenIsTold) {
    writeBytes(t.folder->file("upload"), "not a folder");
    core::enterWriteMode(*t);
    post(10'000);
    core::leaveWriteMode(*t);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].title, " VIRHETILANNE");
    EXPECT_TRUE(t.boxes.shown()[0].prompt.starts_with(" Toimittajan postitiedostoa " + mailPath() +
                                                      " ei voitu kirjoittaa: "))
        << t.boxes.shown()[0].prompt;
}

}  // namespace
}  // namespace goodsin
