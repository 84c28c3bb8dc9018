#include "goodsin/order_books.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "core/field_value.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "platform/file.h"
#include "platform/record_codec.h"
#include "platform/text.h"

namespace goodsin {

namespace {

using platform::Currency;
using platform::File;

constexpr std::size_t kBookRow = OrderBookRecord::kSize;
constexpr std::size_t kBookCodeWidth = decltype(OrderBookRecord::itemCode)::kSize;
// The code, then quantity and price as eight bytes each, then the id.
constexpr std::size_t kBookIdOffset = kBookCodeWidth + 2 * 8;
constexpr std::size_t kBookIdWidth = decltype(OrderBookRecord::orderId)::kSize;

std::string copyPathOf(const std::string& book) {
    return book.substr(0, book.size() - 4) + ".0TX";
}

// The row a booking writes, from "quantity/order id".
OrderBookRecord bookedRow(std::string_view itemCode, std::string_view quantityAndOrder,
                          Currency price) {
    const std::size_t slash = quantityAndOrder.find('/');
    if (slash == std::string_view::npos) {
        throw std::invalid_argument("order book booking without \"/\": " +
                                    std::string(quantityAndOrder));
    }
    OrderBookRecord row;
    row.itemCode = itemCode;
    row.quantity = core::amountValue(quantityAndOrder.substr(0, slash));
    if (row.quantity < Currency()) row.quantity = Currency();
    row.price = price;
    row.orderId = platform::trim(quantityAndOrder.substr(slash + 1));
    return row;
}

bool sameBookRow(std::string_view stored, const std::array<char, kBookRow>& row) {
    return stored.substr(0, kBookCodeWidth) == std::string_view(row.data(), kBookCodeWidth) &&
           stored.substr(kBookIdOffset, kBookIdWidth) ==
               std::string_view(row.data() + kBookIdOffset, kBookIdWidth);
}

// The book without row `index` (from 0) replaces it: the remaining whole rows go into the copy
// ".0TX", emptied first so that nothing an earlier run left there comes back, which is renamed
// over the book. Within the bracket the journal first keeps all the book holds and notes a copy
// it creates, so that a rollback puts the book back and removes the copy. A book left without rows
// is deleted.
void removeBookRow(core::Till& till, const std::string& book, const std::string& bytes,
                   std::size_t index) {
    const std::string_view before = std::string_view(bytes).substr(0, index * kBookRow);
    const std::string_view after = std::string_view(bytes).substr((index + 1) * kBookRow);
    if (before.empty() && after.empty()) {
        till.rollbackJournal.keepWhole(File::openSharedRead(book));
        platform::deleteFile(book);
        return;
    }
    const std::string copy = platform::resolvePath(copyPathOf(book));
    till.rollbackJournal.beforeReplace(book, copy);
    {
        File written = File::open(copy, platform::Access::ReadWrite, platform::Share::DenyWrite,
                                  platform::Create::IfMissing);
        written.truncate(0);
        if (!before.empty()) written.writeAt(0, before);
        written.writeAt(static_cast<int64_t>(before.size()), after);
    }
    platform::renameFile(copy, book);
    platform::flushFolder(till.dataFolder);
}

// The book's name in the data folder as the program spells it: opening it looks for another
// spelling only when that one is not found.
std::string orderBookName(const core::Till& till, std::int32_t supplierKeyRecord) {
    char name[24];
    std::snprintf(name, sizeof name, "%08d.0TT", supplierKeyRecord);
    return till.dataFolder + name;
}

std::string openOrderRowsName(const core::Till& till) {
    return till.programFolder + "Dalmo.OST";
}

}  // namespace

std::string orderBookPath(const core::Till& till, std::int32_t supplierKeyRecord) {
    return platform::resolvePath(orderBookName(till, supplierKeyRecord));
}

std::string openOrderRowsPath(const core::Till& till) {
    return platform::resolvePath(openOrderRowsName(till));
}

void updateSupplierOrderBook(core::Till& till, std::int32_t supplierKeyRecord,
                             std::string_view itemCode, std::string_view quantityAndOrder,
                             Currency price) {
    if (till.writeModeDepth <= 0 || !till.rollbackJournal.active()) {
        throw std::logic_error("an order book is written only inside the posting's write bracket");
    }
    const OrderBookRecord booked = bookedRow(itemCode, quantityAndOrder, price);
    // Forgotten before anything is written: a booking that fails halfway may yet have made it.
    if (till.goodsin.missingOrderBooks) till.goodsin.missingOrderBooks->erase(supplierKeyRecord);
    const std::array<char, kBookRow> encoded = platform::encodeRecord(booked);
    const std::string book = orderBookPath(till, supplierKeyRecord);

    std::string bytes;
    std::optional<std::size_t> removed;
    {
        File file = core::openWithBracket(till, book);
        bytes = file.readAll();
        bytes.resize(bytes.size() / kBookRow * kBookRow);
        for (std::size_t index = 0; index * kBookRow < bytes.size(); ++index) {
            if (!sameBookRow(std::string_view(bytes).substr(index * kBookRow, kBookRow), encoded))
                continue;
            if (booked.quantity == Currency()) {
                removed = index;
                break;
            }
            file.writeAt(static_cast<int64_t>(index * kBookRow), encoded);
            return;
        }
        // The new row takes the place of a torn tail.
        if (!removed && booked.quantity > Currency()) {
            file.writeAt(static_cast<int64_t>(bytes.size()), encoded);
        }
    }
    if (removed) removeBookRow(till, book, bytes, *removed);
}

bool extractOpenOrderRows(core::Till& till, std::string_view itemCode) {
    const GoodsReceiptWindow& cfost = till.app->form<GoodsReceiptWindow>(till);
    const int32_t supplier = core::findOrCreateKeyRecord(till, "H" + cfost.akoodi2.text());
    std::optional<std::set<int32_t>>& missing = till.goodsin.missingOrderBooks;
    const bool missingKept = missing && till.writeModeDepth > 0;
    if (missingKept && missing->contains(supplier)) return false;
    std::optional<File> opened;
    try {
        opened.emplace(File::openSharedRead(orderBookName(till, supplier)));
    } catch (const platform::FileError& error) {
        if (error.failure().kind != platform::OpenFailure::Kind::Missing) throw;
        if (missingKept) missing->insert(supplier);
        return false;
    }
    // Read a slice at a time into one buffer: a large book is never held whole, and a book of
    // thousands of rows takes a few reads.
    const File& file = *opened;
    const std::string code = platform::FixedString<kBookCodeWidth>(itemCode).str();
    std::array<char, kBookRow * 2048> slice;
    std::string rows;
    for (int64_t offset = 0;;) {
        const std::size_t read = file.readAt(offset, slice);
        const std::string_view bytes(slice.data(), read);
        for (std::size_t at = 0; at + kBookRow <= read; at += kBookRow) {
            if (std::memcmp(slice.data() + at, code.data(), kBookCodeWidth) == 0) {
                rows.append(bytes.substr(at, kBookRow));
            }
        }
        if (read < slice.size()) break;
        offset += static_cast<int64_t>(read);
    }
    // Written over in place rather than deleted and made again: the same rows for the dialog,
    // without a new file's cost on every product shown.
    const std::string extract = openOrderRowsName(till);
    if (rows.empty()) {
        platform::deleteFile(extract);
        return false;
    }
    File written = File::open(extract, platform::Access::ReadWrite, platform::Share::DenyWrite,
                              platform::Create::IfMissing);
    written.writeAt(0, rows);
    if (written.size() > static_cast<int64_t>(rows.size())) {
        written.truncate(static_cast<int64_t>(rows.size()));
    }
    return true;
}

MissingOrderBooksKept::MissingOrderBooksKept(core::Till& till) : till_(till) {
    if (till.writeModeDepth <= 0) {
        throw std::logic_error("missing order books are kept only inside a write bracket");
    }
    if (till.goodsin.missingOrderBooks) {
        throw std::logic_error("missing order books are already kept");
    }
    till.goodsin.missingOrderBooks.emplace();
}

MissingOrderBooksKept::~MissingOrderBooksKept() {
    till_.goodsin.missingOrderBooks.reset();
}

}  // namespace goodsin
