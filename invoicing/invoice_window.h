#pragma once
// The invoice browser cflku, a child of the main window that the module switch opens as job 11.
// It lists the stored invoice documents of the data folder, the open invoices ".lku" (view 1) and
// the e-invoices waiting to be sent ".lkx" (view 3), shows a chosen one with its customer's
// address, prints a paper copy and deletes documents. Its view 2 lists the customers with pending
// collective-invoice lines "K<key record>.0KL", shows their lines and makes the invoice.
//
// The module switch unloads the window at every switch and loads it again hidden, so each entry
// starts from view 1 and the views 2 and 3 are enabled by the files present at that moment.
//
// The window keeps the print mode of the document handled last (invoice_print_mode.h). A
// document row keeps its full file name in List3 (the row's item data is its index there), so a
// name longer than the row shows is still shown, printed and deleted under its own name.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/module_window.h"
#include "customers/key_info_record.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// The views, by the option that is on.
inline constexpr int kInvoicedView = 1;
inline constexpr int kCollectiveView = 2;
inline constexpr int kEInvoiceView = 3;

class InvoiceWindow : public ui::Form, public core::ModuleWindow {
  public:
    InvoiceWindow(ui::Application& app, core::Till& till);

    ui::ListBox List1{*this, "List1"};
    ui::Frame Frame1{*this, "Frame1"};
    ui::ControlArray<ui::OptionButton> Opt{*this, "Opt", {1, 2, 3}};
    ui::CommandButton Command4{*this, "Command4"};
    ui::CommandButton Command1{*this, "Command1"};
    ui::PictureBox Picture2{*this, "Picture2"};
    ui::TextBox Text1{*this, "Text1"};
    ui::PictureBox Picture1{*this, "Picture1"};
    ui::ScrollBar VScroll1{*this, "VScroll1"};
    ui::ListBox List2{*this, "List2"};
    ui::ListBox List3{*this, "List3"};
    ui::Frame frohje{*this, "frohje"};
    ui::Label ohje{*this, "ohje"};

    char moduleLetter() const override { return core::kInvoicingModule; }
    ui::Label& helpLine() override { return ohje; }

    // The view of the option that is on.
    int view() const;

    // Views 1 and 3: the documents of the data folder; row 0 shown.
    void listInvoiceFiles();
    // The document of the selected row with its customer's address, the view at its end.
    void showInvoiceFile();
    // Draws the view into Picture1 from body row `firstRow` (1 = the first).
    void scrollInvoiceView(int firstRow);
    // A paper copy of the selected row's open invoice ".lku", in every view.
    void printInvoiceCopy();
    // View 1 deletes the ".lku" (asking about its e-invoice), view 3 the ".lkx" and ".lky".
    void deleteInvoiceFile();

    // View 2: the customers with a collective file; row 0 shown.
    void listPendingCollectiveInvoices();
    // The pending lines of the selected customer with their VAT breakdown and totals.
    void showPendingInvoiceLines();
    // Posts the collective invoice of the customer shown, deletes the file, prints the invoice.
    void makeCollectiveInvoiceNow();

    // The print mode of the document handled last; empty before any since the window was loaded.
    const std::string& printMode() const { return printMode_; }
    void setPrintMode(std::string mode) { printMode_ = std::move(mode); }

    // The group of the customer whose pending lines are shown ("*" for none): it picks the
    // invoice's number series.
    const std::string& pendingCustomerGroup() const { return pendingGroup_; }
    const std::string& pendingInvoiceLinesPath() const { return pendingPath_; }
    platform::Currency pendingInvoiceTotal() const { return pendingTotal_; }

  protected:
    void design() override;

  private:
    void designChoiceFrame();
    void wireEvents();
    void wireList();
    // Command1 deletes the invoice file, or in the collective view makes the invoice now;
    // Command4 prints a copy.
    void wireButtons();
    void focusList();
    // The view and the address emptied.
    void emptyView();
    // The view's rows into List2, the scroll bar at the end of the view.
    void openView(std::vector<std::string> rows);
    // A row whose file has gone: the view emptied, the message told, the row dropped.
    void dropVanishedRow(const std::string& message);
    // The selected row leaves the list; the row before it, or the new row 0, is shown.
    void removeSelectedRow();
    // The selected row's full file name (views 1 and 3).
    std::string selectedFileName() const;
    // The selected row's stem + extension, found in the data folder without regard to case.
    std::string selectedDocumentPath(const std::string& extension) const;
    void chooseView(int view);
    // The customer's information record; an empty one when the customer has none yet.
    customers::KeyInfoRecord customerInfo(int32_t keyRecordNumber) const;
    // `what` (the object of the sentence) could not be shown as a file could not be read.
    void tellNotShown(const std::string& what, const platform::FileError& error,
                      const std::string& path);

    core::Till& till_;
    std::string pendingPath_;
    platform::Currency pendingTotal_;
    int32_t pendingKeyRecord_ = 0;
    std::string pendingGroup_;
    std::string printMode_;
};

// Fills cflku's list for the view of its option (the module switch's entry into invoicing).
void listInvoiceFiles(core::Till& till);

}  // namespace invoicing
