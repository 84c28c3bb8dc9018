/*
 * Checks the printing of one copy of a stored invoice document: the document is put in the work
 * folder as the print job DAL03.DAT, and then the print program for the customer's mode is
 * started. A recording launcher stands in for the real programs, so the tests can look at the job,
 * the argument and the number of starts. The stored document has to stay unchanged, and the result
 * tells the caller whether printing started, failed or had no document to print.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/till.h"
#include "invoicing/invoice_handover.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace invoicing {
namespace {

using namespace platform::literals;
using testing_support::readBytes;
using testing_support::writeBytes;

// A till with one stored document, 00042.lku, written when the fixture is built. The document is
// two records of 84 characters, filled with different letters so that a lost or swapped record
// would show.
class InvoiceCopyTill {
  public:
    InvoiceCopyTill() { writeBytes(data("00042.lku"), document); }
    std::string work(const std::string& name) { return t->workFolder + name; }
    std::string data(const std::string& name) { return t->dataFolder + name; }

    testing_support::TestTill t;
    const std::string document = std::string(84, 'H') + std::string(84, 'L');
};

// The mode decides both the program and the end of the argument: R and S go to DAL03.EXE after a
// 0xFF byte and a blank, a VAT mode goes to DAL13.EXE without them.
TEST(InvoiceCopyPrint, TheStoredDocumentGoesToTheCompanionAsOneCopy) {
    const struct {
        const char* mode;
        const char* program;
        std::string tail;
    } cases[] = {
        {"R", "DAL03.EXE", "\xFF R"},
        {"S", "DAL03.EXE", "\xFF S"},
        {"VAT=SE123456", "DAL13.EXE", "VAT=SE123456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        InvoiceCopyTill h;
        // A job from an earlier print is already there and must be replaced completely.
        writeBytes(h.work("DAL03.DAT"), "edellinen");
        // The job is compared at the moment of the start, since a check after the call could not
        // tell whether the file was in place before the program that reads it.
        h.t.launcher.onStart = [&](const testing_support::StartedCompanion&) {
            EXPECT_EQ(readBytes(h.work("DAL03.DAT")), h.document);
        };
        EXPECT_EQ(printStoredInvoiceCopy(*h.t, h.data("00042.lku"), c.mode),
                  InvoiceCopyPrint::started);
        ASSERT_EQ(h.t.launcher.started.size(), 1u);
        const auto& started = h.t.launcher.started[0];
        EXPECT_EQ(started.program.filename(), c.program);
        EXPECT_EQ(platform::toWindows1252(started.argument),
                  "001" + h.t->workFolder + "\xFF" + h.t->dataFolder + c.tail);
        EXPECT_EQ(started.style, platform::WindowStyle::MinimisedNoFocus);
        EXPECT_EQ(readBytes(h.data("00042.lku")), h.document);
        EXPECT_TRUE(h.t.boxes.shown().empty());
    }
}

// A missing document gives its own result and no box, so it is left to the caller to tell the
// user.
TEST(InvoiceCopyPrint, AMissingDocumentIsReportedToTheCallerAndNothingStarts) {
    InvoiceCopyTill h;
    EXPECT_EQ(printStoredInvoiceCopy(*h.t, h.data("00043.lku"), "S"), InvoiceCopyPrint::missing);
    EXPECT_TRUE(h.t.launcher.started.empty());
    EXPECT_TRUE(h.t.boxes.shown().empty());
}

TEST(InvoiceCopyPrint, ACopyThatCannotBePutNamesTheDocumentAndStartsNothing) {
    InvoiceCopyTill h;
    // A folder stands where the job file should go, and the folder inside it keeps it from being
    // empty, so the job cannot be put there.
    std::filesystem::create_directories(h.work("DAL03.DAT/estetty"));
    EXPECT_EQ(printStoredInvoiceCopy(*h.t, h.data("00042.lku"), "S"), InvoiceCopyPrint::notPrinted);
    EXPECT_TRUE(h.t.launcher.started.empty());
    EXPECT_EQ(readBytes(h.data("00042.lku")), h.document);
    ASSERT_EQ(h.t.boxes.shown().size(), 1u);
    const std::string& prompt = h.t.boxes.shown()[0].prompt;
    // The box names both the document that was not printed and the job file that stood in the way.
    EXPECT_NE(prompt.find(h.data("00042.lku")), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("DAL03.DAT"), std::string::npos) << prompt;
}

// However the copy fails, one box says so, naming the document, and ends with the road the
// caller gives for printing it again; a print program that will not start is told the same way.
TEST(InvoiceCopyPrint, ACopyNotPrintedIsToldOnceEndingWithTheRoadThatPrintsItAgain) {
    // The remedy starts with a line break, so it stands on its own line at the end of the message.
    const std::string remedy = "\r\nTulosta lasku jatkovalinnalla 3."_w;
    const struct {
        const char* name;
        bool jobPathIsFolder;
        bool companionStarts;
        std::size_t starts;
    } cases[] = {
        {"the job cannot be put", true, true, 0},
        {"the print program will not start", false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceCopyTill h;
        if (c.jobPathIsFolder) std::filesystem::create_directories(h.work("DAL03.DAT/estetty"));
        h.t.launcher.companionsStart = c.companionStarts;
        EXPECT_EQ(printStoredInvoiceCopy(*h.t, h.data("00042.lku"), "S", remedy),
                  InvoiceCopyPrint::notPrinted);
        EXPECT_EQ(h.t.launcher.started.size(), c.starts);
        ASSERT_EQ(h.t.boxes.shown().size(), 1u);
        const std::string& prompt = h.t.boxes.shown()[0].prompt;
        EXPECT_NE(prompt.find(h.data("00042.lku")), std::string::npos) << prompt;
        EXPECT_NE(prompt.find("kopiota tulostettu"), std::string::npos) << prompt;
        EXPECT_TRUE(prompt.ends_with(remedy)) << prompt;
    }
}

}  // namespace
}  // namespace invoicing
