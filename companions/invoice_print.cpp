#include "companions/invoice_print.h"

#include <algorithm>

#include "invoicing/invoice_document_record.h"
#include "platform/text.h"

namespace companions {

namespace {

using namespace platform::literals;

constexpr char kFolderSeparator = '\xFF';
constexpr std::size_t kCopyDigits = 3;
constexpr std::string_view kVatMode = "VAT=";

std::string folderText(std::string_view folder) {
    std::string text(folder);
    if (!text.ends_with('/')) text += '/';
    return text;
}

std::string headerRecord(const std::vector<std::string>& records, int32_t record) {
    return record <= static_cast<int32_t>(records.size())
               ? platform::trim(records[static_cast<std::size_t>(record - 1)])
               : std::string();
}

std::vector<std::string> bankTransferForm(const std::vector<std::string>& records) {
    namespace r = invoicing::document_record;
    const auto field = [&](int32_t record) { return headerRecord(records, record); };
    std::vector<std::string> form = {
        "TILISIIRTO",
        std::string(40, '='),
        "Saajan tilinumero : " + field(r::kBankConnection1),
        "                    " + field(r::kBankConnection2),
        "Saaja             : " + field(r::kStoreHeaderLine),
        "Maksaja           : " + field(r::kFirstAddressLine),
    };
    for (int32_t line = r::kFirstAddressLine + 1; line < r::kFirstAddressLine + 3; ++line)
        form.push_back("                    " + field(line));
    form.push_back("Viitenumero       : " + field(r::kReferenceNumber));
    form.push_back("Eräpäivä          : "_w + field(r::kDueDate));
    form.push_back("Euro              : " +
                   platform::trim(platform::left(headerRecord(records, r::kTotalText), 14)));
    return form;
}

void startPage(std::vector<std::string>& lines, std::vector<std::string> page) {
    if (!lines.empty() && !page.empty()) page.front().insert(0, 1, '\f');
    lines.insert(lines.end(), page.begin(), page.end());
}

}  // namespace

std::optional<InvoicePrintArgument> parseInvoicePrintArgument(std::string_view argument,
                                                              bool vatForm) {
    if (argument.size() <= kCopyDigits ||
        !std::all_of(argument.begin(), argument.begin() + kCopyDigits, platform::isDigit)) {
        return std::nullopt;
    }
    InvoicePrintArgument parsed;
    parsed.copies = std::stoi(std::string(argument.substr(0, kCopyDigits)));
    const std::string_view rest = argument.substr(kCopyDigits);
    const std::size_t work = rest.find(kFolderSeparator);
    if (work == std::string_view::npos || work == 0) return std::nullopt;
    parsed.workFolder = folderText(rest.substr(0, work));
    const std::string_view afterWork = rest.substr(work + 1);
    if (vatForm) {
        const std::size_t mode = afterWork.find(kVatMode);
        if (mode == std::string_view::npos || mode == 0) return std::nullopt;
        parsed.dataFolder = folderText(afterWork.substr(0, mode));
        parsed.printMode = afterWork.substr(mode);
        return parsed;
    }
    const std::size_t data = afterWork.find(kFolderSeparator);
    if (data == std::string_view::npos || data == 0) return std::nullopt;
    parsed.dataFolder = folderText(afterWork.substr(0, data));
    const std::string_view flags = afterWork.substr(data + 1);
    parsed.bankTransfer = !flags.empty() && flags.front() == 'X';
    parsed.printMode = flags.empty() ? std::string() : std::string(flags.substr(1));
    return parsed;
}

std::vector<std::string> invoicePrintLines(const std::vector<std::string>& records, int copies,
                                           int32_t pageLines, bool bankTransfer) {
    const auto headerCount =
        std::min<std::size_t>(records.size(), invoicing::kDocumentHeaderRecords);
    std::vector<std::string> header;
    for (std::size_t n = 0; n < headerCount; ++n) header.push_back(platform::trimRight(records[n]));
    const auto room = static_cast<std::size_t>(
        std::max<int32_t>(1, pageLines - static_cast<int32_t>(header.size())));

    std::vector<std::string> lines;
    for (int copy = 0; copy < copies; ++copy) {
        std::size_t next = headerCount;
        do {
            std::vector<std::string> page = header;
            for (std::size_t n = 0; n < room && next < records.size(); ++n, ++next)
                page.push_back(platform::trimRight(records[next]));
            startPage(lines, std::move(page));
        } while (next < records.size());
        if (bankTransfer) startPage(lines, bankTransferForm(records));
    }
    return lines;
}

}  // namespace companions
