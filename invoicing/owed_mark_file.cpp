/*
 * Reads the mark at a path, tells the user of faults and builds the document from a mark.
 * markToMake and readMarkQuietly share readMark and differ in what follows a failure: the first
 * shows a box, the second just returns nullopt. A mark that raises FileError while being read
 * stays where it is; one that is no plain file, too long or of another layout goes to
 * setMarkAside.
 */
#include "invoicing/owed_mark_file.h"

#include <cstdint>

#include "core/damaged_data_file.h"
#include "core/till.h"
#include "invoicing/invoice_document_build.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace invoicing {

using namespace platform::literals;

namespace {

// Leaves room for the other fields beside the 2 MiB the invoice text may take.
constexpr int64_t kMostBytes = 3 * 1024 * 1024;

std::optional<OwedInvoice> readMark(const std::string& path) {
    const std::optional<std::string> bytes = markBytes(path, kMostBytes);
    if (!bytes) return std::nullopt;
    return decodeOwedInvoice(*bytes);
}

}  // namespace

void setMarkAside(core::Till& till, const std::string& path, const std::string& finding) {
    try {
        tellOwedProblem(
            till, core::setAsideDamaged(path, finding, "Siitä ei tehty eikä tulostettu laskua."_w)
                      .what());
    } catch (const platform::FileError& error) {
        tellOwedProblem(till, error.what());
    }
}

std::optional<std::string> markBytes(const std::string& path, int64_t mostBytes) {
    // Asked before the file is opened, so an oversized file is never loaded.
    if (platform::notPlainFileAt(path) || platform::fileLength(path) > mostBytes)
        return std::nullopt;
    return platform::File::openSharedRead(path).readAll();
}

void tellOwedProblem(core::Till& till, const std::string& text) {
    till.boxes.show(text, ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
}

bool markStands(const std::string& path) {
    // The second question lets a folder or link count as standing, so markToMake sets it aside
    // instead of passing it over.
    return platform::fileExists(path) || platform::notPlainFileAt(path);
}

std::optional<OwedInvoice> markToMake(core::Till& till, const std::string& path) {
    if (!markStands(path)) return std::nullopt;
    try {
        std::optional<OwedInvoice> owed = readMark(path);
        if (!owed) setMarkAside(till, path, "Laskun tekomerkintä ei ole kassan omaa muotoa"_w);
        return owed;
    } catch (const platform::FileError& error) {
        tellOwedProblem(till, error.what());
        return std::nullopt;
    }
}

std::optional<OwedInvoice> readMarkQuietly(const std::string& path) {
    try {
        return readMark(path);
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

bool markOfStoredInvoice(const std::string& path) {
    // An unreadable mark answers false, just like one not yet stored.
    const std::optional<OwedInvoice> owed = readMarkQuietly(path);
    return owed && owed->stored;
}

void buildFromMark(core::Till& till, const OwedInvoice& owed) {
    InvoiceDocumentSale sale;
    sale.paymentCode = owed.paymentCode;
    sale.internal = owed.kind == InvoiceDocumentKind::InternalInvoice;
    sale.body.hasGoodsLines = owed.hasGoodsLines;
    sale.customerFrameCaption = owed.customerFrameCaption;
    sale.customerGroup = owed.customerGroup;
    sale.detailCaption = owed.detailCaption;
    sale.deliveryDate = owed.deliveryDate;
    sale.customerReference = owed.customerReference;
    // Points at the caller's mark, which must live until the build returns.
    sale.owed = &owed;
    buildInvoiceDocument(till, owed.kind, sale);
}

}  // namespace invoicing
