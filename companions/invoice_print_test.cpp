/*
 * Checks the argument parser directly, then runs the built program through the shell and judges it
 * by its exit status and the spool file. Each of those runs starts from a job written as DAL03.DAT
 * into a temporary work folder, and the spool variable keeps the pages away from a printer.
 */
#include "companions/invoice_print.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "invoicing/invoice_document_record.h"
#include "platform/file.h"
#include "platform/invoice_pages.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"

namespace companions {
namespace {

using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

// Kept apart from the other literals because a hex escape takes in every hex digit after it:
// "\xFFd" would not be character 255 and a "d".
const std::string kFF = "\xFF";

// A document of 30 header records "H1".."H30" and `lines` print lines "L1"...
std::vector<std::string> invoiceDocument(int lines) {
    std::vector<std::string> records;
    for (int n = 1; n <= 30; ++n)
        records.push_back(invoicing::documentRecord("H" + std::to_string(n)));
    for (int n = 1; n <= lines; ++n)
        records.push_back(invoicing::documentRecord("L" + std::to_string(n)));
    return records;
}

std::string documentBytes(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& record : records) bytes += record;
    return bytes;
}

int runInvoicePrinter(const std::string& program, const std::string& argument,
                      const std::string& spool) {
    // The program turns its argument back into Windows-1252, so character 255 has to travel as
    // UTF-8. The quotes keep a blank flag, as in " S", inside the one argument; no part may itself
    // hold a single quote.
    const std::string command = "NOXWIN_PRINT_SPOOL='" + spool + "' '" + program + "' '" +
                                platform::toUtf8(argument) + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    // A program ended by a signal gives -1, which no exit status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InvoicePrintArgument, BothFormsAreReadAndOthersRefused) {
    const auto dal03 = parseInvoicePrintArgument("002/tyo/" + kFF + "/data/" + kFF + "XS", false);
    ASSERT_TRUE(dal03);
    EXPECT_EQ(dal03->copies, 2);
    EXPECT_EQ(dal03->workFolder, "/tyo/");
    EXPECT_EQ(dal03->dataFolder, "/data/");
    EXPECT_TRUE(dal03->bankTransfer);
    EXPECT_EQ(dal03->printMode, "S");

    const auto blank = parseInvoicePrintArgument("001/tyo" + kFF + "/data" + kFF + " R", false);
    ASSERT_TRUE(blank);
    EXPECT_FALSE(blank->bankTransfer);
    EXPECT_EQ(blank->printMode, "R");
    EXPECT_EQ(blank->workFolder, "/tyo/");

    const auto dal13 = parseInvoicePrintArgument("000/tyo/" + kFF + "/data/VAT=SE 123", true);
    ASSERT_TRUE(dal13);
    EXPECT_EQ(dal13->copies, 0);
    EXPECT_EQ(dal13->dataFolder, "/data/");
    EXPECT_EQ(dal13->printMode, "VAT=SE 123");
    EXPECT_FALSE(dal13->bankTransfer);

    // In turn: two digits only, letters for the copies, no separator after the work folder, and an
    // empty work folder.
    const std::vector<std::string> wrongs = {"02/tyo/", "abc/tyo/" + kFF + "/d/" + kFF + "S",
                                             "002/tyo/", "002" + kFF + "/data/" + kFF + "S"};
    for (const std::string& wrong : wrongs) {
        EXPECT_FALSE(parseInvoicePrintArgument(wrong, false)) << wrong;
    }
    EXPECT_FALSE(parseInvoicePrintArgument("001/tyo/" + kFF + "/data/S", true));
}

class InvoicePrinterRun : public testing::Test {
  protected:
    std::string argument(const std::string& copies, const std::string& tail = kFF + " S") {
        return copies + work.path() + kFF + data.path() + tail;
    }
    TempFolder work;
    TempFolder data;
    // Members are initialised in the order they are declared, so the spool must stay below the
    // work folder it is placed in.
    std::string spool = work.file("tuloste.spl");
    std::vector<std::string> document = invoiceDocument(3);
};

TEST_F(InvoicePrinterRun, PrintsTheJobTheGivenTimesIntoTheSpool) {
    writeBytes(work.file("DAL03.DAT"), documentBytes(document));
    EXPECT_EQ(runInvoicePrinter(NOXWIN_INVOICE_PRINTER, argument("002"), spool), 0);
    std::string once;
    // The 74 lines a page must agree with what the program uses without a printer, or the expected
    // pages could differ from the printed ones.
    for (const std::string& line : platform::invoicePages(document, 1, 74, false))
        once += line + "\r\n";
    // The form feed stands between the copies and not after the last. The program appends to the
    // spool, so the exact match also needs a spool that did not exist before.
    EXPECT_EQ(readBytes(spool), once + "\f" + once);
    EXPECT_TRUE(platform::fileExists(work.file("DAL03.TEE")));

    // "000" prints nothing, and so does a folder without a job, which is no success.
    platform::deleteFile(spool);
    EXPECT_EQ(runInvoicePrinter(NOXWIN_INVOICE_PRINTER, argument("000"), spool), 0);
    EXPECT_FALSE(platform::fileExists(spool));
    platform::deleteFile(work.file("DAL03.DAT"));
    EXPECT_NE(runInvoicePrinter(NOXWIN_INVOICE_PRINTER, argument("001"), spool), 0);
    EXPECT_FALSE(platform::fileExists(spool));
}

TEST_F(InvoicePrinterRun, UnderItsSecondNameTheModeEndsTheArgument) {
    writeBytes(work.file("DAL03.DAT"), documentBytes(document));
    const std::string dal13 =
        (std::filesystem::path(NOXWIN_INVOICE_PRINTER).parent_path() / "DAL13.EXE").string();
    // No separator stands before "VAT=" in this form; the data folder ends where the mode begins.
    EXPECT_EQ(runInvoicePrinter(dal13, argument("001", "VAT=SE123"), spool), 0);
    // L3 is the last print line of the document, so finding it shows that the print reached the
    // end.
    EXPECT_NE(readBytes(spool).find("L3"), std::string::npos);
    // The other form's argument is not one for this name.
    EXPECT_EQ(runInvoicePrinter(dal13, argument("001"), spool), 2);
}

TEST_F(InvoicePrinterRun, WaitsWhileAnotherPrintHoldsTheLock) {
    writeBytes(work.file("DAL03.DAT"), documentBytes(document));
    // Taken before the thread starts, so that the program cannot get the lock first.
    std::optional<platform::File> held = platform::File::openExclusive(work.file("DAL03.TEE"));
    int status = -1;
    std::thread printer(
        [&] { status = runInvoicePrinter(NOXWIN_INVOICE_PRINTER, argument("001"), spool); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(platform::fileExists(spool));
    // The lock has to go before the join, which would otherwise wait for a program that is itself
    // waiting for the lock. The status is read only after the join, when the thread has finished
    // writing it.
    held.reset();
    printer.join();
    EXPECT_EQ(status, 0);
    EXPECT_NE(readBytes(spool).find("L3"), std::string::npos);
}

}  // namespace
}  // namespace companions
