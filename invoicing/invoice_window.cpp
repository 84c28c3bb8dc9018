/*
 * Lays out the invoice browser and connects its controls to the methods that list, show, print and
 * delete. The handlers are wired once, in the constructor, while the captions, positions and
 * starting values are set in design(). An option click goes through chooseView, which clears the
 * old document before refilling List1; a click on a row then shows what that row stands for.
 * Handlers shared by the views ask view() at the moment of the event, so the option must already
 * be on when they run.
 */
#include "invoicing/invoice_window.h"

#include "core/field_help.h"
#include "core/file_table.h"
#include "core/main_window.h"
#include "core/module_switch.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/placement.h"

namespace invoicing {

namespace {

using platform::literals::operator""_w;

constexpr int16_t kInvoiceListHelp = 151;
constexpr int16_t kCollectiveListHelp = 152;
constexpr int kFocusFrameColour = 1;

}  // namespace

InvoiceWindow::InvoiceWindow(ui::Application& app, core::Till& till)
    : Form(app, "cflku"), till_(till) {
    wireEvents();
}

// Which invoices the list shows, with the copy and delete buttons beside the choice.
void InvoiceWindow::designChoiceFrame() {
    Frame1.move(6600, 120, 5175, 1685);
    Frame1.setCaption("Valitse laskut jotka on");
    Frame1.setFontBold(true);
    ui::place(Opt[1], Frame1, 240, 300, 2600, 315);
    Opt[1].setCaption("&Laskutettu aiemmin");
    Opt[1].setValue(true);
    ui::place(Opt[2], Frame1, 240, 720, 2600, 315);
    Opt[2].setCaption("&Vielä laskuttamatta"_w);
    ui::place(Opt[3], Frame1, 240, 1140, 2600, 315);
    Opt[3].setCaption("&Lähdössä E-laskuna"_w);
    Opt[2].setEnabled(!platform::listFolder(till_.dataFolder, "*.0KL").empty());
    Opt[3].setEnabled(!platform::listFolder(till_.dataFolder, "*.lkx").empty());
    ui::place(Command4, Frame1, 3000, 300, 1935, 495);
    Command4.setCaption("&Tulosta kopio");
    ui::place(Command1, Frame1, 3000, 960, 1935, 495);
    Command1.setCaption("&Poista lasku");
}

void InvoiceWindow::design() {
    // What the window kept goes with its controls when it is loaded again.
    printMode_.clear();
    pendingGroup_.clear();
    core::attachToMainWindow(*this);
    setCaption("Laskutietojen katselu");

    // The fixed-pitch fonts here and in the two text areas keep columns padded with spaces
    // aligned.
    List1.move(120, 220, 2175, 6360);
    List1.setSorted(true);
    List1.setFontName("Courier New");
    List1.setFontSize(8.25);
    List1.setBackColor(*ui::qbColor(15));
    List1.setForeColor(*ui::qbColor(0));

    designChoiceFrame();

    Picture2.move(2400, 220, 4095, 1565);
    ui::place(Text1, Picture2, 60, 60, 3975, 1445);
    Text1.setMultiLine(true);
    Text1.setFontName("Lucida Console");
    Text1.setFontSize(8.25);

    Picture1.move(2400, 1920, 9085, 4650);
    Picture1.setFontName("Lucida Console");
    Picture1.setFontSize(8.25);
    Picture1.setAutoRedraw(true);
    VScroll1.move(11565, 1920, 205, 4670);
    // The bar starts with a single position, since minimum and maximum are both 1; body rows are
    // counted from 1, not 0.
    VScroll1.setMin(1);
    VScroll1.setMax(1);
    VScroll1.setValue(1);

    // These two lists are storage only: List2 holds the rows of the open view and List3 the full
    // file names.
    List2.setVisible(false);
    List3.setVisible(false);

    frohje.move(120, 6600, 11670, 420);
    ui::place(ohje, frohje, 120, 120, 11400, 255);
}

void InvoiceWindow::wireEvents() {
    onActivate = [this] { focusList(); };
    // An option that receives the focus is switched on first and then hands the focus back, so the
    // keys handled in wireList keep working.
    Opt.onGotFocus = [this](int index) {
        Opt[index].setValue(true);
        focusList();
    };
    Opt.onClick = [this](int index) { chooseView(index); };
    wireList();
    wireButtons();
    VScroll1.onChange = [this] { scrollInvoiceView(VScroll1.value()); };
    // None of these controls keeps the focus, so a click on the page or the address leaves the
    // keyboard with the list.
    for (ui::Control* passer :
         {static_cast<ui::Control*>(&VScroll1), static_cast<ui::Control*>(&Picture1),
          static_cast<ui::Control*>(&Picture2), static_cast<ui::Control*>(&Text1)}) {
        passer->onGotFocus = [this] { focusList(); };
    }
}

void InvoiceWindow::wireList() {
    List1.onClick = [this] {
        // The index is negative when no row is selected, and there is then nothing to show.
        if (List1.listIndex() < 0) return;
        if (view() == kCollectiveView) {
            showPendingInvoiceLines();
        } else {
            showInvoiceFile();
        }
    };
    List1.onGotFocus = [this] {
        Frame1.setForeColor(*ui::qbColor(kFocusFrameColour));
        core::showFieldHelpIn(till_, *this,
                              view() == kCollectiveView ? kCollectiveListHelp : kInvoiceListHelp);
    };
    List1.onKeyDown = [this](int& keyCode, int& /*shift*/) {
        // Setting keyCode to 0 swallows the key. Up does so only at the top: index 0, or -1 with
        // no selection, leaves for the menu, while index 1 moves to row 0 as usual.
        if (keyCode == ui::kKeyReturn || keyCode == ui::kKeyEscape) {
            keyCode = 0;
        } else if (keyCode == ui::kKeyUp && List1.listIndex() <= 0) {
            keyCode = 0;
            core::switchModule(till_, core::kMenuJob);
        }
    };
}

void InvoiceWindow::wireButtons() {
    Command1.onClick = [this] {
        focusList();
        // Hidden until the work returns, so a second click cannot start it again meanwhile; the
        // list has taken the focus beforehand.
        Command1.setVisible(false);
        if (view() == kCollectiveView) {
            makeCollectiveInvoiceNow();
        } else {
            deleteInvoiceFile();
        }
        Command1.setVisible(true);
    };
    Command4.onClick = [this] {
        // The list keeps the focus while the button is hidden, so that it never passes on to
        // "Poista lasku", where the next Enter would delete the document.
        focusList();
        Command4.setVisible(false);
        printInvoiceCopy();
        Command4.setVisible(true);
        focusList();
    };
}

// Only options 2 and 3 are tested, so view 1 is also the answer when no option is on.
int InvoiceWindow::view() const {
    for (const int index : {kCollectiveView, kEInvoiceView}) {
        if (Opt[index].value()) return index;
    }
    return kInvoicedView;
}

void InvoiceWindow::focusList() {
    if (!List1.hasFocus()) List1.setFocus();
}

void InvoiceWindow::chooseView(int chosen) {
    emptyView();
    if (chosen == kCollectiveView) {
        listPendingCollectiveInvoices();
    } else {
        // No index is passed on, so telling view 1 from view 3 is left to the options themselves.
        listInvoiceFiles();
    }
}

// Clears what is visible only; the rows in List2 and the pending fields keep their values.
void InvoiceWindow::emptyView() {
    Text1.setText("");
    Picture1.cls();
}

// Because a missing record becomes a default one, callers cannot tell it from a record that is
// blank.
customers::KeyInfoRecord InvoiceWindow::customerInfo(int32_t keyRecordNumber) const {
    return core::readRecord<customers::KeyInfoRecord>(till_.files.at(core::kKeyInfoSlot),
                                                      keyRecordNumber)
        .value_or(customers::KeyInfoRecord{});
}

void InvoiceWindow::tellNotShown(const std::string& what, const platform::FileError& error,
                                 const std::string& path) {
    // Emptied before the box opens, so the previous document is not left standing beside the
    // message. The path named is the one in the error, with the caller's path used only when the
    // error carries none.
    emptyView();
    till_.boxes.show(what + " ei voitu näyttää: tiedostoa "_w +
                         (error.failure().path.empty() ? path : error.failure().path) +
                         " ei voitu lukea."_w,
                     ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

void listInvoiceFiles(core::Till& till) {
    till.app->form<InvoiceWindow>(till).listInvoiceFiles();
}

}  // namespace invoicing
