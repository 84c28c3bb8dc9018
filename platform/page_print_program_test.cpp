#include "platform/page_print_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "platform/page_print_request.h"
#include "tests/support/answer_limits.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

// The request's bytes as written by hand from its layout: each field its length, a colon, the
// field and a line feed; the lines counted, then each line.
TEST(PagePrintRequest, IsWrittenFieldByFieldAndReadBack) {
    const PagePrintRequest request{
        false, "kuitti", {"Courier New", 10.5, true}, {"RIVI 1", "", std::string("\xc4\n\r\f", 4)}};
    const std::string bytes =
        "5:print\n6:kuitti\n11:Courier New\n3:105\n1:1\n1:3\n6:RIVI 1\n0:\n4:\xc4\n\r\f\n";
    EXPECT_EQ(encodePagePrintRequest(request), bytes);
    const auto back = decodePagePrintRequest(bytes);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->measure);
    EXPECT_EQ(back->queue, "kuitti");
    EXPECT_EQ(back->font, request.font);
    EXPECT_EQ(back->lines, request.lines);
    // A request cut anywhere, or with more behind it, is not read as a shorter one.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(decodePagePrintRequest(bytes.substr(0, cut))) << cut;
    EXPECT_FALSE(decodePagePrintRequest(bytes + "0:\n"));
    EXPECT_EQ(encodePageMeasure({6000, 120}), "6000 120\n");
    const auto page = decodePageMeasure("6000 120\n");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->printableHeight, 6000);
    EXPECT_EQ(page->lineHeight, 120);
    EXPECT_FALSE(decodePageMeasure("6000"));
    EXPECT_FALSE(decodePageMeasure("0 120"));
}

// A stand-in for the printing program: a script given the option and the request file.
struct StandIn {
    explicit StandIn(const std::string& body) : program(folder.file("tulostaja")) {
        writeBytes(program, "#!/bin/sh\n[ \"$1\" = --sivutuloste ] || exit 2\n" + body + "\n");
        ::chmod(program.c_str(), 0755);
    }
    TempFolder folder;
    std::string program;
};

std::chrono::milliseconds took(const std::chrono::steady_clock::time_point& begun) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 begun);
}

// The document reaches the program whole; what the program says becomes the answer; one that
// does not end in time is ended at the limit and the till hears NoAnswer, not a freeze.
TEST(PagePrintProgram, HandsTheDocumentOverAndWaitsNoLongerThanTheLimit) {
    StandIn printing("cp \"$2\" \"$(dirname \"$0\")/saatu\"");
    PagePrintProgram printer(printing.program, 5s);
    const PrinterFont font{"Courier New", 10, false};
    EXPECT_EQ(printer.printLines("kuitti", font, {"EKA", "TOKA"}), PagePrint::Printed);
    EXPECT_EQ(readBytes(printing.folder.file("saatu")),
              "5:print\n6:kuitti\n11:Courier New\n3:100\n1:0\n1:2\n3:EKA\n4:TOKA\n");

    StandIn failing("exit 1");
    EXPECT_EQ(PagePrintProgram(failing.program, 5s).printLines("", font, {"EKA"}),
              PagePrint::Failed);
    EXPECT_EQ(PagePrintProgram(printing.folder.file("puuttuu"), 5s).printLines("", font, {"EKA"}),
              PagePrint::Failed);

    StandIn stalled("sleep 60");
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(PagePrintProgram(stalled.program, 1s).printLines("", font, {"EKA"}),
              PagePrint::NoAnswer);
    EXPECT_LT(took(begun), 1s + testing_support::kLimitSlack);
}

// The page is never waited for: the first ask starts the program and answers nothing; a later
// ask, once the program has answered, gets the page, and from then on without a program.
// A program that does not answer is ended at its limit and asked again at the next ask.
TEST(PagePrintProgram, MeasuresThePageWithoutWaiting) {
    StandIn measuring("echo run >> \"$(dirname \"$0\")/kerrat\"; echo '6000 120'");
    PagePrintProgram printer(measuring.program, 20s);
    const PrinterFont font{"Courier New", 9, false};
    const auto begun = std::chrono::steady_clock::now();
    std::optional<PageMeasure> page;
    while (!page && took(begun) < 30s) page = printer.measurePage("", font);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->printableHeight, 6000);
    EXPECT_EQ(page->lineHeight, 120);
    EXPECT_TRUE(printer.measurePage("", font));
    EXPECT_EQ(readBytes(measuring.folder.file("kerrat")), "run\n");

    StandIn stalled("echo run >> \"$(dirname \"$0\")/kerrat\"; exec sleep 60");
    PagePrintProgram silent(stalled.program, 500ms);
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_FALSE(silent.measurePage("", font));
    EXPECT_LT(took(asked), testing_support::kLimitSlack);
    // Once the first ask is past its limit, a later ask gives it up and starts another.
    while (readBytes(stalled.folder.file("kerrat")) != "run\nrun\n" && took(asked) < 30s) {
        EXPECT_FALSE(silent.measurePage("", font));
    }
    EXPECT_EQ(readBytes(stalled.folder.file("kerrat")), "run\nrun\n");
}

}  // namespace
}  // namespace platform
