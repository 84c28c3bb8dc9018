#include "products/product_import.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/batched_import.h"
#include "core/entry_fields.h"
#include "core/import_line.h"
#include "core/item_index.h"
#include "core/progress_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "products/new_product.h"
#include "products/product_save.h"
#include "products/product_window.h"
#include "products/products_state.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace products {

using namespace platform::literals;

namespace {

// An empty or blank line, or one whose first character after its blanks is a TAB.
bool isFeedSeparator(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos || line[first] == '\t';
}

// A line whose first two fields hold more than blanks.
bool hasCodeAndName(std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    const std::string_view rest = line.substr(tab + 1);
    return !platform::trimRight(line.substr(0, tab)).empty() &&
           !platform::trimRight(rest.substr(0, rest.find('\t'))).empty();
}

// The number of the last separator line that a product line follows (0: none): the lines up to
// it are the feed's header. Separators after the last product line end no header, or a feed
// with an empty last line would be skipped whole.
std::size_t feedHeaderEnd(const std::vector<std::string>& lines) {
    std::size_t separator = 0;
    std::size_t headerEnd = 0;
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        const std::string& line = lines[n - 1];
        if (isFeedSeparator(line)) {
            separator = n;
        } else if (hasCodeAndName(line)) {
            headerEnd = separator;
        }
    }
    return headerEnd;
}

// The rename at the bracket's commit must not fail after the lines were stored: a folder that
// takes no new names, or a folder in the way of the new name, stops the import before it begins.
bool feedCanBeMoved(core::Till& till) {
    if (platform::folderWritable(till.dataFolder) &&
        !platform::folderExists(till.dataFolder + kProductImportDoneFile)) {
        return true;
    }
    till.boxes.show("Tiedostoa "_w + till.dataFolder + kProductImportFile +
                        " ei voi siirtää nimelle "_w + kProductImportDoneFile +
                        ". Tuotetietoja ei päivitetty."_w,
                    ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
    return false;
}

void emptyProductWindow(core::Till& till, ProductWindow& cftuo) {
    cftuo.Tkoodi1.setText("");
    cftuo.codeState = core::CodeFieldState::Unset;
    cftuo.tuolista.clear();
    core::clearEntryFields(till);
    core::enableEntryFields(till, 0);
}

// One line of the feed through the window and the save; false when it was skipped. A line with
// a number beyond its field is added to `refused`, named by its number in the file.
bool importLine(core::Till& till, ProductWindow& cftuo, std::string line, std::size_t number,
                std::vector<std::string>& refused) {
    if (!line.ends_with('\t')) line += '\t';
    const core::ImportLine f = core::splitImportLine(line);
    if (f.split == core::ImportLineSplit::FieldsLeftOut) return false;
    if (f[1].empty() || f[2].empty()) return false;
    const std::string code = platform::left(platform::upperCase(f[1]), 13);
    if (!isStorableProductCode(code)) return false;
    if (const std::size_t field = core::fieldNotText(f); field != 0) {
        refused.push_back(core::notTextRefusal(number, field));
        return false;
    }
    const bool existing = core::holdFoundItem(till, core::findItemByCode(till, code)) > 0;
    if (existing && f.count == 19) return false;
    if (const std::string field = importFieldBeyondRange(f, till.products.allowedVatRates);
        !field.empty()) {
        refused.push_back("rivi "_w + std::to_string(number) + " (" + code + "): " + field);
        return false;
    }

    till.currentModule = core::kProductsModule;
    if (existing) showFoundItem(till);
    applyImportFields(till, cftuo, f, existing);
    saveProductFromForm(till, cftuo, kProductImportModule);

    // The inventory lines the save listed are dropped: an import prints no receipt.
    emptyProductWindow(till, cftuo);
    return true;
}

}  // namespace

bool importProducts(core::Till& till, int linesPerBracket) {
    const std::string path = platform::resolvePath(till.dataFolder + kProductImportFile);
    if (!core::importFileThere(till, path, "Tuotetietoja ei päivitetty."_w)) return true;
    const std::optional<core::ImportFile> read =
        core::readImportFile(till, path, till.dataFolder + kProductImportDoneFile);
    // A file that cannot be read was named by the reader; it stays for the next login.
    if (!read || !feedCanBeMoved(till)) return true;
    const std::vector<std::string>& lines = read->lines;
    const std::size_t headerEnd = feedHeaderEnd(lines);

    auto& cdsal = till.app->form<core::ProgressWindow>();
    cdsal.start(" Tuotetietojen päivitys tiedostosta \"tuo-tie.txt\""_w,
                static_cast<int>(lines.size()));
    auto& cftuo = till.app->form<ProductWindow>(till);
    till.currentModule = core::kProductsModule;
    // A new product is typed into empty fields; whatever the window held before is no part of it.
    emptyProductWindow(till, cftuo);

    const auto takeLine = [&](std::size_t n, core::ImportProgress& progress) {
        cdsal.step(static_cast<int>(n));
        if (n > headerEnd) importLine(till, cftuo, lines[n - 1], n, progress.refused);
    };
    const core::ImportRun run = core::takeImportLines(till, *read, takeLine, linesPerBracket);
    const std::optional<core::ImportProgress>& done = run.done;

    cdsal.hide();
    // Told by the till that took the last line, with the lines refused in every bracket.
    if (done && !done->refused.empty()) {
        till.boxes.show(core::refusedImportLinesText(kProductImportFile, done->refused),
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }
    emptyProductWindow(till, cftuo);
    till.currentModule = ' ';
    return run.stored;
}

}  // namespace products
