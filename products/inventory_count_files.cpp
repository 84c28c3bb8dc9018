#include "products/inventory_count_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/item_index.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "devices/devices_state.h"
#include "devices/print_dispatch.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "products/product_field_texts.h"
#include "products/product_save.h"
#include "products/product_window.h"
#include "ui/application.h"
#include "ui/list_items.h"
#include "ui/message_box.h"

namespace products {

using namespace platform::literals;

namespace {

constexpr std::size_t kCountCodeLength = 13;
constexpr int kUnknownBlockBeforeEnd = 4;
// A count saves as the goods receipt does: without the display steps of a save typed in.
constexpr char kCountSaveModule = core::kGoodsReceiptModule;
// A bracket of count lines ends once it has run this long, so that a till waiting to write
// gets its turn within a tenth of a second.
constexpr int64_t kCountBracketMs = 40;

std::string countCodeOf(const std::string& line) {
    return platform::left(line, kCountCodeLength);
}

std::string countedQuantityText(const std::string& line) {
    return core::commaToPoint(platform::trim(platform::mid(line, 14)));
}

platform::Currency countedQuantityOf(const std::string& line) {
    return storedAmount(countedQuantityText(line));
}

std::string mergedCountLine(const std::string& code, platform::Currency sum) {
    return code +
           core::alignRight(core::formatAmount(sum, 100), kCountLineWidth - kCountCodeLength);
}

// Deleted once its every line is in; one that will not go is named and stays.
// The list keeps its rows sorted, and a row that comes in order goes to its end unsearched:
// sorted first, the file's lines go in at once, where one by one a hundred thousand of them took
// seconds. A stable sort keeps equal lines in the file's order, as the list does.
void listSortedCountLines(ui::ListBox& list, const std::vector<std::string>& lines) {
    std::vector<std::string> fitted;
    fitted.reserve(lines.size());
    for (const std::string& line : lines) fitted.push_back(core::fittedLine(line, kCountLineWidth));
    std::stable_sort(fitted.begin(), fitted.end(), [](const std::string& a, const std::string& b) {
        return ui::compareListText(a, b) < 0;
    });
    for (std::string& line : fitted) list.addItem(std::move(line));
}

struct MergedCounts {
    std::vector<std::string> merged;   // one line a code, its counts summed
    std::vector<std::string> refused;  // the lines left out of the sums
};

// The sorted count lines of a non-empty `list` summed by code.
MergedCounts mergeCountsByCode(const ui::ListBox& list) {
    MergedCounts counts;
    std::string code = countCodeOf(list.list(0));
    platform::Currency sum;
    for (int n = 0; n < list.listCount(); ++n) {
        const std::string line = list.list(n);
        if (countCodeOf(line) != code) {
            counts.merged.push_back(mergedCountLine(code, sum));
            sum = {};
            code = countCodeOf(line);
        }
        // A count beyond what a stock holds, alone or with the code's other lines, is no count;
        // nor is a sum too wide for the count column it is read back from.
        const std::optional<platform::Currency> added =
            fitsAmount(countedQuantityText(line))
                ? platform::Currency::checkedSum(sum, countedQuantityOf(line))
                : std::nullopt;
        if (added && core::formatAmount(*added, 100).size() <= kCountLineWidth - kCountCodeLength) {
            sum = *added;
        } else {
            counts.refused.push_back(line);
        }
    }
    counts.merged.push_back(mergedCountLine(code, sum));
    return counts;
}

void removeAppliedCountFile(core::Till& till, const std::string& path) {
    if (platform::deleteFile(path) || !platform::fileExists(path)) return;
    till.boxes.show("Inventointitiedostoa "_w + path +
                        " ei voitu poistaa. Poista se ennen seuraavaa kirjausta, tai sen "
                        "määrät kirjataan uudelleen."_w,
                    ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

}  // namespace

bool mergeInventoryCountFile(core::Till& till, ProductWindow& cftuo, const std::string& name) {
    cftuo.tuoinv.clear();
    const std::optional<std::vector<std::string>> lines =
        core::readTextLines(till, till.workFolder + name);
    if (!lines) return false;
    listSortedCountLines(cftuo.tuoinv, *lines);
    if (cftuo.tuoinv.listCount() == 0) return true;
    MergedCounts counts = mergeCountsByCode(cftuo.tuoinv);
    if (!counts.refused.empty()) {
        std::string text =
            "Näitä inventointitiedoston "_w + till.workFolder + name +
            " rivejä ei kirjattu, koska koodin määrä ei niiden kanssa mahdu määrän sarakkeeseen:"_w;
        for (const std::string& line : counts.refused) text += "\r\n" + line;
        till.boxes.show(text, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }
    cftuo.tuoinv.clear();
    for (std::string& line : counts.merged) cftuo.tuoinv.addItem(std::move(line));
    return true;
}

void listUnknownCountCodes(ProductWindow& cftuo) {
    if (cftuo.tuonul.listCount() == 0) return;
    int at = std::max(0, cftuo.tuolista.listCount() - kUnknownBlockBeforeEnd);
    const auto insert = [&](const std::string& line) { cftuo.tuolista.addItem(line, at++); };
    insert(" ***** TUNTEMATON TUOTEKOODITUS *****");
    insert(" ");
    insert(" TUOTEKOODI           MÄÄRÄ"_w);
    insert(" ------------------------------------");
    cftuo.tnayta(1, 0);
    cftuo.refresh();
    for (int n = 0; n < cftuo.tuonul.listCount(); ++n) {
        insert(cftuo.tuonul.list(n));
        cftuo.tnayta(1, 0);
        cftuo.refresh();
    }
    insert(" ");
}

void applyInventoryCountLine(core::Till& till, ProductWindow& cftuo, const std::string& line) {
    if (core::holdFoundItem(till, core::findItemByCode(till, countCodeOf(line))) == 0) {
        cftuo.tuonul.addItem(" " + line);
        return;
    }
    showFoundItem(till);
    const std::string counted = platform::trim(platform::mid(line, 14));
    cftuo.tryh[kStockField].setText(counted.empty() ? "0" : counted);
    cftuo.inventoryIntervalDays = 365;
    cftuo.refresh();
    {
        core::WriteModeScope bracket(till);
        saveProductFromForm(till, cftuo, kCountSaveModule);
        bracket.commit();
    }
    cftuo.tnayta(1, 0);
}

namespace {

// The inventory receipt as far as the counts applied so far have made it, kept in the work folder
// with each bracket of counts: a head line with the count of its receipt lines and the raw
// voucher total they add up to, the receipt lines of tuolista, then the codes not found of
// tuonul. A run cut short takes the receipt on from it, and the receipt is printed whole; the
// bracket that prints it removes it.
constexpr const char* kReceiptSoFarName = "inventointi.kui";

std::string receiptSoFarPath(const core::Till& till) {
    return till.workFolder + kReceiptSoFarName;
}

std::string receiptSoFar(const core::Till& till, const ProductWindow& cftuo) {
    std::string text = std::to_string(cftuo.tuolista.listCount()) + " " +
                       std::to_string(till.devices.inventoryVoucherTotal.raw()) + "\r\n";
    for (const ui::ListBox* list : {&cftuo.tuolista, &cftuo.tuonul}) {
        for (int n = 0; n < list->listCount(); ++n) text += list->list(n) + "\r\n";
    }
    return text;
}

// The receipt of a run cut short put back into the window; nothing when there is none. One that
// cannot be read is named in a box (readTextLines), and the receipt starts anew.
void takeReceiptSoFar(core::Till& till, ProductWindow& cftuo) {
    const std::string path = receiptSoFarPath(till);
    if (!platform::fileExists(path)) return;
    const std::optional<std::vector<std::string>> lines = core::readTextLines(till, path);
    if (!lines || lines->empty()) return;
    char* totalText = nullptr;
    const std::size_t receiptLines = std::min<std::size_t>(
        std::strtoul(lines->front().c_str(), &totalText, 10), lines->size() - 1);
    till.devices.inventoryVoucherTotal =
        platform::Currency::fromRaw(std::strtoll(totalText, nullptr, 10));
    cftuo.tuolista.clear();
    cftuo.tuonul.clear();
    for (std::size_t n = 1; n < lines->size(); ++n)
        (n <= receiptLines ? cftuo.tuolista : cftuo.tuonul).addItem((*lines)[n]);
}

// The merged lines from `from` on, as the file holds them: a till that dies after the bracket
// writing them starts from there.
std::string unappliedCountLines(const ui::ListBox& merged, int from) {
    std::string text;
    for (int n = from; n < merged.listCount(); ++n) text += merged.list(n) + "\r\n";
    return text;
}

// The receipt as the last committed bracket left it.
struct KeptReceipt {
    std::vector<std::string> lines;
    std::vector<std::string> unknown;
    platform::Currency total;
};

std::vector<std::string> listLines(const ui::ListBox& list) {
    std::vector<std::string> lines;
    for (int n = 0; n < list.listCount(); ++n) lines.push_back(list.list(n));
    return lines;
}

void putBack(ui::ListBox& list, const std::vector<std::string>& lines) {
    list.clear();
    for (const std::string& line : lines) list.addItem(line);
}

// One bracket of counts from line `n` on; the line after the last applied. A bracket taken back
// takes its lines off the receipt too, so that the receipt lists only counts that are stored.
int applyCountBracket(core::Till& till, ProductWindow& cftuo, const std::string& path,
                      int linesPerBracket, int n) {
    const KeptReceipt kept{listLines(cftuo.tuolista), listLines(cftuo.tuonul),
                           till.devices.inventoryVoucherTotal};
    const uint64_t commits = till.rollbackJournal.commitCount();
    const int lines = cftuo.tuoinv.listCount();
    try {
        core::WriteModeScope bracket(till);
        const int64_t start = till.clock.tickMs();
        for (int inBracket = 0; n < lines && inBracket < linesPerBracket &&
                                (inBracket == 0 || till.clock.tickMs() - start < kCountBracketMs);
             ++n, ++inBracket) {
            applyInventoryCountLine(till, cftuo, cftuo.tuoinv.list(n));
            cftuo.PrB.setValue(n);
        }
        core::replaceWithBracket(till, path, unappliedCountLines(cftuo.tuoinv, n));
        core::replaceWithBracket(till, receiptSoFarPath(till), receiptSoFar(till, cftuo));
        bracket.commit();
    } catch (...) {
        if (till.rollbackJournal.commitCount() == commits) {
            putBack(cftuo.tuolista, kept.lines);
            putBack(cftuo.tuonul, kept.unknown);
            till.devices.inventoryVoucherTotal = kept.total;
        }
        throw;
    }
    return n;
}

// The merged lines of one file applied, a batch to a bracket: each bracket also leaves the file
// holding only the lines still to apply (none: the file goes), so that it is all or nothing with
// the file's progress, and a till that dies midway applies no line twice and loses none.
void applyCountFile(core::Till& till, ProductWindow& cftuo, const std::string& path,
                    int linesPerBracket) {
    const int lines = cftuo.tuoinv.listCount();
    int n = 0;
    do {
        n = applyCountBracket(till, cftuo, path, linesPerBracket, n);
    } while (n < lines);
    // A file that would not go is named and stays.
    if (platform::fileExists(path)) removeAppliedCountFile(till, path);
}

// The receipt printed and its copy so far removed in one bracket. A receipt that could not be
// written into the spool takes the bracket back: the copy stays, and the next import prints it.
void printReceiptAndLetItGo(core::Till& till, ProductWindow& cftuo) {
    core::WriteModeScope bracket(till);
    if (!devices::dispatchPrintList(till, core::DocumentKind::productHistory, &cftuo.tuolista)) {
        bracket.abandon();
        till.boxes.show(
            "Inventointikuitti jäi tulostamatta. Inventoinnit on kirjattu, ja kuitti "
            "on tallessa tiedostossa "_w +
                receiptSoFarPath(till) +
                ": se tulostetaan, kun tuotteisiin siirrytään seuraavan kerran."_w,
            ui::kOkOnly + ui::kIconExclamation, " Tulostusvirhe ");
        return;
    }
    core::deleteWithBracket(till, receiptSoFarPath(till));
    bracket.commit();
}

}  // namespace

bool inventoryReceiptLeft(const core::Till& till) {
    return platform::fileExists(receiptSoFarPath(till));
}

void importInventoryCountFiles(core::Till& till, int linesPerBracket) {
    // Listed once: a file that stays (it could not be read or deleted) is not taken again.
    const std::vector<std::string> names = platform::listFolder(till.workFolder, "*.inv");
    // A run cut short after its last count still prints its receipt.
    if (names.empty() && !platform::fileExists(receiptSoFarPath(till))) return;
    auto& cftuo = till.app->form<ProductWindow>(till);
    takeReceiptSoFar(till, cftuo);
    for (const std::string& name : names) {
        if (!mergeInventoryCountFile(till, cftuo, name)) continue;
        cftuo.PrB.setMin(0);
        cftuo.PrB.setMax(cftuo.tuoinv.listCount());
        cftuo.PrB.setVisible(true);
        applyCountFile(till, cftuo, till.workFolder + name, linesPerBracket);
    }
    listUnknownCountCodes(cftuo);
    cftuo.PrB.setVisible(false);
    printReceiptAndLetItGo(till, cftuo);
    cftuo.Tkoodi1.setText("");
    cftuo.codeState = core::CodeFieldState::Unset;
    core::clearEntryFields(till);
    core::enableEntryFields(till, 0);
    cftuo.tuonul.clear();
    cftuo.tuoinv.clear();
    for (const std::string& work : platform::listFolder(till.workFolder, "*.fld")) {
        core::deleteFileQuietly(till, till.workFolder + work);
    }
}

}  // namespace products
