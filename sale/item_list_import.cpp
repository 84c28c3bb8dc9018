/*
 * Reads an item list file whole and enters it line by line into the sale. importItemListIntoSale
 * splits the text, and enterItemListLine looks up each code and fills the sale window's code and
 * quantity fields, from which enterSaleLine makes the sale line. The file is deleted after the
 * loop, so that the same list is not taken twice.
 */
#include <string>
#include <string_view>

#include "core/item_index.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_window.h"
#include "sale/stored_documents.h"
#include "ui/message_box.h"

namespace sale {

using namespace platform::literals;

namespace {

constexpr std::size_t kItemListCodeWidth = 13;
// The counting devices write "," for a leading zero of the quantity.
constexpr std::size_t kItemListQuantityColumn = 13;

void enterItemListLine(core::Till& till, std::string line) {
    // "1001", padded to 13 characters and followed by ",5", becomes quantity "05", that is 5. The
    // length check keeps a line without a quantity from being read past its end.
    if (line.size() > kItemListQuantityColumn && line[kItemListQuantityColumn] == ',') {
        line[kItemListQuantityColumn] = '0';
    }
    const std::string code = platform::trim(platform::left(line, kItemListCodeWidth));
    if (code.empty()) return;
    SaleWindow& w = saleWindow(till);
    // A result below 1 means the code is unknown: the cashier is told and the import goes on with
    // the next line.
    if (core::holdFoundItem(till, core::findItemByCode(till, code)) < 1) {
        w.Tkoodi0.setText("");
        warnItemSkipped(till, code);
        return;
    }
    w.Tkoodi0.setText(platform::left(line, kItemListCodeWidth));
    products::showFoundItem(till);
    // mid counts characters from 1, so 13 + 1 is the character at index 13, the first of the
    // quantity.
    w.Mkpl.setText(platform::trim(platform::mid(line, kItemListCodeWidth + 1)));
    enterSaleLine(till);
}

}  // namespace

void warnItemSkipped(core::Till& till, const std::string& code) {
    till.boxes.show(" Tuotetta "_w + code + " ei löytynyt - ohitetaan "_w,
                    ui::kOkOnly + ui::kIconExclamation, " Huomautus");
}

void importItemListIntoSale(core::Till& till, const std::string& path) {
    std::string text;
    try {
        text = platform::File::openSharedRead(platform::resolvePath(path)).readAll();
    } catch (const platform::FileError& error) {
        till.boxes.show(" Tuotelistaa "_w + path + " ei voitu lukea: "_w + error.what() +
                            "\nTuotteita ei siirretty myyntiin."_w,
                        ui::kOkOnly + ui::kIconExclamation, " Huomautus");
        // Returns before the deletion, so an unreadable list stays in its folder.
        return;
    }
    std::string_view rest = text;
    while (!rest.empty() && !saleLinesFull(till)) {
        const std::size_t end = rest.find('\n');
        std::string line(rest.substr(0, end));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The last line may lack its line feed. npos + 1 would wrap to 0 and give the same line
        // again without end, so the rest is emptied instead.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        enterItemListLine(till, line);
    }
    core::deleteFileQuietly(till, platform::resolvePath(path));
}

}  // namespace sale
