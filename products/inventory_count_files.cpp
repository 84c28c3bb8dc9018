#include "products/inventory_count_files.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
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
#include "devices/receipt_blocks.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/count_file_progress.h"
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
// A bracket of count lines ends once its saves have run this long. Its commit, which flushes what
// they wrote, takes about as long again on a busy disk, and a till waiting to write may have other
// tills' brackets before it as well: beside four tills selling, saves of 40 ms held the writer
// lock up to about 100 ms with their commit, saves of 20 ms about half that.
constexpr int64_t kCountBracketMs = 20;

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

namespace {

// The count lines merged into cftuo.tuoinv, a line a code; returns the lines left out of the sums.
std::vector<std::string> mergeCountLines(ProductWindow& cftuo,
                                         const std::vector<std::string>& lines) {
    cftuo.tuoinv.clear();
    listSortedCountLines(cftuo.tuoinv, lines);
    if (cftuo.tuoinv.listCount() == 0) return {};
    MergedCounts counts = mergeCountsByCode(cftuo.tuoinv);
    cftuo.tuoinv.clear();
    for (std::string& line : counts.merged) cftuo.tuoinv.addItem(std::move(line));
    return std::move(counts.refused);
}

void tellRefusedCountLines(core::Till& till, const std::string& path,
                           const std::vector<std::string>& refused) {
    if (refused.empty()) return;
    std::string text =
        "Näitä inventointitiedoston "_w + path +
        " rivejä ei kirjattu, koska koodin määrä ei niiden kanssa mahdu määrän sarakkeeseen:"_w;
    for (const std::string& line : refused) text += "\r\n" + line;
    till.boxes.show(text, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

}  // namespace

bool mergeInventoryCountFile(core::Till& till, ProductWindow& cftuo, const std::string& name) {
    cftuo.tuoinv.clear();
    const std::string path = till.workFolder + name;
    const std::optional<std::string> content = core::readTextFile(till, path);
    if (!content) return false;
    tellRefusedCountLines(till, path, mergeCountLines(cftuo, core::splitTextLines(*content)));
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
// so that a run cut short takes the receipt on from it and prints it whole; the bracket that
// prints it removes it. Each bracket of counts appends a block of what it changed, so that a
// bracket's write does not grow with the receipt: a head line with the lines of the receipt it
// keeps, the receipt lines it adds after them, the codes not found it adds and the raw voucher
// total, then those receipt lines and those codes. A bracket taken back cuts its block off again.
constexpr const char* kReceiptSoFarName = "inventointi.kui";
constexpr std::size_t kReceiptBlockHeadFields = 4;
// A receipt so far that an earlier version of the program left, written whole by every bracket:
// a head line with the count of its receipt lines and the raw voucher total, the receipt lines,
// then the codes not found.
constexpr std::size_t kWholeReceiptHeadFields = 2;

std::string receiptSoFarPath(const core::Till& till) {
    return till.workFolder + kReceiptSoFarName;
}

void cutListTo(ui::ListBox& list, int lines) {
    while (list.listCount() > lines) list.removeItem(list.listCount() - 1);
}

// The block that takes the receipt from its first `kept` lines and first `unknownKept` codes not
// found to what the window holds now.
std::string receiptBlock(const core::Till& till, const ProductWindow& cftuo, int kept,
                         int unknownKept) {
    std::string text = std::to_string(kept) + " " +
                       std::to_string(cftuo.tuolista.listCount() - kept) + " " +
                       std::to_string(cftuo.tuonul.listCount() - unknownKept) + " " +
                       std::to_string(till.devices.inventoryVoucherTotal.raw()) + "\r\n";
    for (int n = kept; n < cftuo.tuolista.listCount(); ++n) text += cftuo.tuolista.list(n) + "\r\n";
    for (int n = unknownKept; n < cftuo.tuonul.listCount(); ++n)
        text += cftuo.tuonul.list(n) + "\r\n";
    return text;
}

// A head line of `Fields` numbers, each of digits after an optional minus, one blank between
// them.
template <std::size_t Fields>
std::optional<std::array<int64_t, Fields>> headNumbers(std::string_view line) {
    std::array<int64_t, Fields> fields{};
    const char* at = line.data();
    const char* const end = line.data() + line.size();
    for (std::size_t n = 0; n < fields.size(); ++n) {
        if (n > 0 && (at == end || *at++ != ' ')) return std::nullopt;
        const auto [stop, error] = std::from_chars(at, end, fields[n]);
        if (error != std::errc() || stop == at) return std::nullopt;
        at = stop;
    }
    if (at != end) return std::nullopt;
    return fields;
}

// A receipt so far in the earlier layout put into the window; its receipt lines are as many as
// its head says, as far as the file holds them.
void takeWholeReceipt(core::Till& till, ProductWindow& cftuo, const std::vector<std::string>& lines,
                      int64_t receiptLines, int64_t total) {
    const auto last = static_cast<int64_t>(lines.size()) - 1;
    const int64_t listed = std::clamp<int64_t>(receiptLines, 0, last);
    for (int64_t n = 1; n <= last; ++n)
        (n <= listed ? cftuo.tuolista : cftuo.tuonul).addItem(lines[static_cast<std::size_t>(n)]);
    till.devices.inventoryVoucherTotal = platform::Currency::fromRaw(total);
}

// The blocks of a receipt so far replayed into the window; false at the first block that does
// not fit what the blocks before it made (its line number into `damagedAt`).
bool replayReceiptBlocks(core::Till& till, ProductWindow& cftuo,
                         const std::vector<std::string>& lines, std::size_t& damagedAt) {
    for (std::size_t at = 0; at < lines.size();) {
        damagedAt = at + 1;
        const auto head = headNumbers<kReceiptBlockHeadFields>(lines[at]);
        if (!head) return false;
        const auto [kept, added, unknown, total] = *head;
        const auto left = static_cast<int64_t>(lines.size() - at - 1);
        if (kept < 0 || added < 0 || unknown < 0 || kept > cftuo.tuolista.listCount() ||
            added > left || unknown > left - added) {
            return false;
        }
        cutListTo(cftuo.tuolista, static_cast<int>(kept));
        ++at;
        for (int64_t n = 0; n < added; ++n) cftuo.tuolista.addItem(lines[at++]);
        for (int64_t n = 0; n < unknown; ++n) cftuo.tuonul.addItem(lines[at++]);
        till.devices.inventoryVoucherTotal = platform::Currency::fromRaw(total);
    }
    return true;
}

// The receipt of a run cut short put back into the window. True when the file was there and
// whole, so that the next block may follow it; false when there was none, one in the earlier
// layout (taken as it stands), or one that could not be read (named in a box by readTextFile) or
// was damaged (named here): the window's receipt then goes into the file whole with the next
// bracket.
bool takeReceiptSoFar(core::Till& till, ProductWindow& cftuo) {
    const std::string path = receiptSoFarPath(till);
    if (!platform::fileExists(path)) return false;
    const std::optional<std::string> text = core::readTextFile(till, path);
    if (!text) return false;
    cftuo.tuolista.clear();
    cftuo.tuonul.clear();
    till.devices.inventoryVoucherTotal = {};
    const std::vector<std::string> lines = core::splitTextLines(*text);
    if (!lines.empty()) {
        if (const auto whole = headNumbers<kWholeReceiptHeadFields>(lines.front())) {
            takeWholeReceipt(till, cftuo, lines, (*whole)[0], (*whole)[1]);
            return false;
        }
    }
    std::size_t damagedAt = 0;
    if (replayReceiptBlocks(till, cftuo, lines, damagedAt)) return true;
    cftuo.tuolista.clear();
    cftuo.tuonul.clear();
    till.devices.inventoryVoucherTotal = {};
    till.boxes.show("Keskeneräisen inventointikuitin tiedosto "_w + path +
                        " on viallinen rivistä "_w + std::to_string(damagedAt) +
                        " alkaen. Kuitti kootaan alusta, eikä siinä ole jo aiemmin kirjattuja "
                        "inventointeja: ne on kirjattu tuotteisiin."_w,
                    ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    return false;
}

// The receipt as a bracket of counts found it, to be put back when the bracket is taken back:
// its lines from the first that the bracket's saves may change on, the count of codes not found
// and the total.
struct ReceiptBeforeBracket {
    int settled = 0;
    std::vector<std::string> tail;
    int unknown = 0;
    platform::Currency total;
};

ReceiptBeforeBracket receiptBeforeBracket(const core::Till& till, const ProductWindow& cftuo) {
    ReceiptBeforeBracket before{devices::settledInventoryReceiptLines(cftuo.tuolista),
                                {},
                                cftuo.tuonul.listCount(),
                                till.devices.inventoryVoucherTotal};
    for (int n = before.settled; n < cftuo.tuolista.listCount(); ++n)
        before.tail.push_back(cftuo.tuolista.list(n));
    return before;
}

void putBack(core::Till& till, ProductWindow& cftuo, const ReceiptBeforeBracket& before) {
    cutListTo(cftuo.tuolista, before.settled);
    for (const std::string& line : before.tail) cftuo.tuolista.addItem(line);
    cutListTo(cftuo.tuonul, before.unknown);
    till.devices.inventoryVoucherTotal = before.total;
}

// A count file being applied: where it is, where its progress is kept, and what it was read as.
struct CountFileRun {
    std::string path;
    std::string progressPath;
    CountFileIdentity identity;
};

// One bracket of counts from merged line `n` on; the line after the last applied. The bracket
// records how far the file has come (the last one deletes the file and its progress) and
// appends its change of the receipt, or writes the receipt whole when `wholeReceiptOwed`, so that
// both are all or nothing with its counts and its cost does not grow with what is done or left.
// A bracket taken back takes its lines off the receipt too, so that the receipt lists only counts
// that are stored.
int applyCountBracket(core::Till& till, ProductWindow& cftuo, const CountFileRun& file,
                      int linesPerBracket, int n, bool& wholeReceiptOwed) {
    const ReceiptBeforeBracket before = receiptBeforeBracket(till, cftuo);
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
        if (n < lines) {
            core::replaceWithBracket(till, file.progressPath, countProgressText(file.identity, n));
        } else {
            core::replaceWithBracket(till, file.path, {});
            core::replaceWithBracket(till, file.progressPath, {});
        }
        if (wholeReceiptOwed) {
            core::replaceWithBracket(till, receiptSoFarPath(till), receiptBlock(till, cftuo, 0, 0));
        } else {
            core::appendWithBracket(till, receiptSoFarPath(till),
                                    receiptBlock(till, cftuo, before.settled, before.unknown));
        }
        bracket.commit();
    } catch (...) {
        if (till.rollbackJournal.commitCount() == commits) putBack(till, cftuo, before);
        throw;
    }
    wholeReceiptOwed = false;
    return n;
}

// The merged lines of one file applied from line `from` on, a batch to a bracket. The lines left
// out of the sums (`refused`) are told once the first bracket has stored the file's progress (or
// the whole file), so that a run cut short before it tells them in the run again and one cut
// short after it, which goes on from its progress, does not tell them a second time.
void applyCountFile(core::Till& till, ProductWindow& cftuo, const CountFileRun& file, int from,
                    const std::vector<std::string>& refused, int linesPerBracket,
                    bool& wholeReceiptOwed) {
    const int lines = cftuo.tuoinv.listCount();
    int n = applyCountBracket(till, cftuo, file, linesPerBracket, from, wholeReceiptOwed);
    tellRefusedCountLines(till, file.path, refused);
    while (n < lines)
        n = applyCountBracket(till, cftuo, file, linesPerBracket, n, wholeReceiptOwed);
    // A file that would not go is named and stays.
    if (platform::fileExists(file.path)) removeAppliedCountFile(till, file.path);
}

// A progress record that cannot be followed leaves its count file unapplied: the record is the
// only word on how far a run cut short came, and without it neither start is safe. Taken from its
// first line, counts already stored would be booked again, and a count sets the stock, so a sale
// made since would vanish from it; taken from anywhere else, counts could be lost. The user, who
// knows the count, decides, and the record and the file stay as they are until then.
void tellUntrustedProgress(core::Till& till, const CountFileRun& file,
                           const UntrustedCountProgress& untrusted) {
    till.boxes.show("Inventointitiedostoa "_w + file.path +
                        " ei kirjattu: sen kirjauksen kohdan tieto "_w + file.progressPath + " " +
                        untrusted.finding +
                        ". Tarkista tuotteiden saldot: osa tiedoston määristä voi olla jo "
                        "kirjattu. Jos tiedosto kirjataan alusta, poista ensin "_w +
                        file.progressPath + ".",
                    ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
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
    bool wholeReceiptOwed = !takeReceiptSoFar(till, cftuo);
    for (const std::string& name : names) {
        const std::string path = till.workFolder + name;
        const std::optional<std::string> content = core::readTextFile(till, path);
        if (!content) continue;
        const std::vector<std::string> refused =
            mergeCountLines(cftuo, core::splitTextLines(*content));
        const CountFileRun file{path, countProgressPath(path), countFileIdentityOf(*content)};
        const FoundCountProgress found =
            findCountProgress(file.progressPath, file.identity, cftuo.tuoinv.listCount());
        if (const auto* untrusted = std::get_if<UntrustedCountProgress>(&found)) {
            tellUntrustedProgress(till, file, *untrusted);
            continue;
        }
        // A file with progress was taken by a run that told the lines left out already.
        const auto* progress = std::get_if<CountProgress>(&found);
        cftuo.PrB.setMin(0);
        cftuo.PrB.setMax(cftuo.tuoinv.listCount());
        cftuo.PrB.setVisible(true);
        applyCountFile(till, cftuo, file, progress == nullptr ? 0 : progress->applied,
                       progress == nullptr ? refused : std::vector<std::string>{}, linesPerBracket,
                       wholeReceiptOwed);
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
