#include "ui/qt/qt_page_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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

}  // namespace
}  // namespace ui::qt
