#pragma once
// The stored invoice documents of the data folder as the invoice browser lists them: each with its
// list row and its full file name, so that a document whose stem is longer than the row shows is
// still shown, printed and deleted under its own name.

#include <string>
#include <vector>

namespace invoicing {

struct ListedInvoiceDocument {
    std::string row;       // stem cut to 10 + the file's date "dd.mm.yy"
    std::string fileName;  // as it is on disk
};

// The files of `folder` matching `pattern` ("*.lku", "*.lkx"), without regard to case, in the
// order of their rows. A file gone between the listing and the look at its time is left out.
std::vector<ListedInvoiceDocument> listedInvoiceDocuments(const std::string& folder,
                                                          const std::string& pattern);

}  // namespace invoicing
