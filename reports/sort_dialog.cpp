/*
 * Offers the words of the report's heading record in a modal list and has the report text sorted
 * by the column where the chosen word begins. showSortDialog reads the heading from the open text
 * and passes it to fill, which keeps it beside the list, because choose later needs the word's
 * position in it. Enter runs choose: a busy text ends it early, otherwise it sorts, closes the
 * text slot, waits for a running sorter and redraws the view. Escape just hides the dialog, and
 * either key ends with the focus in the report window.
 */
#include "reports/sort_dialog.h"

#include <array>

#include "core/companion_start.h"
#include "core/companion_wait.h"
#include "core/field_help.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/wait_window.h"
#include "platform/file.h"
#include "platform/report_pages.h"
#include "platform/text.h"
#include "reports/engine/report_text.h"
#include "reports/report_sort.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "ui/application.h"
#include "ui/colors.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace reports {

using namespace platform::literals;

namespace {

constexpr int16_t kHelpChooseSort = 52;  // "Valitse lajittelujärjestys"
constexpr int16_t kHelpSortWait = 45;    // "Odota hetkinen ......."
constexpr int16_t kHelpAfterSort = 41;
constexpr int kSortDialogAside = 30000;
constexpr int kSortWaitLeft = 5600;
constexpr int kSortWaitTop = 3000;
constexpr int kSortWaitHomeLeft = 2800;
constexpr int kSortWaitHomeTop = 5100;
constexpr int64_t kSortHeadingRecord = 4;
constexpr const char* kSorterCompanion = "DAL00.EXE";

// Both the list and the comparison in choose take the item from here, so the two spellings cannot
// drift apart.
const std::string& reversalItem() {
    static const std::string item = "KÄÄNTEISJÄRJESTYS"_w;
    return item;
}

std::string headingOfTextInView(core::Till& till) {
    std::array<char, platform::kReportTextWidth> bytes{};
    const auto slot = engine::kReportTextSlot;
    if (!till.files.isOpen(slot)) return {};
    // Records are 100 bytes long, so record 4 starts at offset 3 * 100 = 300. A text that ends
    // early gives a shorter or empty heading, since just the bytes read are kept.
    const std::size_t read = till.files.at(slot).readAt((kSortHeadingRecord - 1) * 100, bytes);
    return std::string(bytes.data(), read);
}

// The card table copy that the sort leaves beside the report; nothing reads it, and a missing
// table leaves none.
void copyCardTableAside(core::Till& till) {
    const std::string from = platform::resolvePath(till.programFolder + "dalmo.ltu");
    if (!platform::fileExists(from)) return;
    try {
        const std::string bytes = platform::File::openSharedRead(from).readAll();
        platform::File to =
            platform::File::open(till.workFolder + "dalmo.ok", platform::Access::ReadWrite,
                                 platform::Share::DenyWrite, platform::Create::IfMissing);
        // An existing copy is opened with its old contents, so a longer one would keep its tail
        // behind the new bytes.
        to.truncate(0);
        to.writeAt(0, bytes);
    } catch (const platform::FileError& error) {
        // The error ends here after the message, so a failed copy does not stop the sort.
        till.boxes.show(error.what(), ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    }
}

// Only a sorter that this till started and that still runs is waited for, and no longer than
// the user agrees to.
void waitForRunningSorter(core::Till& till) {
    if (!core::companionRunning(till, kSorterCompanion)) return;
    core::WaitWindow& wait = core::waitWindow(till);
    wait.move(kSortWaitLeft, kSortWaitTop, wait.width(), wait.height());
    wait.show();
    wait.refresh();
    core::waitForCompanion(till, kSorterCompanion);
    wait.hide();
    // The window goes back to its usual place because this is the till's shared wait window, not
    // one made for the sort.
    wait.move(kSortWaitHomeLeft, kSortWaitHomeTop, wait.width(), wait.height());
}

}  // namespace

std::vector<std::string> sortItems(const std::string& heading) {
    std::vector<std::string> items{reversalItem()};
    std::string rest = heading;
    // A heading of blanks only is emptied here and yields one empty item after the reversal;
    // choose treats that item as the reversal too.
    rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size()
                                                                   : rest.find_first_not_of(' '));
    // The closing blank ends the last word. Without it find would give npos, npos + 1 would wrap
    // to 0, nothing would be erased and the loop would not end.
    rest += ' ';
    while (!rest.empty()) {
        const auto blank = rest.find(' ');
        items.push_back(rest.substr(0, blank));
        rest.erase(0, blank + 1);
        const auto next = rest.find_first_not_of(' ');
        rest.erase(0, next == std::string::npos ? rest.size() : next);
    }
    return items;
}

SortDialog::SortDialog(ui::Application& app, core::Till& till) : Form(app, "cdsor"), till_(till) {
    onLoad = [this] {
        sortti.setBackColor(*ui::qbColor(15));
        sortti.setForeColor(*ui::qbColor(0));
        core::centreOnMainWindow(*this);
    };
    onActivate = [this] { sortti.setFocus(); };
    sortti.onKeyDown = [this](int& keyCode, int&) {
        if (keyCode == ui::kKeyEscape) {
            keyCode = 0;
            hide();
            backToView();
        } else if (keyCode == ui::kKeyReturn) {
            keyCode = 0;
            choose();
        }
    };
}

void SortDialog::design() {
    // Loaded afresh, the list is empty and no heading kept.
    heading_.clear();
    setCaption("Valitse lajittelutekijä"_w);
    setBorderStyle(ui::kBorderFixedDialog);
    setControlBox(false);
    setBackColor(ui::kColorButtonFace);
    move(0, 0, 4320, 2805);
    sorpic.move(0, 0, 4320, 2805);
    sorpic.setBackColor(ui::kColorButtonFace);
    // Placed inside sorpic, the list has equal margins: 240 + 3840 + 240 = 4320 across and 315 +
    // 2175 + 315 = 2805 down.
    sortti.setContainer(sorpic);
    sortti.move(240, 315, 3840, 2175);
}

void SortDialog::fill(const std::string& heading) {
    sortti.clear();
    heading_ = heading;
    for (const std::string& item : sortItems(heading)) sortti.addItem(item);
}

void SortDialog::backToView() {
    reportWindow(till_).Picture2.setFocus();
}

void SortDialog::choose() {
    ui::Screen& screen = app().screen();
    ReportWindow& report = reportWindow(till_);
    screen.setMousePointer(ui::kPointerHourglass);
    core::showFieldHelp(till_, kHelpSortWait);
    report.refresh();
    // The print companion holds the text while it prints: nothing may move under it.
    if (core::isReportFileBusy(till_) != 0) {
        hide();
        screen.setMousePointer(ui::kPointerDefault);
        core::showFieldHelp(till_, kHelpAfterSort);
        backToView();
        return;
    }
    copyCardTableAside(till_);

    const int home = left();
    setLeft(home + kSortDialogAside);
    // Disabled before doEvents runs, so that a second Enter waiting in the queue cannot start
    // another sort.
    sortti.setEnabled(false);
    app().doEvents();
    refresh();
    const std::string chosen = sortti.text();
    if (chosen.empty() || chosen == reversalItem()) {
        sortRecordFile(till_, 0);
    } else {
        // The column counts from 1 and is that of the first match, even inside a longer word. In
        // "TUOTENIMI NIMI" the item "NIMI" is found at offset 5, which gives column 6 and not 11.
        const auto at = heading_.find(chosen);
        sortRecordFile(till_, static_cast<int16_t>(at == std::string::npos ? 1 : at + 1),
                       SortColumn{chosen, heading_});
    }
    till_.files.close(engine::kReportTextSlot);
    hide();
    // Centring happens on load, so the place must be restored by hand for the next opening; done
    // after hide, the move back is not seen.
    setLeft(home);
    sortti.setEnabled(true);
    report.refresh();

    waitForRunningSorter(till_);

    backToView();
    report.refresh();
    scrollReportView(till_, 0);
    screen.setMousePointer(ui::kPointerDefault);
    core::showFieldHelp(till_, kHelpAfterSort);
}

void showSortDialog(core::Till& till) {
    SortDialog& dialog = till.app->form<SortDialog>(till);
    dialog.fill(headingOfTextInView(till));
    core::showFieldHelp(till, kHelpChooseSort);
    // Needs the filled list; index 0 exists for any heading because sortItems puts the reversal
    // first.
    dialog.sortti.setListIndex(0);
    dialog.showModal();
}

}  // namespace reports
