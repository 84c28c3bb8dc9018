#pragma once
// The invoice print program's work (DAL03.EXE, also installed as DAL13.EXE): what its argument
// says. The job DAL03.DAT becomes the pages of platform/invoice_pages.h, the layout the till keeps
// an invoice in when no program takes it.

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

}  // namespace companions
