#include "invoicing/invoice_text_file.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "core/day_close_service.h"
#include "core/item_index.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/text_filters.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "invoicing/account_balance.h"
#include "invoicing/invoice_text_lines.h"
#include "platform/file.h"
#include "platform/text.h"

namespace invoicing {

namespace {

constexpr int16_t kCollectiveInvoice = 3;
constexpr int16_t kFirstDocumentCode = 87;
constexpr std::string_view kLineEnd = "\r\n";

bool isOfferOrOrder(int16_t code) {
    return (code >= 87 && code <= 89) || (code >= 97 && code <= 99);
}

bool isRecipe(int16_t code) {
    return code == 95 || code == 96;
}

std::string tagTextOf(const core::Till& till, const InvoiceTextSale& sale) {
    if (isOfferOrOrder(sale.paymentCode)) {
        return documentTagText(sale.numberCaption, sale.detailCaption, till.signIn.sellerCode,
                               sale.customerKeyRecord, sale.customerReference);
    }
    if (isRecipe(sale.paymentCode))
        return recipeTagText(sale.detailCaption, till.signIn.sellerCode);
    return "";
}

// The name after the key's type letter; "*" for no key, as for a header key.
std::string keyNameOrStar(const core::Till& till, int32_t keyRecordNumber) {
    const std::string name = keyRecordNumber < 1 ? "" : core::keyName(till, keyRecordNumber);
    return name.empty() ? "*" : name;
}

// The product of a coded line as the register has it now; nullopt when it is gone.
std::optional<MailProduct> registeredProduct(core::Till& till, const std::string& code) {
    const core::FoundItem found = core::findItemByCode(till, platform::trimRight(code));
    if (!found.product) return std::nullopt;
    const products::ProductRecord& product = *found.product;
    return MailProduct{product.code.str(),
                       product.name.str(),
                       product.unit.str(),
                       keyNameOrStar(till, product.classKeyRecord),
                       keyNameOrStar(till, product.groupKeyRecord),
                       product.vatPercent};
}

// A product gone from the register is told by its sale line, never by the product the item
// buffer held before.
MailProduct soldProduct(const sale::SaleLineRecord& line) {
    return {line.itemCode.str(), line.lineText.str(), "", "*", "*", line.vatPercent};
}

struct WrittenText {
    std::string lines;
    std::string mail;
};

WrittenText composeText(core::Till& till, const InvoiceTextSale& sale, bool withHeader,
                        bool withMail) {
    const bool collective = sale.paymentCode == kCollectiveInvoice;
    WrittenText text;
    // Room for every line with a heading before it: a long sale is not copied over and over as
    // its text grows.
    text.lines.reserve((sale.lines.size() * 3 + 3) * (kInvoiceLineWidth + kLineEnd.size()));
    const auto add = [&](const std::string& line) { text.lines.append(line).append(kLineEnd); };
    if (withHeader) {
        add(headerLine(sale.customerKeyRecord, till.transactionTime, tagTextOf(till, sale)));
    }
    if (collective) {
        add(voucherLine(till.storeRecord.tillId.str(), sale.voucherNumber, till.transactionTime,
                        sale.customerReference));
    }
    const ItemLineStyle style = itemLineStyle(till, sale.paymentCode);
    const bool headings = till.registry.get("Kuitit", "Tuoteluokkarivi", "Ei") == "On" &&
                          sale.paymentCode < kFirstDocumentCode;
    const int16_t before = collective ? 1 : 0;
    // A sale names few products many times: each is looked up once.
    std::map<std::string, std::optional<MailProduct>> products;
    std::string lastCode;
    for (std::size_t index = 0; index < sale.lines.size(); ++index) {
        const auto n = static_cast<int16_t>(index + 1);
        const auto& line = sale.lines[index];
        if (platform::trimRight(line.itemCode.view()).empty()) {
            add(indentedTextLine(line.lineText.str()));
            continue;
        }
        const std::string code = line.itemCode.str();
        auto found = products.find(code);
        if (found == products.end())
            found = products.emplace(code, registeredProduct(till, code)).first;
        lastCode = code;
        const MailProduct product = found->second.value_or(soldProduct(line));
        if (headings) {
            if (n + before > 1) add(std::string(kInvoiceLineWidth, ' '));
            add(indentedTextLine(product.className));
        }
        add(itemLine(till, line, style));
        if (withMail) text.mail += mailItemLine(product, line) + std::string(kLineEnd);
    }
    if (collective) add(std::string(kInvoiceLineWidth, ' '));
    // The item buffer holds the product of the last coded line, as the lines were read.
    if (!lastCode.empty()) {
        core::holdFoundItem(till, core::findItemByCode(till, platform::trimRight(lastCode)));
    }
    return text;
}

int64_t sizeOf(const std::string& path) {
    if (!platform::fileExists(path)) return 0;
    return platform::File::openSharedRead(path).size();
}

// The sale's block, whole or not at all, and once: a failed write cuts the file back to its length
// before. Inside a bracket the rollback would cut it too, but the bracket may yet be left. Outside
// one the block gets a bracket of its own, whose journal takes back a part the cut could not
// before any till's next change, so that the sale's repeat appends it once, never after a part.
void appendBlock(core::Till& till, const std::string& path, const std::string& block) {
    if (!till.rollbackJournal.active()) {
        const uint64_t commits = till.rollbackJournal.commitCount();
        // The bracket stamps its own time; the sale's texts go on with the time they were made at.
        const double saleTime = till.transactionTime;
        try {
            core::WriteModeScope bracket(till);
            appendBlock(till, path, block);
            bracket.commit();
            till.transactionTime = saleTime;
        } catch (const platform::FileError& error) {
            till.transactionTime = saleTime;
            if (till.rollbackJournal.commitCount() == commits) throw;
            // Past its commit the block stands: only the bracket's finishing waits for the disk.
            throw BlockAppendedUnfinished(error.what(), error.failure());
        }
        return;
    }
    platform::File file = core::openWithBracket(till, path);
    const int64_t before = file.size();
    try {
        file.writeAt(before, block);
    } catch (const platform::FileError&) {
        // The failure being passed on is what the cashier is told; a cut that fails as well is
        // taken back with the bracket.
        try {
            file.truncate(before);
        } catch (const platform::FileError&) {
        }
        throw;
    }
}

std::string mailFilePathOf(const core::Till& till, int32_t voucherNumber);

// The mail file is made anew: a later sale of the same till and voucher number replaces it.
void writeMailFile(core::Till& till, int32_t voucherNumber, const std::string& address,
                   const std::string& items) {
    if (address.empty()) return;
    core::makeDirectoryQuietly(till.dataFolder + "upload");
    core::replaceWithBracket(till, mailFilePathOf(till, voucherNumber),
                             mailEntryLine(till.shopHeader1, address, till.transactionTime) +
                                 std::string(kLineEnd) + items);
}

std::string mailFilePathOf(const core::Till& till, int32_t voucherNumber) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06d", voucherNumber);
    return platform::resolvePath(till.dataFolder + "upload/" + till.storeRecord.tillId.str() +
                                 digits + ".0EM");
}

}  // namespace

std::string invoiceTextPath(const core::Till& till) {
    return platform::resolvePath(till.workFolder + "lasku.tmp");
}

std::string mailFilePath(const core::Till& till, int32_t voucherNumber) {
    return mailFilePathOf(till, voucherNumber);
}

void writeInvoiceTextFile(core::Till& till, const InvoiceTextSale& sale) {
    const bool collective = sale.paymentCode == kCollectiveInvoice;
    const std::string address = isOfferOrOrder(sale.paymentCode) || isRecipe(sale.paymentCode)
                                    ? std::string()
                                    : core::extractMailtoAddress(sale.customerNotes);
    if (collective) {
        const std::string path =
            platform::resolvePath(pendingInvoiceLinesPath(till, sale.customerKeyRecord));
        const bool newFile = sizeOf(path) < static_cast<int64_t>(kInvoiceLineWidth);
        const WrittenText text = composeText(till, sale, newFile, !address.empty());
        appendBlock(till, path, text.lines);
        writeMailFile(till, sale.voucherNumber, address, text.mail);
        return;
    }
    core::dayCloseService(till).clearAccountTotals(till);
    const WrittenText text = composeText(till, sale, true, !address.empty());
    core::replaceWithBracket(till, invoiceTextPath(till), text.lines);
    writeMailFile(till, sale.voucherNumber, address, text.mail);
}

}  // namespace invoicing
