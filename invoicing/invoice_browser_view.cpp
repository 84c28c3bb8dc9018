// The document views of the invoice browser (views 1 and 3): listing the stored documents,
// showing one with its customer's address, the scrolled page, the paper copy and the delete.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/file_table.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "invoicing/invoice_browser_rows.h"
#include "invoicing/invoice_document_listing.h"
#include "invoicing/invoice_handover.h"
#include "invoicing/invoice_print_mode.h"
#include "invoicing/invoice_window.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace invoicing {

namespace {

using platform::literals::operator""_w;

// Records follow one another with no separator and are numbered from 1, so record 14 starts at
// offset 13 * 84 = 1092.
constexpr std::size_t kBrowsedRecordLength = 84;
constexpr std::size_t kBrowsedCustomerCodeRecord = 13;
constexpr std::size_t kBrowsedFirstAddressRecord = 14;
constexpr std::size_t kBrowsedLastAddressRecord = 20;
constexpr std::size_t kBrowsedFirstPrintLineRecord = 31;

// Record n (from 1) of a stored document; blank past its end.
std::string documentRecord(std::string_view bytes, std::size_t n) {
    const std::size_t offset = (n - 1) * kBrowsedRecordLength;
    // A last record cut short by the end of the file counts as blank too; callers can rely on 84
    // characters.
    if (offset + kBrowsedRecordLength > bytes.size()) return std::string(kBrowsedRecordLength, ' ');
    return std::string(bytes.substr(offset, kBrowsedRecordLength));
}

// Joins seven records with six line ends. Blank records stay as empty lines, so each address line
// keeps its place.
std::string documentAddressBlock(std::string_view bytes) {
    std::string address;
    for (std::size_t n = kBrowsedFirstAddressRecord; n <= kBrowsedLastAddressRecord; ++n) {
        if (n > kBrowsedFirstAddressRecord) address += "\r\n";
        address += platform::trimRight(documentRecord(bytes, n));
    }
    return address;
}

std::vector<std::string> documentPrintLines(std::string_view bytes) {
    std::vector<std::string> lines;
    // The division drops an incomplete last record. A document of 40 records gives records 31 to
    // 40, ten lines; one of 30 or fewer gives none.
    const std::size_t records = bytes.size() / kBrowsedRecordLength;
    for (std::size_t n = kBrowsedFirstPrintLineRecord; n <= records; ++n) {
        lines.push_back(documentRecord(bytes, n));
    }
    return lines;
}

std::string documentStem(const std::string& fileName) {
    return fileName.substr(0, fileName.find('.'));
}

}  // namespace

// Fills two lists side by side: List1 shows the rows, List3 keeps the full file names. A shown row
// may hold a cut stem, so files are found through List3 and not from the row's text.
void InvoiceWindow::listInvoiceFiles() {
    List1.clear();
    Text1.setText("");
    Picture1.cls();
    List3.clear();
    Command1.setCaption("&Poista lasku");
    Command1.setEnabled(true);
    Command4.setEnabled(true);
    const std::vector<ListedInvoiceDocument> documents =
        listedInvoiceDocuments(till_.dataFolder, view() == kInvoicedView ? "*.lku" : "*.lkx");
    for (const ListedInvoiceDocument& document : documents) {
        List3.addItem(document.fileName);
        List1.addItem(document.row);
        // The item data ties the row to its name by the positions both lists gave the new items,
        // so the two need not share an order.
        List1.setItemData(List1.newIndex(), List3.newIndex());
    }
    if (List1.listCount() == 0) {
        Command1.setEnabled(false);
        Command4.setEnabled(false);
        return;
    }
    List1.setListIndex(0);
}

std::string InvoiceWindow::selectedFileName() const {
    const int row = List1.listIndex();
    return row < 0 ? std::string() : List3.list(List1.itemData(row));
}

// The documents of one invoice share a stem and differ in extension. With no row chosen the stem
// is empty and the path would name a bare extension, so printing and deleting check the selection
// first.
std::string InvoiceWindow::selectedDocumentPath(const std::string& extension) const {
    return platform::resolvePath(till_.dataFolder + documentStem(selectedFileName()) + extension);
}

// Reads the chosen document, finds its customer and then fills the address, print mode and view.
// The row may outlive its file, so a missing file drops the row instead of being reported as a
// read error.
void InvoiceWindow::showInvoiceFile() {
    List2.clear();
    const std::string path = platform::resolvePath(till_.dataFolder + selectedFileName());
    if (!platform::fileExists(path)) {
        dropVanishedRow("Lasku on jo ehditty poistaa  ");
        return;
    }
    std::string bytes;
    customers::KeyInfoRecord info;
    try {
        bytes = platform::File::openSharedRead(path).readAll();
        // The code is padded with blanks to the record's length; they must go before the key is
        // made.
        const std::string code =
            platform::trimRight(documentRecord(bytes, kBrowsedCustomerCodeRecord));
        const int32_t customer = core::findOrCreateKeyRecord(till_, "A" + code);
        info = customerInfo(customer);
    } catch (const platform::FileError& error) {
        tellNotShown("Laskua"_w, error, path);
        return;
    }
    // Reached only when both the document and the customer's record were read, so a file error
    // never leaves an address from one beside lines from another.
    Text1.setText(documentAddressBlock(bytes));
    getInvoicePrintMode(till_, info.notesText.view());
    openView(invoiceDocumentViewRows(documentPrintLines(bytes)));
}

void InvoiceWindow::openView(std::vector<std::string> rows) {
    const InvoiceViewScroll scroll = invoiceViewScroll(rows.size());
    {
        // The block ends the filling before the scroll bar moves, because drawing reads the rows
        // back from List2.
        ui::ListControl::Filling filling(List2);
        for (std::string& row : rows) filling.add(std::move(row));
    }
    // Taken before the range changes, to tell below whether the bar ended where it stood. For 100
    // rows the bar goes to 96 and then to 73.
    const int before = VScroll1.value();
    VScroll1.setMin(1);
    VScroll1.setMax(static_cast<int>(scroll.maximum));
    VScroll1.setValue(static_cast<int>(scroll.maximum));
    VScroll1.setValue(static_cast<int>(scroll.opening));
    // No change of value, no drawing by the scroll bar: the page of another document would stay.
    if (scroll.drawAtOnce || VScroll1.value() == before) scrollInvoiceView(VScroll1.value());
}

// Draws the page straight from List2: the headings first, then the body rows the bar's value
// chooses, then blanks to fill the page. For 100 rows at value 96 that is index 99 alone and 26
// blank rows.
void InvoiceWindow::scrollInvoiceView(int firstRow) {
    Picture1.cls();
    const int headings = static_cast<int>(kInvoiceViewHeadingRows);
    for (int n = 0; n < headings && n < List2.listCount(); ++n) Picture1.print(List2.list(n));
    const InvoiceViewPageRows body =
        invoiceViewPageRows(static_cast<std::size_t>(List2.listCount()), firstRow);
    for (long n = body.first; n <= body.last; ++n) Picture1.print(List2.list(static_cast<int>(n)));
    const std::string blank(kInvoiceViewWidth, ' ');
    for (long n = 0; n < body.blanks; ++n) Picture1.print(blank);
}

void InvoiceWindow::printInvoiceCopy() {
    if (List1.listIndex() < 0 || view() == kCollectiveView) return;
    // The copy is made from the .lku file in either document view, also when the chosen row names
    // an .lkx file.
    if (printStoredInvoiceCopy(till_, selectedDocumentPath(".lku"), printMode_) ==
        InvoiceCopyPrint::missing) {
        dropVanishedRow("Lasku on jo ehditty poistaa  ");
    }
}

void InvoiceWindow::deleteInvoiceFile() {
    if (List1.listIndex() < 0 || view() == kCollectiveView) return;
    const auto deleteEInvoice = [this] {
        core::deleteFileQuietly(till_, selectedDocumentPath(".lkx"));
        core::deleteFileQuietly(till_, selectedDocumentPath(".lky"));
    };
    if (view() == kInvoicedView) {
        core::deleteFileQuietly(till_, selectedDocumentPath(".lku"));
        if (platform::fileExists(selectedDocumentPath(".lkx")) &&
            till_.boxes.show(" Poistetaanko myös vastaava e-lasku ? "_w,
                             ui::kYesNo + ui::kIconQuestion, " Kysymys") == ui::kAnswerYes) {
            deleteEInvoice();
        }
    } else {
        deleteEInvoice();
    }
    // Emptied before the row goes: removal chooses another row, whose document would be wiped if
    // this came after.
    emptyView();
    removeSelectedRow();
}

// Showing the next row may find its file gone and lead back here. Each round removes one row, so
// this ends at the latest with an empty list.
void InvoiceWindow::dropVanishedRow(const std::string& message) {
    emptyView();
    till_.boxes.show(message, ui::kOkOnly + ui::kIconInformation, "Tiedoksi");
    removeSelectedRow();
}

void InvoiceWindow::removeSelectedRow() {
    const int row = List1.listIndex();
    if (row < 0) return;
    // Removed first, so that showing the row chosen next (which may find its file gone as well)
    // never shifts the row to remove.
    List1.removeItem(row);
    // The row above is chosen next, or the new first row when the first was removed; an emptied
    // list gets no selection.
    if (row > 0) {
        List1.setListIndex(row - 1);
    } else if (List1.listCount() > 0) {
        List1.setListIndex(0);
    }
}

}  // namespace invoicing
