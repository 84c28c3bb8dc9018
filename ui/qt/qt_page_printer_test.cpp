#include "ui/qt/qt_page_printer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/executable_folder.h"
#include "platform/page_print_program.h"
#include "platform/page_print_request.h"
#include "tests/support/temp_folder.h"

namespace ui::qt {
namespace {

TEST(QtPagePrinter, PrintsPagesOfLinesIntoTheDocument) {
    const std::filesystem::path pdf =
        std::filesystem::temp_directory_path() /
        ("noxwin_page_printer_" + std::to_string(::getpid()) + ".pdf");
    QtPagePrinter printer(pdf.string());
    // More lines than one page holds: the document gets further pages.
    const std::vector<std::string> lines(150, std::string(30, ' ') + "KUITTI \xc4\xd6");
    ASSERT_EQ(printer.printLines("", {"Courier New", 10, false}, lines),
              platform::PagePrint::Printed);
    std::ifstream in(pdf, std::ios::binary);
    const std::string document{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(pdf);
    EXPECT_TRUE(document.starts_with("%PDF"));
    std::size_t pages = 0;
    for (std::size_t at = document.find("/Type /Page\n"); at != std::string::npos;
         at = document.find("/Type /Page\n", at + 1))
        ++pages;
    EXPECT_GE(pages, 2u);
}

// The till's printing program asked for a printer the print system does not know, as the till
// starts it (this test program started again), on a platform without a screen and without the
// runtime folder Qt asks for: it ends in "not printed", which the till tells in Finnish, and
// writes nothing on the terminal, neither its own words nor Qt's notes.
TEST(QtPagePrinter, APrintThatFailsWritesNothingOnTheTerminal) {
    const testing_support::TempFolder folder;
    for (const bool measure : {false, true}) {
        SCOPED_TRACE(measure ? "page measure" : "document");
        platform::PagePrintRequest request;
        request.measure = measure;
        request.queue = "EI-TALLAISTA-" + std::to_string(::getpid());
        request.font = {"Courier New", 10, false};
        request.lines = {"KUITTI", "RIVI 2"};
        testing_support::writeBytes(folder.file("pyynto"),
                                    platform::encodePagePrintRequest(request));
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR '" +
                                    platform::executableFile().string() + "' " +
                                    platform::kPagePrintOption + " '" + folder.file("pyynto") +
                                    "' >'" + folder.file("tuloste") + "' 2>'" +
                                    folder.file("virheet") + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(testing_support::readBytes(folder.file("tuloste")), "");
        EXPECT_EQ(testing_support::readBytes(folder.file("virheet")), "");
    }
    // As the till hears it: not printed, which it keeps and tells (devices/unprinted_text.h).
    EXPECT_EQ(platform::PagePrintProgram(platform::executableFile(), std::chrono::seconds(60))
                  .printLines("EI-TALLAISTA-" + std::to_string(::getpid()),
                              {"Courier New", 10, false}, {"KUITTI"}),
              platform::PagePrint::Failed);
}

}  // namespace
}  // namespace ui::qt
