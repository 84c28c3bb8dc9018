/*
 * Lists a product's quantity store by store. Loading reads the store names into the hidden yrlist
 * and sizes the window by their number; haemuut then pairs each name with a quantity searched in
 * the sorted stock file. The place in yrlist is the store number, so its order must not change.
 * haemuut also enables or disables Ok, and listGotFocus reads that state to decide whether the
 * focus stays in the list.
 */
#include "products/store_stocks_dialog.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/amount_format.h"
#include "core/main_window.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "platform/text.h"

namespace products {

namespace {

using platform::Currency;
using namespace platform::literals;

constexpr std::size_t kStoreNameRecordSize = 15;
constexpr std::size_t kStoreNameWidth = 13;
// 16 bytes of key and 8 bytes of quantity.
constexpr std::size_t kStockRecordSize = 24;
constexpr std::size_t kStockKeySize = 16;
constexpr std::size_t kLineNameWidth = 20;
constexpr std::size_t kQuantityWidth = 9;
// A store number has three digits in the key.
constexpr int kLastKeyedStore = 999;
constexpr int kStoreRowHeight = 300;
// The dialog stands this much higher than its list: the caption, the button and the margins.
constexpr int kStoreFrameHeight = 900;
constexpr int kMargin = 60;
constexpr int kButtonHeight = 315;

std::string storeStockFile(const core::Till& till, const char* name) {
    return platform::resolvePath(till.dataFolder + name);
}

// The quantity of the key in the sorted records of Varasto.Dat, halving the records searched at
// each read; nullopt when no record has the key.
std::optional<Currency> findStoreQuantity(const platform::File& table, int64_t records,
                                          const std::string& key) {
    std::array<char, kStockRecordSize> record{};
    // Records count from 1. Of five records the third is read first, then the first or the fourth.
    // With no records the loop does not run and nothing is read.
    int64_t low = 1;
    int64_t high = records;
    while (high >= low) {
        const int64_t middle = (low + high) / 2;
        const int64_t offset = (middle - 1) * static_cast<int64_t>(kStockRecordSize);
        // The file may have become shorter since its size was taken; a record that cannot be read
        // whole ends the search as not found.
        if (table.readAt(offset, record) < kStockRecordSize) return std::nullopt;
        // Compares bytes as unsigned values, so the file has to be sorted that way too. The key
        // must hold at least 16 bytes.
        const int order = std::memcmp(record.data(), key.data(), kStockKeySize);
        if (order == 0) {
            int64_t raw = 0;
            // The quantity is stored lowest byte first: A8 61 and six zero bytes give 25000, which
            // is 2.5. The cast to unsigned char keeps a byte such as A8 from being widened as a
            // negative number and filling the higher bits.
            for (std::size_t byte = 0; byte < sizeof raw; ++byte) {
                raw |=
                    static_cast<int64_t>(static_cast<unsigned char>(record[kStockKeySize + byte]))
                    << (8 * byte);
            }
            return Currency::fromRaw(raw);
        }
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return std::nullopt;
}

// A text wider than the column is kept whole, so a long quantity makes its line longer rather than
// losing digits.
std::string alignedRight(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

StoreStocksDialog::StoreStocksDialog(ui::Application& app, core::Till& till)
    : Form(app, "cdlas"), till_(till) {
    onLoad = [this] { loadStoreNames(); };
    Lista.onGotFocus = [this] { listGotFocus(); };
    // Up and down are left to the list for scrolling; any other key closes.
    Lista.onKeyDown = [this](int& keyCode, int&) {
        if (keyCode != ui::kKeyUp && keyCode != ui::kKeyDown) hide();
    };
    Command.onKeyDown = [this](int&, int&) { hide(); };
    Command.onClick = [this] { hide(); };
}

void StoreStocksDialog::design() {
    productCode.clear();
    setCaption(" Tuotevarastot myymälöittäin"_w);
    setBorderStyle(ui::kBorderFixedDialog);
    setControlBox(false);
    move(0, 0, 4080, kStoreFrameHeight);
    Lista.move(120, kMargin, 3780, 0);
    Lista.setFontName("Courier New");
    Lista.setFontSize(9.75);
    Lista.setTabIndex(0);
    yrlist.setVisible(false);
    Command.setCaption("Ok");
    Command.move(1500, kMargin, 1080, kButtonHeight);
    Command.setTabIndex(1);
}

void StoreStocksDialog::loadStoreNames() {
    const std::string path = storeStockFile(till_, "Varasto.Lst");
    const std::string names =
        platform::fileExists(path) ? platform::File::openSharedRead(path).readAll() : "";
    // The division drops a last record cut short: 19 bytes give one store.
    const std::size_t stores = names.size() / kStoreNameRecordSize;
    // A long list is too narrow to give up a column for the indent.
    const std::string indent = stores <= kVisibleStores ? " " : "";
    yrlist.clear();
    for (std::size_t store = 0; store < stores; ++store) {
        yrlist.addItem(indent + names.substr(store * kStoreNameRecordSize, kStoreNameWidth));
    }
    const int rows = static_cast<int>(std::min<std::size_t>(stores, kVisibleStores));
    // Three stores make the list 900 high, put Ok at 60 + 900 + 60 = 1020 and the window at 1800.
    // Centring comes last because it needs the final height.
    Lista.setHeight(rows * kStoreRowHeight);
    Command.setTop(Lista.top() + Lista.height() + kMargin);
    setHeight(Lista.height() + kStoreFrameHeight);
    core::centreOnMainWindow(*this);
}

void StoreStocksDialog::haemuut() {
    Lista.clear();
    // Padded or cut to 13 characters, so that with three digits the key fills its 16 bytes.
    const std::string prefix = core::fittedLine(productCode, kStockKeySize - 3);
    const std::string path = storeStockFile(till_, "Varasto.Dat");
    std::optional<platform::File> table;
    if (platform::fileExists(path)) table.emplace(platform::File::openSharedRead(path));
    const int64_t records = table ? table->size() / static_cast<int64_t>(kStockRecordSize) : 0;
    {
        ui::ListControl::Filling lines(Lista);
        for (int store = 1; store <= yrlist.listCount(); ++store) {
            char number[16];
            std::snprintf(number, sizeof number, "%03d", store);
            // Store 1000 would give a key of 17 bytes, of which the first 16 end in "100", and so
            // show the stock of store 100. Stores beyond 999 therefore show 0.
            const Currency quantity =
                table && store <= kLastKeyedStore
                    ? findStoreQuantity(*table, records, prefix + number).value_or(Currency{})
                    : Currency{};
            lines.add(core::fittedLine(yrlist.list(store - 1), kLineNameWidth) +
                      alignedRight(core::formatInSystemNumbers(till_, quantity, "0.####"),
                                   kQuantityWidth));
        }
    }
    const bool scrolls = yrlist.listCount() > kVisibleStores;
    Command.setEnabled(!scrolls);
    if (scrolls) Lista.setTabIndex(0);
}

// A short list has nothing to scroll: the user reads it and closes with any key on Ok.
void StoreStocksDialog::listGotFocus() {
    // Ok is disabled when the list scrolls, and the focus then stays here.
    if (!Command.enabled()) return;
    // The selection is removed because no row is to look chosen once the focus is on Ok.
    Lista.setListIndex(-1);
    Command.setFocus();
}

}  // namespace products
