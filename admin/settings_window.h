#pragma once
// The settings window kassa2, module "Määrittelyt": a child of the main window without border,
// loaded at login and kept loaded for the whole run, brought to the front for the settings.
//
// The page list mlyfra "Aihe" holds the options mlyopt(0) to mlyopt(9) (3 and 7 to 9 hidden):
// 0 "Pankkiliittymä", 1 "Tiedostojen koko", 2 "Tapahtumien poisto", 4 "Kuittien kirjoitus",
// 5 "Laskutustiedot" and 6 "Myymälä ja kassa", the page first chosen; below its visible area lie
// the catchers Optexit(0) "ylin" and Optexit(1) "alin", which the arrow keys reach past the ends
// of the list. Each page has its frame mlyfram(n), all in one place, only the chosen one shown;
// the window keeps the chosen page. Beside them the receipt frame piFrame "Kuitti" with the
// preview Picture2, and along the bottom frohje with the help line ohje and the purge's progress
// bar Bar (hidden). The lists mlylista (the slip to print) and tekstilista (the receipt
// end text) are hidden.
//
// Pages (settings_fields.h has the text fields): 0 the card settlement and bank files, yrtie(0)
// to yrtie(13) with the bank's name ltpk beside the settlement bank; 1 the file statistics
// (file_statistics.h): the row names tilo, the figures tila, tilp and tily; 2 the purge limit date
// pvmix, stepped with + and -, and the boxes Chk(10) to Chk(18) of what the purge may reset or
// delete; 4 the receipt end text Tekstirivit with the print boxes Chk(0) to Chk(4); 5 the
// invoicing details with the box Chk(6) and the button Command1, which starts "asetukset.exe"; 6
// the shop's header lines, store, till and data folder. The hidden boxes Chk(5) and Chk(19),
// below the visible area of pages 4 and 2, save their page when the focus reaches them.
//
// Two states, shown by the caption colours: choosing a page (an option has the focus; the page
// list's caption in the frame colour, the page's in colour 1) and editing it (a field has the
// focus; the other way round). Enter on an option opens the page (openSettingsPage); Enter walks
// the page's fields and Enter on the last saves it; every return to the options reloads the pages
// from the records, discarding an edit not saved. While the window is in front the controls are
// the live settings that receipts, the print gate and the card settlement read (SettingsView);
// when it leaves the front (leaveFront) the pages are reloaded, so that an edit not saved does not
// stay live behind the other modules.

#include <array>
#include <functional>
#include <string>

#include "admin/file_statistics.h"
#include "admin/old_data_purge.h"
#include "admin/settings_fields.h"
#include "core/message_numbers.h"
#include "core/module_window.h"
#include "core/period_fields.h"
#include "core/settings_pages.h"
#include "ui/controls.h"

namespace core {
struct BankSettingsRecord;
struct InvoiceSettingsRecord;
struct ReceiptSettingsRecord;
struct StoreRecord;
struct Till;
}  // namespace core

namespace admin {

class SlipLines;
struct SettingsRecords;

class SettingsWindow : public ui::Form,
                       public core::ModuleWindow,
                       public core::SettingsView,
                       public core::PeriodDateFields {
  public:
    SettingsWindow(ui::Application& app, core::Till& till);

    ui::Frame mlyfra{*this, "mlyfra"};
    // Optexit(0) here, before the options; Optexit(1) is added after every other control, so
    // that the arrow keys meet them past the ends of the list.
    ui::ControlArray<ui::OptionButton> Optexit{*this, "Optexit", {0}};
    ui::ControlArray<ui::OptionButton> mlyopt{*this, "mlyopt", 0, 9};
    ui::ControlArray<ui::Frame> mlyfram{*this, "mlyfram", 0, 9};
    // The labels of the fields: Label1(i) for yrtie(i); 40 "Rajapäivämäärä", 41 "Saa nollata",
    // 42 "Saa poistaa ", 43 "Kuitin tekstirivit", 44 "Tulostetaan", 45 "Kuitille",
    // 46 "Pankkisiirto".
    ui::ControlArray<ui::Label> Label1{
        *this, "Label1", {0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 15,
                          16, 30, 31, 32, 33, 34, 35, 40, 41, 42, 43, 44, 45, 46}};
    ui::ControlArray<ui::TextBox> yrtie{*this, "yrtie", {0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 11,
                                                         12, 13, 15, 16, 30, 31, 32, 33, 34, 35}};
    ui::Label ltpk{*this, "ltpk"};
    ui::TextBox pvmix{*this, "pvmix"};
    // The purge limit date that pvmix shows, as a day number.
    int32_t purgeLimitDay() const;
    void setPurgeLimitDay(int32_t day) { shownDays_.set(core::PeriodField::PurgeLimitDate, day); }
    ui::TextBox Tekstirivit{*this, "Tekstirivit"};
    ui::ControlArray<ui::CheckBox> Chk{
        *this, "Chk", {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}};
    ui::CommandButton Command1{*this, "Command1"};
    ui::ControlArray<ui::Label> tilo{*this, "tilo", 0, 11};
    ui::ControlArray<ui::Label> tila{*this, "tila", 0, 11};
    ui::ControlArray<ui::Label> tilp{*this, "tilp", 0, 11};
    ui::ControlArray<ui::Label> tily{*this, "tily", 0, 11};
    ui::Frame piFrame{*this, "piFrame"};
    ui::PictureBox Picture2{*this, "Picture2"};
    ui::Frame frohje{*this, "frohje"};
    ui::Label ohje{*this, "ohje"};
    ui::ProgressBar Bar{*this, "Bar"};
    ui::ListBox mlylista{*this, "mlylista"};
    // The receipt end text, one receipt line per item, centred in 38 columns.
    ui::ListBox tekstilista{*this, "tekstilista"};

    // The figures of the last file statistics, beside the labels that show them.
    admin::FileStatistics fileStatistics;  // named whole: a page of SettingsPage has the name too

    // The page chosen last, whose slip mlykuitti makes; the shop page when the window is loaded.
    SettingsPage currentPage() const { return currentPage_; }
    void setCurrentPage(SettingsPage page) { currentPage_ = page; }
    // The settlement bank's name that ltpk shows beside its code yrtie(4); empty for a code
    // without a name.
    const std::string& bankName() const { return bankName_; }
    // The figures the statistics page shows in a row (0 to 10): 0 before any count and while
    // the row's phase is counting. Its slip prints them.
    const ShownFileFigures& shownFigures(int row) const {
        return shownFigures_.at(static_cast<std::size_t>(row));
    }
    // Shows the row's figures in its labels tila, tilp and tily.
    void showFigures(int row, const ShownFileFigures& figures);
    // The row's labels say "lasketaan" while its phase counts; its figures are 0 meanwhile.
    void showFiguresCounting(int row);
    // Enter or a double click on a page's option: the focus to the page's first field; the
    // statistics page prints its slip (dispatchPrintList 6) and keeps the focus.
    void openSettingsPage(int page);
    // The module switch takes another window to the front: an edit not saved is put back.
    void leaveFront(core::Till& till);

    // Loads every page from the memory copies of the system records (the shop and till page, the
    // receipt page with its end text, the invoicing and the bank page); the shop header lines
    // follow the store record. Nothing is written.
    void luesivut(core::Till& till);
    // Saves a page: its checks in order, the first failure shown with the focus on its field and
    // nothing saved; then the page into the records, written with their change history
    // (settings_record_save.h) and its slip printed (dispatchPrintList 6), and the focus back on
    // the page's option. A save that cannot write keeps the typed values and says so. The purge
    // page runs the purge, after printing its decision, only when no other till is running.
    void viesivut(core::Till& till, int page);
    // Rebuilds tekstilista from the receipt text Tekstirivit: each line cut to 36 characters and
    // centred, a line that is exactly "@" replaced by the acting seller's name (the code in the
    // variant "EKO"); an empty text gives no lines.
    void lopputeksti(core::Till& till);
    // Composes the chosen page's slip into mlylista from the page's fields as they stand.
    void mlykuitti(core::Till& till);
    // Draws mlylista into Picture2, one line a row from the top, the whole slip in sight: at the
    // printed size where it fits, smaller for a longer slip.
    void teekuitti(core::Till& till);
    static constexpr double kPreviewFontSize = 9.75;

    char moduleLetter() const override { return core::kSettingsModule; }
    ui::Label& helpLine() override { return ohje; }
    ui::TextBox* periodDateField(core::PeriodField field) override;
    core::ShownPeriodDays& shownPeriodDays() override { return shownDays_; }
    std::optional<double>* earliestPurgeLimit() override { return &earliestPurgeLimit_; }
    const ui::ListBox& receiptEndText() const override { return tekstilista; }
    // Where Enter, Up or Down last left the caret of the receipt text (0 as it takes the focus):
    // an Up or Down that finds it there leaves the text.
    int receiptTextCaret() const { return receiptTextCaret_; }
    bool printsDocument(core::DocumentBox box) const override;
    bool customerDataOnReceipt() const override;
    bool settlementBankChosen() const override;
    std::string settlementFileName() const override { return yrtie[10].text(); }

  protected:
    void design() override;

  private:
    // settings_window.cpp: the layout.
    void designPageList();
    void designBankPage();
    void designStatisticsPage();
    void designPurgePage();
    void designReceiptPage();
    void designInvoicingPage();
    void designShopPage();
    void placeTextField(int index, int left, int top, int labelWidth);

    // settings_page_list.cpp: the options, their catchers, the window's own keys, Command1.
    void wirePageList();
    void choosePage(int page);
    void pageOptionKeyDown(int page, int& keyCode, int& shift);
    void catcherFocused(int catcher);
    void windowKeyDown(int& keyCode, int& shift);
    void startMoreSettings();

    // settings_page_fields.cpp: entering and leaving a field, the text fields and the boxes.
    void wirePageFields();
    void enterField(int16_t help);
    // The page's slip drawn anew after a change the user made in the field, so that the preview
    // says at once what a save would print.
    void slipFollows(const ui::Control& changed);
    void showEditingColours(ui::TextBox& field);
    void showNormalColours(ui::TextBox& field);
    void focusStop(FieldStop stop);
    void textFieldGotFocus(int index);
    void textFieldLostFocus(int index);
    void textFieldKeyDown(int index, int& keyCode, int& shift);
    void textFieldKeyPress(int index, int& keyAscii);
    void nextField(FieldStop from);
    void previousField(FieldStop from);
    void boxGotFocus(int index);
    void boxKeyDown(int index, int& keyCode, int& shift);
    void focusOption(int page);
    void showBankName();

    // settings_slip.cpp: the blocks of the pages' slips.
    void bankSlip(SlipLines& slip);
    void statisticsSlip(SlipLines& slip);
    void purgeSlip(SlipLines& slip);
    void sampleReceiptSlip(const core::Till& till, SlipLines& slip);
    void invoicingSlip(SlipLines& slip);
    void shopSlip(SlipLines& slip);

    // settings_save.cpp: the checks and the save.
    bool refuseField(core::Till& till, core::Message message, int field);
    bool checkBankPage(core::Till& till);
    bool checkShopPage(core::Till& till);
    void savePurgePage(core::Till& till);
    void applyPage(const core::Till& till, int page, SettingsRecords& records) const;
    void applyBankPage(core::BankSettingsRecord& bank) const;
    void applyReceiptsPage(core::ReceiptSettingsRecord& receipt) const;
    void applyInvoicingPage(core::InvoiceSettingsRecord& invoice) const;
    void applyShopPage(core::StoreRecord& store) const;
    void saveCheckedPage(core::Till& till, int page, bool print);
    void printPageSlip(core::Till& till);
    void focusLastStop(SettingsPage page);

    // settings_limit_date.cpp: pvmix.
    void wireLimitDate();
    void limitDateKeyDown(int& keyCode, int& shift);
    void restoreDefaultLimitDate();
    void stepLimitDate(int days);
    void limitDateChanged();

    // settings_receipt_text.cpp: Tekstirivit.
    void wireReceiptText();
    void receiptTextKeyDown(int& keyCode, int& shift);
    void receiptTextKeyUp(int& keyCode, int& shift);
    void receiptTextKeyPress(int& keyAscii);
    void receiptTextLostFocus();

    core::Till& till_;
    core::ShownPeriodDays shownDays_;
    SettingsPage currentPage_ = SettingsPage::Shop;
    std::string bankName_;
    std::array<ShownFileFigures, kFileStatisticsRows> shownFigures_{};
    // The day before the journal's first, the limit that the purge page goes back to.
    std::optional<double> earliestPurgeLimit_;
    int receiptTextCaret_ = 0;
};

// luesivut of the settings window, loaded first, when the run has created it; nothing otherwise
// (core::reloadSettingsPages through the program frame).
void reloadCreatedSettingsWindow(core::Till& till);

}  // namespace admin
