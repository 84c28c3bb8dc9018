/*
 * Writes small files with set dates into a temporary folder and checks the rows, names and order
 * that the listing returns for two patterns.
 */
#include "invoicing/invoice_document_listing.h"

#include <gtest/gtest.h>

#include <sys/time.h>

#include <ctime>

#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace invoicing {
namespace {

void writeDocumentDated(const std::string& path, int day) {
    testing_support::writeBytes(path, std::string(84, 'x'));
    std::tm local{};
    local.tm_year = 2026 - 1900;
    // Months count from 0, so 2 is March.
    local.tm_mon = 2;
    local.tm_mday = day;
    local.tm_hour = 12;
    // Lets mktime find out whether summer time applies; with noon as the hour, the local date
    // stays the day asked for.
    local.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

TEST(InvoiceDocumentListing, RowsInListOrderKeepTheirFullNames) {
    testing_support::TempFolder folder;
    // The dates run against the names: 00042 is older than 00007 yet must come second, so the
    // order follows the row text. The upper-case extension must match "*.lku" too.
    writeDocumentDated(folder.file("00042.LKU"), 7);
    writeDocumentDated(folder.file("A1234567890.lku"), 8);
    writeDocumentDated(folder.file("00007.lku"), 9);
    writeDocumentDated(folder.file("00007.lkx"), 9);
    writeDocumentDated(folder.file("K000042.0KL"), 9);

    const std::vector<ListedInvoiceDocument> listed =
        listedInvoiceDocuments(folder.path(), "*.lku");
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].row, "00007     09.03.26");
    EXPECT_EQ(listed[0].fileName, "00007.lku");
    EXPECT_EQ(listed[1].row, "00042     07.03.26");
    EXPECT_EQ(listed[1].fileName, "00042.LKU");
    // The stem of eleven characters loses its last "0" and the date follows without a blank, while
    // the file name below stays whole.
    EXPECT_EQ(listed[2].row, "A12345678908.03.26");
    EXPECT_EQ(listed[2].fileName, "A1234567890.lku");

    const std::vector<ListedInvoiceDocument> waiting =
        listedInvoiceDocuments(folder.path(), "*.lkx");
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].fileName, "00007.lkx");
}

}  // namespace
}  // namespace invoicing
