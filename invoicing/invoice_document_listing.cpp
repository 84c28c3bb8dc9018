/*
 * Pairs each matching file name with its list row and sorts the pairs together, so a row's
 * position also finds its file.
 */
#include "invoicing/invoice_document_listing.h"

#include <algorithm>
#include <optional>

#include "invoicing/invoice_browser_rows.h"
#include "platform/file.h"
#include "platform/file_time.h"
#include "ui/list_items.h"

namespace invoicing {

std::vector<ListedInvoiceDocument> listedInvoiceDocuments(const std::string& folder,
                                                          const std::string& pattern) {
    std::vector<ListedInvoiceDocument> listed;
    for (std::string& name : platform::listFolder(folder, pattern)) {
        // Name and folder are joined as they are, so the folder must end with its separator.
        const std::optional<double> modified = platform::fileModified(folder + name);
        if (!modified) continue;
        // Braces evaluate left to right: the row is made before the name is moved away.
        listed.push_back({invoiceListRow(name, *modified), std::move(name)});
    }
    // In the list box's own order of rows, so that the names follow their rows.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const ListedInvoiceDocument& a, const ListedInvoiceDocument& b) {
                         // Rows that compare equal keep the folder listing's order.
                         return ui::compareListText(a.row, b.row) < 0;
                     });
    return listed;
}

}  // namespace invoicing
