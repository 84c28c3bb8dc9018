#include "goodsin/handheld_import.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/companion_wait.h"
#include "core/entry_fields.h"
#include "core/item_index.h"
#include "core/other_till_words.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "goodsin/goods_receipt_posting.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/order_books.h"
#include "goodsin/product_code_entry.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "search/search_state.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace goodsin {

using namespace platform::literals;

namespace {

// The quantity begins in column 14; the devices write "," there for a leading zero.
constexpr std::size_t kHandheldQuantityIndex = kGoodsCodeLength;

void emptyCodeField(GoodsReceiptWindow& w) {
    w.Tkoodi2.setText("");
    w.Tkoodi2.setFocus();
}

// The rest file of a handheld file: ".hyl" in place of its ".inv".
std::string restFileOf(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".hyl";
}

std::string fileName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// One reading: true when it was booked.
bool bookReading(core::Till& till, GoodsReceiptWindow& w, std::string line) {
    if (line.size() > kHandheldQuantityIndex && line[kHandheldQuantityIndex] == ',') {
        line[kHandheldQuantityIndex] = '0';
    }
    const std::string code = platform::left(line, kGoodsCodeLength);
    if (core::holdFoundItem(till, core::findItemByCode(till, code)) < 1) {
        w.Tkoodi2.setText("");
        till.boxes.show(" Tuotetta "_w + platform::trim(code) + " ei löytynyt - ohitetaan "_w,
                        ui::kOkOnly + ui::kIconExclamation, " Huomautus");
        return false;
    }
    w.Tkoodi2.setText(code);
    products::showFoundItem(till);
    w.osto[0].setText(platform::trim(platform::mid(line, kHandheldQuantityIndex + 1)));
    // Leaving the quantity checks it as a typed one: a refused quantity keeps the focus, and
    // the reading is not booked.
    if (!w.osto[2].setFocus() || !w.osto[2].hasFocus()) {
        core::clearEntryFields(till);
        return false;
    }
    till.search.searchPickPending = 0;
    const bool posted = postGoodsReceiptLine(till);
    core::clearEntryFields(till);
    return posted;
}

// The lines of a handheld file as read, without their line ends.
std::vector<std::string> handheldLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string line(rest.substr(0, end));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return lines;
}

void tellRestFile(core::Till& till, const std::string& path, const std::string& restFile,
                  int restLines, bool restWritten) {
    std::string text = "Käsipäätteen tiedostosta "_w + fileName(path) + " jäi kirjaamatta "_w +
                       std::to_string(restLines) + " riviä."_w;
    if (restWritten) {
        text += " Ne on tallennettu tiedostoon " + fileName(restFile) + ".";
    } else {
        text += " Niitä ei voitu tallentaa tiedostoon "_w + fileName(restFile) +
                ", joten käsipäätteen tiedosto säilytetään."_w;
    }
    till.boxes.show(text, ui::kOkOnly + ui::kIconExclamation, " Huomautus");
}

// Other tills wait for the whole file, its messages included.
// The readings not booked, kept for the buyer, as lines of the rest file.
struct HandheldRest {
    std::string text;
    int lines = 0;
};

// Each reading of the file's `text` booked into the goods receipt.
HandheldRest bookReadings(core::Till& till, GoodsReceiptWindow& w, const std::string& text) {
    HandheldRest rest;
    const auto keep = [&rest](const std::string& line) {
        rest.text += line + "\r\n";
        ++rest.lines;
    };
    // Each reading shown looks for the supplier's order book.
    const MissingOrderBooksKept missingBooks(till);
    for (const std::string& line : handheldLines(text)) {
        if (platform::trim(platform::mid(line, kGoodsCodeLength)).empty()) {
            // A reading without a quantity is kept for the buyer; an empty line is nothing.
            if (!platform::trim(line).empty()) keep(line);
            continue;
        }
        if (!bookReading(till, w, line)) keep(line);
    }
    return rest;
}

void importInOneBracket(core::Till& till, GoodsReceiptWindow& w, const std::string& path) {
    core::WriteModeScope bracket(till);
    std::string text;
    try {
        text = platform::File::openSharedRead(platform::resolvePath(path)).readAll();
    } catch (const platform::FileError& error) {
        // A file the handheld's program or another till still holds is let go in a moment.
        const std::string wait = error.isSharingConflict()
                                     ? " " + core::whatToDoAfter(error, std::string())
                                     : std::string();
        till.boxes.show("Käsipäätteen tiedostoa "_w + path + " ei voitu lukea: " + error.what() +
                            "\nTavaraa ei kirjattu tavarantuloon."_w + wait,
                        ui::kOkOnly + ui::kIconExclamation, " Huomautus");
        emptyCodeField(w);
        return;
    }
    const HandheldRest rest = bookReadings(till, w, text);
    const std::string restFile = restFileOf(path);
    bool restWritten = true;
    if (!rest.text.empty()) {
        try {
            core::appendWithBracket(till, restFile, rest.text);
        } catch (const platform::FileError&) {
            restWritten = false;
        }
        tellRestFile(till, path, restFile, rest.lines, restWritten);
    }
    // The file goes at the commit; one that stays (held open on a shared folder) would be booked
    // again by the next "§", so the buyer is told to remove it, with the failed delete.
    if (restWritten) {
        core::deleteWithBracket(
            till, path,
            "Käsipäätteen tiedoston "_w + fileName(path) +
                " tavarat on kirjattu tavarantuloon. Poista tiedosto ennen "
                "seuraavaa tuontia, ettei samoja tavaroita kirjata uudelleen."_w);
    }
    bracket.commit();
    emptyCodeField(w);
}

}  // namespace

void takeHandheldGoods(core::Till& till) {
    GoodsReceiptWindow& w = till.app->form<GoodsReceiptWindow>(till);
    if (!core::runReleasingCompanion(till, "ZOZ_Idad.Exe", "§"_w + till.workFolder, "ZOZ_Idad.Ret",
                                     "Tavaraa ei kirjattu tavarantuloon."_w)) {
        emptyCodeField(w);
        return;
    }
    const std::vector<std::string> files = platform::listFolder(till.workFolder, "*.inv");
    if (files.empty()) {
        emptyCodeField(w);
        return;
    }
    importGoodsReceiptItems(till, till.workFolder + files.front());
}

void importGoodsReceiptItems(core::Till& till, const std::string& path) {
    GoodsReceiptWindow& w = till.app->form<GoodsReceiptWindow>(till);
    // A file error takes back every line of the file, and the voucher is as before it.
    PostingStateKept kept(till);
    try {
        importInOneBracket(till, w, path);
    } catch (const platform::FileError& error) {
        kept.restoreAndTell(error);
        emptyCodeField(w);
    }
}

}  // namespace goodsin
