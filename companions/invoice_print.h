#pragma once
// The invoice print program's work (DAL03.EXE, also installed as DAL13.EXE): what its argument
// says and how the job DAL03.DAT becomes printed pages. Each page is headed by the document's 30
// header records, then as many print lines as the page has room for; the bank transfer form, when
// asked for, follows each copy on a page of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace companions {

struct InvoicePrintArgument {
    int copies = 0;
    std::string workFolder;  // ending with "/"
    std::string dataFolder;  // ending with "/"
    bool bankTransfer = false;
    std::string printMode;
};

// The one argument: the copies in three digits, the work folder, character 255 and the data folder;
// then, in DAL03.EXE's form, character 255, the bank transfer flag ("X") and the print mode, and in
// DAL13.EXE's form (`vatForm`) the print mode from its "VAT=" on. Nothing for another text.
std::optional<InvoicePrintArgument> parseInvoicePrintArgument(std::string_view argument,
                                                              bool vatForm);

// The lines of `copies` copies of the document (its 84-character records), pages of `pageLines`
// lines; a line beginning with a form feed begins a new page.
std::vector<std::string> invoicePrintLines(const std::vector<std::string>& records, int copies,
                                           int32_t pageLines, bool bankTransfer);

}  // namespace companions
