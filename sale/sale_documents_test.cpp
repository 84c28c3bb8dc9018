/*
 * Commits sales with document payment codes through commitSaleVoucher and reads back what reached
 * the disk. Each test builds a DocumentTill, which enters two lines, takes the payment and then
 * snapshots the data files, so that later differences come from the commit. A line count of 0
 * afterwards means the sale was stored; 2 means it stayed open after a refusal or a file error.
 */
#include "sale/sale_documents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/stored_document_dialog.h"
#include "sale/voucher_commit.h"
#include "tests/support/added_violations.h"
#include "tests/support/commit_till.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::CommitTill;
using testing_support::goodsLine;
using testing_support::numberedPrompt;
using testing_support::readBytes;
using testing_support::sampleProduct;
using testing_support::textLine;
using testing_support::writeBytes;

// Six decimal digits with leading zeros, so that 26 gives 000026, to match the first six
// characters of the invoice text's header.
std::string documentKeyDigits(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%06d", value);
    return text;
}

// A sale of two lines, one of them free text, paid with a document code, and the invoice text
// file of an earlier sale.
struct DocumentTill : CommitTill {
    explicit DocumentTill(int16_t code, const std::string& customer = "17") {
        data.addProduct(sampleProduct("1001", "KAHVI"));
        add(goodsLine("1001", "KAHVI JAUHETTU", "2.5", "10.00"));
        add(textLine("TOIMITUS PERJANTAINA"));
        pay(code, customer, "25.00", "25.00", "0");
        writeBytes(t->workFolder + "lasku.tmp", kEarlierText);
        // Taken last, so that the product and the lines entered above do not count as changes made
        // by the commit.
        before = dataFiles();
    }
    std::string file(const std::string& name) const { return t.folder->file(name); }
    // Nothing journalled (but the creation of a new customer's key), nothing printed, the drawer
    // shut.
    void expectNothingCommitted() {
        // The size of the journal in the snapshot divided by the record size gives the number of
        // records it held then; the records after those are the ones checked.
        const auto journal = testing_support::recordsOf<core::LogRecord>(journalBytes());
        for (std::size_t n = before[3].size() / core::LogRecord::kSize; n < journal.size(); ++n) {
            EXPECT_EQ(journal[n].recordType.str(), "B");
        }
        EXPECT_EQ(series(1), 0);
        EXPECT_TRUE(queues.jobs.empty());
    }

    // The invoice text file as the writer left it.
    std::string invoiceText() { return readBytes(t->workFolder + "lasku.tmp"); }
    // Whether the writer wrote this sale: its header, the goods line and the text line.
    bool invoiceTextWritten() {
        // Three rows of 100 bytes each. The earlier text is shorter and lacks both names, so a
        // file left untouched fails here.
        const std::string text = invoiceText();
        return text.size() == 3 * 100 && text.find("KAHVI JAUHETTU") != std::string::npos &&
               text.find("TOIMITUS PERJANTAINA") != std::string::npos;
    }

    // Default member initialisers run before the constructor's body, so this text is ready when
    // the constructor writes it to lasku.tmp, even though it is declared further down.
    const std::string kEarlierText = "000017 12.12.2025 Tarjousnumero = 00001\r\nrivi\r\n";
    std::vector<std::string> before;
};

TEST(SaleDocuments, OffersAndOrdersAreCopiesOfTheInvoiceTextNamedByKeyAndNumber) {
    struct Case {
        int16_t code;
        int16_t series;
        const char* extension;
    };
    // The two codes differ in both series and extension, and each gets a fresh till, so both
    // documents are number 1.
    for (const Case& test : {Case{87, 12, ".0BX"}, Case{99, 11, ".0BT"}}) {
        SCOPED_TRACE(test.code);
        // A customer without a key record gets one first; its number names the document.
        DocumentTill d(test.code, "NEW");
        ASSERT_TRUE(commitSaleVoucher(*d));
        const int32_t key = d.key("ANEW").recordNumber;
        char name[32];
        // Key record 26, for example, would give 001A0001.0BX: the key in four hexadecimal digits,
        // then the first number of the series.
        std::snprintf(name, sizeof name, "%04X0001%s", static_cast<unsigned>(key), test.extension);
        EXPECT_EQ(readBytes(d.file(name)), d.invoiceText());
        EXPECT_EQ(d->app->form<StoredDocumentDialog>().mark().writtenPath(), d.file(name));
        EXPECT_EQ(d.series(test.series), 1);
        EXPECT_EQ(d->sale.saleLineCount, 0);
        EXPECT_EQ(d->sale.previousSaleLineCount, 2);
        EXPECT_TRUE(d.invoiceTextWritten());
        // The header names the customer's key record.
        EXPECT_EQ(d.invoiceText().substr(0, 6), documentKeyDigits(key));
        d.expectNothingCommitted();
    }
}

TEST(SaleDocuments, AStoredDocumentIsNeverWrittenOverTheSeriesMovesOnToAFreeName) {
    DocumentTill d(88, "17");
    const int32_t key = d.key("A17").recordNumber;
    char taken[32];
    std::snprintf(taken, sizeof taken, "%04X0001.0BX", static_cast<unsigned>(key));
    char next[32];
    std::snprintf(next, sizeof next, "%04X0002.0BX", static_cast<unsigned>(key));
    // Number 1 is taken by hand while the series has not moved, so the commit has to meet the
    // occupied name first.
    writeBytes(d.file(taken), "vanha tarjous");
    ASSERT_TRUE(commitSaleVoucher(*d));
    EXPECT_EQ(readBytes(d.file(taken)), "vanha tarjous");
    EXPECT_EQ(readBytes(d.file(next)), d.invoiceText());
    // Two, because the number that was found taken is used up as well.
    EXPECT_EQ(d.series(12), 2);
}

TEST(SaleDocuments, ARecipeReplacesTheEarlierOneOfItsQuickCodeOfEitherKind) {
    DocumentTill d(96);
    d->sale.payment.documentDetailLine = " Pikakoodi = KAHVI-1 ";
    d->sale.payment.recipeQuickCode = "KAHVI-1";
    // Both kinds exist beforehand. Code 96 stores the .0ID kind, so the .0IX file has to go and
    // the .0ID file has to get new contents.
    writeBytes(d.file("KAHVI-1.0IX"), "vanha IX");
    writeBytes(d.file("KAHVI-1.0ID"), "vanha ID");
    ASSERT_TRUE(commitSaleVoucher(*d));
    EXPECT_FALSE(platform::fileExists(d.file("KAHVI-1.0IX")));
    EXPECT_EQ(readBytes(d.file("KAHVI-1.0ID")), d.invoiceText());
    EXPECT_TRUE(d.invoiceTextWritten());
    EXPECT_EQ(d->app->form<StoredDocumentDialog>().mark().writtenPath(), d.file("KAHVI-1.0ID"));
    d.expectNothingCommitted();
}

TEST(SaleDocuments, AQuickCodeThatCouldNameAnotherFileIsRefusedBeforeAnything) {
    // A path upwards, a blank, an empty code, a dot and a slash. X.0IX exists below, so the code
    // with a dot would have a file to hit.
    for (const char* code : {"../DALMO", "A B", "", "X.0IX", "A/B"}) {
        SCOPED_TRACE(code);
        DocumentTill d(95);
        d->sale.payment.documentDetailLine = std::string(" Pikakoodi = ") + code;
        d->sale.payment.recipeQuickCode = code;
        writeBytes(d.file("X.0IX"), "vanha");
        EXPECT_FALSE(commitSaleVoucher(*d));
        ASSERT_EQ(d.t.boxes.shown().size(), 1u);
        EXPECT_EQ(d.t.boxes.shown()[0].prompt, numberedPrompt(105));
        EXPECT_EQ(readBytes(d.file("X.0IX")), "vanha");
        EXPECT_EQ(d.dataFiles(), d.before);
        EXPECT_EQ(d->sale.saleLineCount, 2);
        EXPECT_EQ(d.invoiceText(), d.kEarlierText);
    }
    // The accepting side of the rule: the letter ä, a digit and the signs _ and - all pass.
    EXPECT_TRUE(isSafeQuickCode("Kääre_2-B"_w));
}

TEST(SaleDocuments, AutomaticRowsAppendToTheCustomersRowFile) {
    DocumentTill d(94, "17");
    writeBytes(d.file("0017.bix"), "EARLIER\r\n");
    ASSERT_TRUE(commitSaleVoucher(*d));
    // A goods row has the code padded to 13 characters, the name, a tab and the quantity. A
    // free-text row has 13 blanks where the code would be. Customer code 17 is zero-filled to four
    // digits in the file name.
    EXPECT_EQ(readBytes(d.file("0017.bix")),
              "EARLIER\r\n"
              "1001         KAHVI JAUHETTU\t2.5\r\n" +
                  std::string(13, ' ') + "TOIMITUS PERJANTAINA                \r\n");
    EXPECT_EQ(d->sale.saleLineCount, 0);
    // These rows are written without going through the invoice text file.
    EXPECT_EQ(d.invoiceText(), d.kEarlierText);
    d.expectNothingCommitted();
}

// The customer's row file held by another till for a moment: nothing is broken, so the sale stays
// open and the box says to wait for that till; once it lets go the same sale is stored.
TEST(SaleDocuments, ARowFileAnotherTillHoldsIsToldAsAWaitNotAMend) {
    DocumentTill d(94, "17");
    writeBytes(d.file("0017.bix"), "EARLIER\r\n");
    const testing_support::DataSetBefore before(d->dataFolder);
    const int32_t journalBefore = d.journalCount();
    {
        // The exclusive hold ends with this block, so the second commit below finds the file free.
        const platform::File held = platform::File::openExclusive(d.file("0017.bix"));
        EXPECT_FALSE(commitSaleVoucher(*d));
    }
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    const std::string& prompt = d.t.boxes.shown()[0].prompt;
    EXPECT_TRUE(prompt.starts_with(" Tositetta ei tallennettu: "_w)) << platform::toUtf8(prompt);
    EXPECT_TRUE(
        prompt.ends_with("\nMyynti on yhä auki. Odota, että toinen kassa saa työnsä "
                         "valmiiksi. Yritä sitten uudelleen."_w))
        << platform::toUtf8(prompt);
    EXPECT_EQ(readBytes(d.file("0017.bix")), "EARLIER\r\n");
    EXPECT_EQ(d->sale.saleLineCount, 2);
    EXPECT_TRUE(commitSaleVoucher(*d));
    EXPECT_EQ(d->sale.saleLineCount, 0);
    EXPECT_TRUE(readBytes(d.file("0017.bix")).starts_with("EARLIER\r\n1001 "));
    using testing_support::MayChange;
    // Journal records up to journalBefore must be unchanged; the successful commit may add records
    // after them.
    EXPECT_EQ(before.wrongAfter({MayChange::from("DALMO.004", journalBefore + 1),
                                 MayChange::whole("DALMO.01H"), MayChange::whole("DALMO.RWL"),
                                 MayChange::whole("DALMO.UND")}),
              "");
}

TEST(SaleDocuments, AutomaticRowsNeedACustomerCodeThatIsAWholeNumber) {
    // 12A shows that the whole code must be a number; leading digits are not enough.
    for (const char* customer : {"ABC", "", "*", "12A"}) {
        SCOPED_TRACE(customer);
        DocumentTill d(94, customer);
        EXPECT_FALSE(commitSaleVoucher(*d));
        ASSERT_EQ(d.t.boxes.shown().size(), 1u);
        EXPECT_EQ(d.t.boxes.shown()[0].prompt, numberedPrompt(68));
        EXPECT_TRUE(platform::listFolder(d.t.folder->path(), "*.bix").empty());
        EXPECT_EQ(d->sale.saleLineCount, 2);
    }
}

TEST(SaleDocuments, AnInvoiceTextThatCannotBeWrittenLeavesTheSaleOpenAndSaysSo) {
    DocumentTill d(97);
    d->workFolder = d.t.folder->path() + "poistettu/";
    EXPECT_FALSE(commitSaleVoucher(*d));
    ASSERT_EQ(d.t.boxes.shown().size(), 1u);
    EXPECT_EQ(d.t.boxes.shown()[0].prompt.rfind(" Tositetta ei tallennettu: "_w, 0), 0u);
    EXPECT_NE(d.t.boxes.shown()[0].prompt.find("lasku.tmp"), std::string::npos);
    EXPECT_EQ(d->sale.saleLineCount, 2);
    // The order is a copy of the invoice text, so when that text fails there must be no order file
    // either.
    EXPECT_TRUE(platform::listFolder(d.t.folder->path(), "*.0BT").empty());
}

}  // namespace
}  // namespace sale
