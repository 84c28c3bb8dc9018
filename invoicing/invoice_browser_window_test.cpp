/*
 * Drives the invoice browser window over a test till whose data folder holds made-up documents. A
 * test writes its files first and then opens the window, because the list and the options follow
 * from what the folder holds at that moment. It then works the window through keys, clicks, focus
 * and list positions, and checks the rows, the drawn page, the buttons, the message boxes, the
 * started print program and the files left on disk. Module switches are recorded by a hook instead
 * of being carried out, so going to the menu shows as an entry in a list.
 */
#include "invoicing/invoice_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/field_help.h"
#include "core/file_table.h"
#include "core/key_register.h"
#include "core/module_switch.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/key_info_record.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace invoicing {
namespace {

using namespace platform::literals;
using testing_support::readBytes;
using testing_support::writeBytes;

// Brings a text to the fixed record length of 84 characters: shorter text gets blanks at its end,
// longer text would be cut. Expected rows are built with the same function, so their trailing
// blanks match those in the file.
std::string browserRecord(std::string text) {
    text.resize(84, ' ');
    return text;
}

// A stored document of `printLines` print lines (records 31 on) for the customer `code`.
std::string browserDocument(const std::string& code, int printLines) {
    // Thirty leading records are made blank first and only four are filled, so the first print
    // line lands at index 30 however little the head holds. The customer's code is at index 12 and
    // the address text starts at index 13.
    std::vector<std::string> records(30, browserRecord(""));
    records[12] = browserRecord(code);
    records[13] = browserRecord("Asiakas " + code);
    records[14] = browserRecord("Katu 1");
    records[15] = browserRecord("00100 KAUPUNKI");
    for (int n = 1; n <= printLines; ++n) {
        records.push_back(browserRecord(code + " rivi " + std::to_string(n)));
    }
    // Records follow each other without line ends, so a document of 10 print lines is (30 + 10) *
    // 84 = 3360 bytes and a record is found by its position alone.
    std::string bytes;
    for (const std::string& record : records) bytes += record;
    return bytes;
}

// A till with product data and its data files set up, plus the steps the tests share: putting
// documents and customers in place, opening the window and reading its rows.
class InvoiceBrowserTill {
  public:
    InvoiceBrowserTill() {
        // The hook keeps a pointer to this object, so a fixture must stay where it was built as
        // long as its till can switch modules.
        t.hooks.switchModule = [this](core::Till&, int16_t job) { jobs.push_back(job); };
        core::manageDataFiles(*t, 0);
    }
    std::string data(const std::string& name) { return t->dataFolder + name; }
    void document(const std::string& name, const std::string& code, int printLines) {
        writeBytes(data(name), browserDocument(code, printLines));
    }
    // A customer key "A" + code whose free text is `notes`.
    void customer(const std::string& code, const std::string& notes) {
        // The key record and its information record share one record number. Both are written
        // inside the bracket, and commit comes only after the second write.
        core::WriteModeScope bracket(*t);
        const int32_t number = core::findOrCreateKeyRecord(*t, "A" + code);
        customers::KeyInfoRecord info;
        info.notesText = notes;
        core::writeRecord(t->files.at(core::kKeyInfoSlot), number, info);
        bracket.commit();
    }
    // Call this after the documents and customers are written: the list is made here, and with it
    // the first row is chosen and its document shown. A file added later is not in the returned
    // window's list.
    InvoiceWindow& open() {
        InvoiceWindow& window = t.app.form<InvoiceWindow>(*t);
        window.show();
        window.setFocus();
        // As large as the module switch makes it, filling the main window: the buttons in sight.
        window.move(0, 0, 11800, 7400);
        listInvoiceFiles(*t);
        return window;
    }
    std::vector<std::string> rows(const ui::ListBox& list) {
        std::vector<std::string> texts;
        for (int n = 0; n < list.listCount(); ++n) texts.push_back(list.list(n));
        return texts;
    }

    // The member order matters: the product data is built from the till, so the till must be
    // constructed before it, and it is destroyed after it.
    testing_support::TestTill t;
    testing_support::ProductDataSet dataSet{t};
    std::vector<int16_t> jobs;
};

// The first view can be chosen even with an empty folder. The second needs a .0KL file and the
// third an .LKX file, while a .lku file enables neither. The last case writes "00001.LKX" and
// "k000002.0kl", so the letter case of the extension must not matter.
TEST(InvoiceBrowserWindow, TheViewsThatTheFilesAllowAreEnabledAtLoad) {
    const struct {
        std::vector<const char*> files;
        bool collective;
        bool eInvoices;
    } cases[] = {
        {{}, false, false},
        {{"00001.lku"}, false, false},
        {{"K000002.0KL"}, true, false},
        {{"00001.LKX", "k000002.0kl"}, true, true},
    };
    for (const auto& c : cases) {
        InvoiceBrowserTill h;
        // Only the file names count here, so one blank record is enough as content.
        for (const char* file : c.files) writeBytes(h.data(file), browserRecord(""));
        InvoiceWindow& window = h.open();
        SCOPED_TRACE(c.files.size());
        EXPECT_EQ(window.caption(), "Laskutietojen katselu");
        EXPECT_TRUE(window.Opt[1].enabled());
        EXPECT_TRUE(window.Opt[1].value());
        EXPECT_EQ(window.Opt[2].enabled(), c.collective);
        EXPECT_EQ(window.Opt[3].enabled(), c.eInvoices);
        EXPECT_EQ(window.List1.backColor(), ui::kWhite);
        EXPECT_EQ(window.List1.foreColor(), ui::kBlack);
        EXPECT_TRUE(window.List1.sorted());
        EXPECT_EQ(window.Command1.caption(), "&Poista lasku");
        EXPECT_FALSE(window.List2.visible());
        EXPECT_FALSE(window.List3.visible());
        EXPECT_EQ(h.t.driver.focusedName(), "List1");
    }
}

// Follows one window through opening, moving down, scrolling and moving back up. The documents
// have 40 and 10 print lines so that one is longer than the page and the other shorter.
TEST(InvoiceBrowserWindow, ListsTheDocumentsAndShowsTheChosenOneAtItsEnd) {
    InvoiceBrowserTill h;
    h.document("00042.lku", "ASIAKAS1", 10);
    h.document("00041.LKU", "ASIAKAS2", 40);
    InvoiceWindow& window = h.open();
    // A row is the stem padded to 10 characters followed by 8 more. Those 8 are taken from the row
    // itself, as they cannot be written down beforehand, and both rows are expected to carry the
    // same ones.
    const std::string date = platform::mid(window.List1.list(0), 11, 8);
    // 00042 was written first, yet 00041 comes first, since the list is sorted. Row 0 is therefore
    // the customer ASIAKAS2 with 40 print lines.
    EXPECT_EQ(h.rows(window.List1),
              (std::vector<std::string>{"00041     " + date, "00042     " + date}));
    EXPECT_EQ(date.size(), 8u);
    EXPECT_TRUE(window.Command1.enabled());
    EXPECT_TRUE(window.Command4.enabled());

    // Row 0 is shown: 40 print lines open at their end, body rows 17 to 40 and blank rows.
    EXPECT_EQ(window.Text1.text(), "Asiakas ASIAKAS2\r\nKatu 1\r\n00100 KAUPUNKI\r\n\r\n\r\n\r\n");
    ASSERT_EQ(window.List2.listCount(), 44);
    EXPECT_EQ(window.List2.list(4), " " + browserRecord("ASIAKAS2 rivi 1"));
    EXPECT_EQ(window.VScroll1.max(), 40);
    EXPECT_EQ(window.VScroll1.value(), 17);
    std::vector<std::string> page = window.Picture1.lines();
    ASSERT_EQ(page.size(), 31u);
    EXPECT_EQ(page[0], " " + std::string(84, '-') + " ");
    EXPECT_EQ(page[4], " " + browserRecord("ASIAKAS2 rivi 17"));
    EXPECT_EQ(page[27], " " + browserRecord("ASIAKAS2 rivi 40"));
    EXPECT_EQ(page[30], std::string(85, ' '));

    // Down shows the next document; 10 lines: 14 rows, the bar 1..10 at 1, blank rows after.
    h.t.driver.pressKey(ui::kKeyDown);
    EXPECT_EQ(window.List1.listIndex(), 1);
    EXPECT_EQ(window.List2.listCount(), 14);
    EXPECT_EQ(window.VScroll1.max(), 10);
    EXPECT_EQ(window.VScroll1.value(), 1);
    page = window.Picture1.lines();
    ASSERT_EQ(page.size(), 31u);
    EXPECT_EQ(page[4], " " + browserRecord("ASIAKAS1 rivi 1"));
    EXPECT_EQ(page[13], " " + browserRecord("ASIAKAS1 rivi 10"));
    // Ten print lines fill rows 4 to 13, so row 14 is the first that must be blank. The document
    // shown before had text there, which must not remain on the page.
    EXPECT_EQ(page[14], std::string(85, ' '));

    // Scrolling redraws from the bar's row.
    window.VScroll1.setValue(5);
    // The first print line row of the page shows the line whose number is the bar's value, here 5.
    EXPECT_EQ(window.Picture1.lines()[4], " " + browserRecord("ASIAKAS1 rivi 5"));

    // Enter and Esc do nothing; Up walks back, and Up on row 0 goes to the menu.
    h.t.driver.pressKey(ui::kKeyReturn);
    h.t.driver.pressKey(ui::kKeyEscape);
    EXPECT_TRUE(h.jobs.empty());
    h.t.driver.pressKey(ui::kKeyUp);
    EXPECT_EQ(window.List1.listIndex(), 0);
    EXPECT_TRUE(h.jobs.empty());
    h.t.driver.pressKey(ui::kKeyUp);
    EXPECT_EQ(h.jobs, std::vector<int16_t>{core::kMenuJob});
}

// With one print line the bar's largest value and its position are both 1, so there is nowhere to
// scroll. The page has to be drawn by choosing the row, without waiting for the bar to move.
TEST(InvoiceBrowserWindow, AViewOfOneBodyRowIsDrawnAtOnce) {
    InvoiceBrowserTill h;
    h.document("00007.lku", "ASIAKAS1", 1);
    InvoiceWindow& window = h.open();
    EXPECT_EQ(window.VScroll1.max(), 1);
    EXPECT_EQ(window.VScroll1.value(), 1);
    EXPECT_EQ(window.Picture1.lines().at(4), " " + browserRecord("ASIAKAS1 rivi 1"));
}

// With an empty list there is no row to step up to, so the first Up already leaves for the menu,
// just as it does from row 0 of a filled list.
TEST(InvoiceBrowserWindow, NoDocumentsLeaveBothButtonsDisabledAndUpGoesToTheMenu) {
    InvoiceBrowserTill h;
    InvoiceWindow& window = h.open();
    EXPECT_EQ(window.List1.listCount(), 0);
    EXPECT_FALSE(window.Command1.enabled());
    EXPECT_FALSE(window.Command4.enabled());
    h.t.driver.pressKey(ui::kKeyUp);
    EXPECT_EQ(h.jobs, std::vector<int16_t>{core::kMenuJob});
}

TEST(InvoiceBrowserWindow, TheListsHelpGoesToTheBrowsersOwnHelpLine) {
    InvoiceBrowserTill h;
    // The module is set before the window opens and compared again after the help is shown: the
    // help line must change without the current module changing.
    h.t->currentModule = '0';
    // Without a .0KL file the second option would be disabled and could not take the focus below.
    writeBytes(h.data("K000002.0KL"), browserRecord(""));
    InvoiceWindow& window = h.open();
    EXPECT_EQ(window.ohje.caption(),
              "   INFO : Valitse lasku ja päätä haluatko tulostaa kopion paperille tai poistaa "
              "laskun "_w);
    EXPECT_EQ(window.Frame1.foreColor(), *ui::qbColor(1));
    EXPECT_EQ(h.t->currentModule, '0');
    // An option taking the focus is chosen and hands the focus back to the list.
    window.Opt[2].setFocus();
    EXPECT_TRUE(window.Opt[2].value());
    EXPECT_EQ(h.t.driver.focusedName(), "List1");
    // The first button changes its task with the view: it deletes in the first view and makes the
    // invoice in this one. The copy button is off here although a file of this view is in the
    // folder.
    EXPECT_EQ(window.Command1.caption(), "&Tee lasku nyt");
    EXPECT_FALSE(window.Command4.enabled());
    EXPECT_EQ(
        window.ohje.caption(),
        "   INFO : Valitse kokoomalaskutettava asiakas ja päätä haluatko tehdä nyt laskun "_w);
    // These three controls may not keep the focus, so that the arrow keys go on working in the
    // list. The casts give the braced list one common pointer type, as the controls are of
    // different types.
    for (ui::Control* passer :
         {static_cast<ui::Control*>(&window.VScroll1), static_cast<ui::Control*>(&window.Picture1),
          static_cast<ui::Control*>(&window.Text1)}) {
        passer->setFocus();
        EXPECT_EQ(h.t.driver.focusedName(), "List1");
    }
}

// A stem longer than the row shows is still the file's: shown, printed and deleted by its name.
TEST(InvoiceBrowserWindow, ALongStemIsShownPrintedAndDeletedUnderItsFullName) {
    // The stem has 11 letters and the row shows 10, so a file name rebuilt from the row would be
    // "ABCDEFGHIJ.lku", which does not exist. The 7 rows in view, 3 print lines and the 4 before
    // them, prove that the right file was read.
    InvoiceBrowserTill h;
    h.document("ABCDEFGHIJK.lku", "ASIAKAS1", 3);
    InvoiceWindow& window = h.open();
    EXPECT_EQ(platform::left(window.List1.list(0), 10), "ABCDEFGHIJ");
    EXPECT_EQ(window.List2.listCount(), 7);
    EXPECT_TRUE(h.t.boxes.shown().empty());
    h.t.driver.click(window.Command4);
    ASSERT_EQ(h.t.launcher.started.size(), 1u);
    // The print job is the stored document byte for byte, so comparing all of it shows which file
    // was copied.
    EXPECT_EQ(readBytes(h.t->workFolder + "DAL03.DAT"), browserDocument("ASIAKAS1", 3));
    h.t.driver.click(window.Command1);
    EXPECT_FALSE(platform::fileExists(h.data("ABCDEFGHIJK.lku")));
    EXPECT_EQ(window.List1.listCount(), 0);
    EXPECT_TRUE(h.t.boxes.shown().empty());
}

// The buttons answer to their underlined letters, and after a copy, by key or by mouse, the
// focus is back in the list: never on the delete button, where the next Enter would delete.
TEST(InvoiceBrowserWindow, TheButtonsAnswerToAltLettersAndACopyLeavesTheFocusInTheList) {
    InvoiceBrowserTill h;
    for (const char* name : {"00001.lku", "00002.lku"}) h.document(name, "ASIAKAS1", 2);
    InvoiceWindow& window = h.open();
    ASSERT_EQ(h.t.driver.focusedName(), "List1");
    // Alt+T prints a copy like a click on the copy button, and the launcher's count of started
    // programs shows that each way worked once.
    h.t.driver.pressKey('T', ui::kAltMask);
    EXPECT_EQ(h.t.launcher.started.size(), 1u);
    EXPECT_EQ(h.t.driver.focusedName(), "List1");
    h.t.driver.click(window.Command4);
    EXPECT_EQ(h.t.launcher.started.size(), 2u);
    EXPECT_EQ(h.t.driver.focusedName(), "List1");
    // Enter straight after a copy is the dangerous moment: with the focus on the delete button it
    // would remove a document, so both files must still be there.
    h.t.driver.pressKey(ui::kKeyReturn);
    EXPECT_TRUE(platform::fileExists(h.data("00001.lku")));
    EXPECT_TRUE(platform::fileExists(h.data("00002.lku")));
    // Alt+P deletes the chosen document, as the button does.
    window.List1.setListIndex(1);
    h.t.driver.pressKey('P', ui::kAltMask);
    EXPECT_TRUE(platform::fileExists(h.data("00001.lku")));
    EXPECT_FALSE(platform::fileExists(h.data("00002.lku")));
    EXPECT_EQ(h.t.driver.focusedName(), "List1");
}

// The mode comes from the free text of the customer named in the document. Empty text gives "S",
// "#R" within the text gives "R", and "vat=se5566" is turned to capitals and goes to another
// program.
TEST(InvoiceBrowserWindow, TheCopyIsPrintedInTheCustomersPrintMode) {
    const struct {
        const char* notes;
        const char* mode;
        const char* program;
        const char* tail;
    } cases[] = {
        {"", "S", "DAL03.EXE", "\xFF S"},
        {"tulosta #R", "R", "DAL03.EXE", "\xFF R"},
        {"vat=se5566", "VAT=SE5566", "DAL13.EXE", "VAT=SE5566"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notes);
        InvoiceBrowserTill h;
        // The customer must exist before the window opens, since the mode is already read when the
        // first document is shown.
        h.customer("ASIAKAS1", c.notes);
        h.document("00042.lku", "ASIAKAS1", 2);
        InvoiceWindow& window = h.open();
        EXPECT_EQ(window.printMode(), c.mode);
        h.t.driver.click(window.Command4);
        ASSERT_EQ(h.t.launcher.started.size(), 1u);
        EXPECT_EQ(h.t.launcher.started[0].program.filename(), c.program);
        // The argument is turned to Windows-1252 so that the separator compares as the single byte
        // 0xFF. Modes S and R follow a second separator and a blank, while the VAT mode is put
        // directly after the data folder.
        EXPECT_EQ(platform::toWindows1252(h.t.launcher.started[0].argument),
                  "001" + h.t->workFolder + "\xFF" + h.t->dataFolder + c.tail);
        EXPECT_TRUE(window.Command4.visible());
    }
}

// Another till pays or deletes a document after the list was made.
TEST(InvoiceBrowserWindow, ADocumentGoneMeanwhileIsToldAndItsRowDropped) {
    const struct {
        int goneRow;
        bool printing;
        std::vector<std::string> left;
        int selected;
    } cases[] = {
        {0, false, {"00002", "00003"}, 0},
        {1, false, {"00001", "00003"}, 0},
        {2, true, {"00001", "00002"}, 1},
        {0, true, {"00002", "00003"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goneRow);
        InvoiceBrowserTill h;
        for (const char* name : {"00001.lku", "00002.lku", "00003.lku"}) {
            h.document(name, "ASIAKAS1", 2);
        }
        InvoiceWindow& window = h.open();
        testing_support::TestTill other(h.t, "02");
        // The row is chosen while its file still exists, so no box is shown yet and the single box
        // expected later belongs to the step after the deletion.
        window.List1.setListIndex(c.goneRow);
        ASSERT_TRUE(platform::deleteFile(other->dataFolder +
                                         window.List1.list(c.goneRow).substr(0, 5) + ".lku"));
        if (c.printing) {
            h.t.driver.click(window.Command4);
        } else if (c.goneRow == 0) {
            h.t.driver.pressKey(ui::kKeyDown);
            h.t.driver.pressKey(ui::kKeyUp);
        } else {
            window.List1.setListIndex(0);
            h.t.driver.pressKey(ui::kKeyDown);
        }
        ASSERT_EQ(h.t.boxes.shown().size(), 1u);
        EXPECT_EQ(h.t.boxes.shown()[0].prompt, "Lasku on jo ehditty poistaa  ");
        EXPECT_EQ(h.t.boxes.shown()[0].title, "Tiedoksi");
        EXPECT_EQ(h.t.boxes.shown()[0].style, ui::kOkOnly + ui::kIconInformation);
        // Only the five-digit stems are compared, leaving out the rest of the row.
        std::vector<std::string> stems;
        for (const std::string& row : h.rows(window.List1)) stems.push_back(row.substr(0, 5));
        EXPECT_EQ(stems, c.left);
        EXPECT_EQ(window.List1.listIndex(), c.selected);
        EXPECT_TRUE(h.t.launcher.started.empty());
        // The document of the newly chosen row must be in view, not an empty page: index 4 is its
        // first print line, with one blank before the customer's code.
        EXPECT_EQ(window.List2.list(4).substr(0, 9), " ASIAKAS1");
    }
}

// In the first view the .lku file goes without a question, and only an e-invoice of the same stem
// brings one up. Yes removes the .LKX and .lky files as well, No leaves both. In the e-invoice
// view those two go unasked and the .lku file stays.
TEST(InvoiceBrowserWindow, DeletingAnOpenInvoiceAsksOnlyAboutItsEInvoice) {
    const struct {
        int view;
        bool eInvoice;
        int answer;
        bool lkuLeft;
        bool eInvoiceLeft;
        std::size_t questions;
    } cases[] = {
        {kInvoicedView, false, 0, false, false, 0},
        {kInvoicedView, true, ui::kAnswerYes, false, false, 1},
        {kInvoicedView, true, ui::kAnswerNo, false, true, 1},
        {kEInvoiceView, true, 0, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view * 10 + c.answer);
        InvoiceBrowserTill h;
        h.document("00042.lku", "ASIAKAS1", 2);
        if (c.eInvoice) {
            h.document("00042.LKX", "ASIAKAS1", 2);
            writeBytes(h.data("00042.lky"), "liite");
        }
        // An answer of 0 means that no question is expected, so none is queued and the count of
        // boxes below must be 0.
        if (c.answer != 0) h.t.boxes.queueAnswer(c.answer);
        InvoiceWindow& window = h.open();
        // The view constant also serves as the index of its option button.
        if (c.view == kEInvoiceView) window.Opt[kEInvoiceView].setValue(true);
        ASSERT_EQ(window.List1.listCount(), 1);
        h.t.driver.click(window.Command1);
        EXPECT_EQ(platform::fileExists(h.data("00042.lku")), c.lkuLeft);
        EXPECT_EQ(platform::fileExists(h.data("00042.LKX")), c.eInvoiceLeft);
        EXPECT_EQ(platform::fileExists(h.data("00042.lky")), c.eInvoiceLeft);
        ASSERT_EQ(h.t.boxes.shown().size(), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(h.t.boxes.shown()[0].prompt, " Poistetaanko myös vastaava e-lasku ? "_w);
            EXPECT_EQ(h.t.boxes.shown()[0].title, " Kysymys");
            EXPECT_EQ(h.t.boxes.shown()[0].style, ui::kYesNo + ui::kIconQuestion);
        }
        // The list is empty in every case, also after No: the e-invoice left on disk belongs to
        // the other view.
        EXPECT_EQ(window.List1.listCount(), 0);
        EXPECT_EQ(window.Text1.text(), "");
        EXPECT_TRUE(window.Command1.visible());
    }
}

// A file that exists but cannot be opened is treated differently from one that is gone: the box
// names its path and the row stays, so both rows are still listed.
TEST(InvoiceBrowserWindow, ADocumentThatCannotBeReadIsNamedAndKept) {
    InvoiceBrowserTill h;
    h.document("00042.lku", "ASIAKAS1", 2);
    h.document("00043.lku", "ASIAKAS1", 2);
    // Another program holds it for itself.
    const platform::File held = platform::File::openExclusive(h.data("00042.lku"));
    InvoiceWindow& window = h.open();
    ASSERT_EQ(h.t.boxes.shown().size(), 1u);
    EXPECT_NE(h.t.boxes.shown()[0].prompt.find(h.data("00042.lku")), std::string::npos);
    EXPECT_EQ(window.List1.listCount(), 2);
    EXPECT_TRUE(platform::fileExists(h.data("00042.lku")));
    // Row 0 is the held document, so nothing of it, nor of the readable one beside it, may appear
    // in the address field.
    EXPECT_EQ(window.Text1.text(), "");
}

}  // namespace
}  // namespace invoicing
