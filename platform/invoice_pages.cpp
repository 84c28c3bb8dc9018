/*
 * Turns the records of a document into printed lines. field reads a header record by its number
 * and trims it, addField sets it beside its label, and the add functions build the shop, customer
 * and terms blocks that invoicePageHeader joins. invoicePages makes that header once, repeats it
 * on each page above as many of the remaining records as fit, and lets startPage mark the page
 * breaks. Widths are counted in bytes, which works because the texts hold one byte a letter.
 */
#include "platform/invoice_pages.h"

#include <algorithm>
#include <string_view>

#include "invoicing/invoice_document_record.h"
#include "platform/text.h"

namespace platform {

namespace {

using namespace literals;
namespace r = invoicing::document_record;

// "Label             : ": the labels stand in 18 columns, as on the bank transfer form.
constexpr std::size_t kLabelWidth = 18;
// The widest line of the body, which the header keeps to.
constexpr std::size_t kLineWidth = invoicing::kDocumentRecordSize;
// The 2 is the ": " after the label, or the two blanks in its place: 84 - 18 - 2 leaves 64
// columns.
constexpr std::size_t kValueWidth = kLineWidth - kLabelWidth - 2;

// Numbers count from 1 and must not be lower. One past the end gives an empty text, so a short
// document merely lacks fields.
std::string record(const std::vector<std::string>& records, int32_t number) {
    return number <= static_cast<int32_t>(records.size())
               ? records[static_cast<std::size_t>(number - 1)]
               : std::string();
}

std::string field(const std::vector<std::string>& records, int32_t number) {
    return trim(record(records, number));
}

// A line under the label above it goes on without one.
std::string labelled(std::string_view label, std::string_view value) {
    // resize pads a short label with blanks and would cut one longer than 18 letters. With no
    // label and no value the whole line trims to an empty one.
    std::string line(label);
    line.resize(kLabelWidth, ' ');
    line += label.empty() ? "  " : ": ";
    return trimRight(line + std::string(value));
}

// A labelled field, nothing for an empty one; a long value goes on under its label.
void addField(std::vector<std::string>& lines, std::string_view label, const std::string& value) {
    // An empty value never enters the loop. A value of 79 letters gives a line of 64 and, under a
    // blank label, one of 15; each piece is trimmed, so blanks at the cut are lost.
    for (std::size_t at = 0; at < value.size(); at += kValueWidth)
        lines.push_back(labelled(at == 0 ? label : "", trim(value.substr(at, kValueWidth))));
}

// Record 8 is the due date of an invoice, the validity of an offer and the delivery time of an
// order confirmation.
std::string dueDateLabel(const std::string& title) {
    // The word may stand anywhere in the title; a title with neither word gets the due date label.
    if (title.find("TARJOUS") != std::string::npos) return "Voimassa";
    if (title.find("TILAUSVAHVISTUS") != std::string::npos) return "Toimitusaika";
    return "Eräpäivä"_w;
}

void addShop(std::vector<std::string>& lines, const std::vector<std::string>& records) {
    for (int32_t number = r::kStoreHeaderLine; number <= r::kLastStoreHeaderLine; ++number) {
        if (const std::string line = field(records, number); !line.empty()) lines.push_back(line);
    }
    addField(lines, "Y-tunnus", field(records, r::kBusinessId));
    addField(lines, "Puhelin", field(records, r::kPhone));
    addField(lines, "Faksi", field(records, r::kFax));
}

void addCustomer(std::vector<std::string>& lines, const std::vector<std::string>& records) {
    // The label goes to the first address line that is filled, not to the first record, and is
    // blanked after that.
    std::string label = "Asiakas";
    for (int32_t number = r::kFirstAddressLine; number <= r::kLastAddressLine; ++number) {
        const std::string line = field(records, number);
        if (line.empty()) continue;
        addField(lines, label, line);
        label = "";
    }
    addField(lines, "Asiakasnumero", field(records, r::kCustomerCode));
}

void addTerms(std::vector<std::string>& lines, const std::vector<std::string>& records) {
    addField(lines, "Numero", field(records, r::kNumber));
    addField(lines, "Päiväys"_w, field(records, r::kInvoiceDate));
    addField(lines, "Viitenumero", field(records, r::kReferenceNumber));
    addField(lines, "Asiakkaan viite", field(records, r::kCustomerReference));
    addField(lines, "Toimitus", field(records, r::kDeliveryText));
    addField(lines, "Maksuehto", field(records, r::kPaymentTerms));
    addField(lines, dueDateLabel(field(records, r::kTitle)), field(records, r::kDueDate));
    addField(lines, "Viivästyskorko"_w, field(records, r::kOverdueInterest));
    addField(lines, "Myyjä"_w, field(records, r::kSellerName));
    addField(lines, "Verkkolaskuosoite", field(records, r::kEInvoiceAddress));
    addField(lines, "Pankkiyhteys", field(records, r::kBankConnection1));
    // The second account goes on under the first, and takes the label itself when the first is
    // empty.
    addField(lines, field(records, r::kBankConnection1).empty() ? "Pankkiyhteys" : "",
             field(records, r::kBankConnection2));
}

void startPage(std::vector<std::string>& lines, std::vector<std::string> page) {
    // The form feed is put into the page's first line, so it adds no line to the count; the very
    // first page gets none and printing starts without an empty sheet.
    if (!lines.empty() && !page.empty()) page.front().insert(0, 1, '\f');
    lines.insert(lines.end(), page.begin(), page.end());
}

}  // namespace

std::vector<std::string> invoicePageHeader(const std::vector<std::string>& records) {
    // The title line and the blank lines between the blocks stay even where the fields are empty,
    // so a header has at least five lines.
    std::vector<std::string> lines = {field(records, r::kTitle), ""};
    addShop(lines, records);
    lines.emplace_back();
    addCustomer(lines, records);
    lines.emplace_back();
    addTerms(lines, records);
    if (const std::string remark = field(records, r::kInvoiceRemark); !remark.empty()) {
        lines.emplace_back();
        lines.push_back(remark);
    }
    lines.emplace_back();
    return lines;
}

std::vector<std::string> bankTransferForm(const std::vector<std::string>& records) {
    const auto value = [&](int32_t number) { return field(records, number); };
    // Unlike the page header, the form keeps a line for an empty field, so it has 11 lines for
    // every document; long values are not broken.
    std::vector<std::string> form = {
        "TILISIIRTO",
        std::string(40, '='),
        labelled("Saajan tilinumero", value(r::kBankConnection1)),
        labelled("", value(r::kBankConnection2)),
        labelled("Saaja", value(r::kStoreHeaderLine)),
        labelled("Maksaja", value(r::kFirstAddressLine)),
    };
    for (int32_t line = r::kFirstAddressLine + 1; line < r::kFirstAddressLine + 3; ++line)
        form.push_back(labelled("", value(line)));
    form.push_back(labelled("Viitenumero", value(r::kReferenceNumber)));
    form.push_back(labelled("Eräpäivä"_w, value(r::kDueDate)));
    // The total's amount stands right-aligned in the record's first 14 columns, "EUR" after it.
    form.push_back(labelled("Euro", trim(left(record(records, r::kTotalText), 14))));
    return form;
}

std::vector<std::string> invoicePages(const std::vector<std::string>& records, int copies,
                                      int32_t pageLines, bool bankTransfer) {
    const std::vector<std::string> header = invoicePageHeader(records);
    // At least one record a page, or the loop below would never advance. The subtraction is
    // signed, so a header taller than the page goes negative instead of wrapping; 28 lines with a
    // header of 26 leave room for 2.
    const auto room = static_cast<std::size_t>(
        std::max<int32_t>(1, pageLines - static_cast<int32_t>(header.size())));
    // Index of the first print line, as the header records fill the places before it.
    const auto firstLine = static_cast<std::size_t>(invoicing::kDocumentHeaderRecords);

    std::vector<std::string> lines;
    for (int copy = 0; copy < copies; ++copy) {
        std::size_t next = firstLine;
        // The body runs at least once, so a document without print lines still gets a page with
        // its header for each copy.
        do {
            std::vector<std::string> page = header;
            for (std::size_t n = 0; n < room && next < records.size(); ++n, ++next)
                page.push_back(trimRight(records[next]));
            startPage(lines, std::move(page));
        } while (next < records.size());
        // The form is neither headed nor counted against pageLines.
        if (bankTransfer) startPage(lines, bankTransferForm(records));
    }
    return lines;
}

}  // namespace platform
