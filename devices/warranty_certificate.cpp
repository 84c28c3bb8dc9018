/*
 * Prints a warranty certificate for the lines of the last sale that carry a warranty period. The
 * till's print buffer is used twice for each: first it carries four entries from the composing
 * loop to the printing method, then the finished certificate lines to the receipt printer. The
 * printing method therefore reads the entries into strings before it clears the buffer, and leaves
 * it empty on each return past the null check.
 */
#include "devices/warranty_certificate.h"

#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/item_index.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "devices/print_buffer.h"
#include "devices/receipt_printing.h"
#include "devices/sale_receipt_view.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "ui/controls.h"

namespace devices {

namespace {

using namespace platform::literals;

const std::string kBlankLine(38, ' ');
const std::string kCertificateRule = " " + std::string(36, '-') + " ";
// "MÄÄRÄ" as a DOS code page printer shows it: byte 0x8E is "Ä" there.
const std::string kQuantityLabel = " M\x8e\x8eR\x8e .. : ";

struct CertificateProduct {
    std::string name;
    std::string unit;
};

// Read into a buffer of its own: the product in front of the till stays as it is.
CertificateProduct productOf(core::Till& till, const std::string& code,
                             const std::string& lineText) {
    core::IndexEntryRecord entry;
    const int32_t number = core::searchItemIndex(till, code, entry);
    const auto product = number > 0 ? core::readRecord<products::ProductRecord>(
                                          till.files.at(core::kItemSlot), number)
                                    : std::nullopt;
    // A product not found takes the whole line text as its name, so the " TUNNUS . : " line, which
    // depends on a difference in length, is left out.
    if (!product) return {platform::trim(lineText), ""};
    std::string name = platform::trim(product->name.view());
    // The slash becomes a blank rather than being removed, because the name's length later tells
    // where the typed text starts.
    if (name.ends_with('/')) name.back() = ' ';
    return {name, product->unit.str()};
}

// The template of the period, created with its one sentence on first use.
std::vector<std::string> warrantyText(core::Till& till, const std::string& months) {
    const std::string path = platform::resolvePath(till.dataFolder + "TAKUU." + months);
    // Only a missing template is written, so a text edited by the shop stays.
    if (!platform::fileExists(path)) {
        core::replaceTextFile(till, path, "   Takuuaika on "_w + months + " kk ostopäivästä\r\n"_w);
    }
    return core::readTextLines(till, path).value_or(std::vector<std::string>{});
}

// The receipt's last line with "Takuunro" over its columns 2 to 9.
std::string warrantyNumberLine(core::Till& till) {
    SaleReceiptView* sale = saleReceiptView(till, false);
    const ui::ListBox* receipt = sale == nullptr ? nullptr : &sale->receiptLines();
    std::string line = receipt != nullptr && receipt->listCount() > 0
                           ? receipt->list(receipt->listCount() - 1)
                           : std::string();
    // Padded to 9 characters because replace throws when its start lies past the end, as with an
    // empty line; index 1 and length 8 are columns 2 to 9.
    if (line.size() < 9) line.resize(9, ' ');
    return line.replace(1, 8, "Takuunro");
}

}  // namespace

void composeWarrantyCertificates(core::Till& till) {
    ui::ListBox* buffer = printBuffer(till);
    if (buffer == nullptr) return;
    const SaleReceiptView* view = saleReceiptView(till, false);
    if (view == nullptr) return;
    const ReceiptSale sold = view->receiptSale(till);
    // Sale lines are counted from 1, up to and including previousLineCount.
    for (int16_t n = 1; n <= sold.previousLineCount; ++n) {
        const sale::SaleLineRecord& line = sold.lines.at(static_cast<std::size_t>(n));
        if (line.warrantyMonths < 1) continue;
        std::string quantity = core::formatAmount(line.quantity, 100);
        // The point gives way to the desktop's decimal sign for the paper; the printing method
        // turns it back to test the quantity, "1.5" to "1,5" to "1.5".
        if (const auto point = quantity.find('.'); point != std::string::npos) {
            quantity[point] = till.systemDecimalSeparator;
        }
        buffer->clear();
        // The order of these four entries is the contract with printWarrantyCertificate, which
        // reads them by index 0 to 3.
        buffer->addItem(std::to_string(line.warrantyMonths));
        buffer->addItem(line.itemCode.str());
        buffer->addItem(quantity);
        buffer->addItem(line.lineText.str());
        printWarrantyCertificate(till);
    }
}

void printWarrantyCertificate(core::Till& till) {
    ui::ListBox* buffer = printBuffer(till);
    if (buffer == nullptr) return;
    const std::string months = buffer->list(0);
    const std::string code = buffer->list(1);
    const std::string quantity = buffer->list(2);
    const std::string lineText = buffer->list(3);
    std::string decimal = quantity;
    if (const auto sign = decimal.find(till.systemDecimalSeparator); sign != std::string::npos) {
        decimal[sign] = '.';
    }
    // A returned or zero quantity gets no certificate, and this test comes before the template is
    // read or created.
    if (platform::leadingDecimal(decimal) <= 0) {
        buffer->clear();
        return;
    }
    const std::vector<std::string> text = warrantyText(till, months);
    const CertificateProduct product = productOf(till, code, lineText);
    const std::string typed = platform::trim(lineText);

    std::vector<std::string> lines = {" **********  TAKUUTODISTUS  ********* ", kBlankLine,
                                      core::centreReceiptLine(till.shopHeader1)};
    for (const std::string* header : {&till.shopHeader2, &till.shopHeader3}) {
        if (!header->empty()) lines.push_back(core::centreReceiptLine(*header));
    }
    lines.push_back(kBlankLine);
    lines.push_back(" TUOTE .. : " + code);
    lines.push_back(" NIMI ... : " + product.name);
    // Both are trimmed, so equal lengths mean nothing was typed after the name. With the name
    // "KELLO /" (7 characters) and the line "KELLO /A123", the text from character 8 on, "A123",
    // is shown.
    if (typed.size() != product.name.size()) {
        lines.push_back(" TUNNUS . : " + platform::trimLeft(platform::mid(
                                             typed, static_cast<long>(product.name.size()) + 1)));
    }
    lines.push_back(kQuantityLabel + quantity + " " + product.unit);
    lines.push_back(kBlankLine);
    for (const std::string& line : text) lines.push_back(" " + line);
    lines.push_back(kBlankLine);
    lines.push_back(kCertificateRule);
    lines.push_back(warrantyNumberLine(till));
    lines.push_back(kCertificateRule);

    buffer->clear();
    for (const std::string& line : lines) buffer->addItem(line);
    printReceiptBuffer(till, "");
    buffer->clear();
}

}  // namespace devices
