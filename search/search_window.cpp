#include "search/search_window.h"

#include <stdexcept>
#include <string>

#include "cards/card_window.h"
#include "core/main_window.h"
#include "core/till.h"
#include "customers/benefit_window.h"
#include "platform/text.h"
#include "reports/report_window.h"
#include "ui/application.h"

namespace search {
namespace {

constexpr int kListWidth = 5095;
constexpr int kListHeight = 5790;
constexpr int kLeftOfMainWindow = 6360;
constexpr int kBelowMainWindowTop = 1940;
// The height of the customer and supplier frames when no list hangs below them.
constexpr int kPartyFrameHeight = 1150;

ui::Control* controlOf(const core::Till& till, const char* form, const char* name, int index) {
    const ui::Form* window = till.app->findForm(form);
    return window == nullptr ? nullptr : window->findControl(name, index);
}

// What a register search decorates in the window it was opened from.
struct Decoration {
    const char* form;
    int arrow;  // index of the arrow label Nuoli
    const char* field = nullptr;
    int fieldIndex = -1;
    const char* enlargedFrame = nullptr;
};

Decoration decorationOf(char module, const std::string& kind) {
    switch (module) {
        case '0':
            if (kind == "A") return {"cfmyy", 10, "akoodi0", -1, "Asframe"};
            if (kind == "C") return {"cfmyy", 22, "aryhma", 11};
            return {"cfmyy", 12, "Tkoodi0"};
        case '1':
            if (kind == "R") return {"cftuo", 2};
            if (kind == "S") return {"cftuo", 4};
            return {"cftuo", 0, "Tkoodi1"};
        case '2':
            if (kind == "H") return {"cfost", 10, "akoodi2", -1, "toFrame"};
            if (kind == "G") return {"cfost", 22, "tryhma", 11};
            return {"cfost", 9, "Tkoodi2"};
        case '3':
            return {"cfrap", 15, "akoodi3"};
        case '4':
            return {"cfase", 19, "akoodi4"};
        case '5':
            return {"cfmja", 17, "Tkoodi5"};
        default:
            return {nullptr, -1};
    }
}

void hideArrow(const core::Till& till, const char* form, int arrow) {
    if (auto* label = dynamic_cast<ui::Label*>(controlOf(till, form, "Nuoli", arrow))) {
        label->setCaption(">");
        label->setVisible(false);
    }
}

// The receipt frame shows the list's name while a list has the focus, its own caption kept in
// its Tag meanwhile.
void restoreReceiptFrame(const core::Till& till, const char* form) {
    auto* frame = dynamic_cast<ui::Frame*>(controlOf(till, form, "piFrame", -1));
    if (frame != nullptr && !frame->tag().empty()) frame->setCaption(frame->tag());
}

void undoDecoration(const core::Till& till, const Decoration& decoration) {
    hideArrow(till, decoration.form, decoration.arrow);
    if (decoration.field != nullptr) {
        if (ui::Control* field =
                controlOf(till, decoration.form, decoration.field, decoration.fieldIndex)) {
            field->setBackColor(ui::kWhite);
            field->setForeColor(ui::kBlack);
        }
    }
    if (decoration.enlargedFrame != nullptr) {
        if (ui::Control* frame = controlOf(till, decoration.form, decoration.enlargedFrame, -1))
            frame->setHeight(kPartyFrameHeight);
    }
    restoreReceiptFrame(till, decoration.form);
}

// The report and campaign windows after a limit list: the arrow and the receipt frame as they
// were, the name field disabled, and the limit box that opened the list in its own colours.
void undoLimitDecoration(const core::Till& till, const char* form, const char* nameField) {
    hideArrow(till, form, 0);
    restoreReceiptFrame(till, form);
    if (ui::Control* field = controlOf(till, form, nameField, -1)) field->setEnabled(false);
}

}  // namespace

SearchWindow::SearchWindow(ui::Application& app, core::Till& till)
    : Form(app, "cfhae"), till_(till) {
    onLoad = [this] {
        placeOverMainWindow();
        for (ui::ListBox* list : {&haen, &haex, &haey}) {
            list->setBackColor(ui::kWhite);
            list->setForeColor(ui::kBlack);
        }
    };
}

void SearchWindow::design() {
    setBorderStyle(ui::kBorderFixedSingle);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    move(left(), top(), 5100, 5790);
    for (ui::ListBox* list : {&haen, &haex, &haey}) {
        list->move(0, 0, kListWidth, kListHeight);
        list->setVisible(false);
        list->setFontName("Courier New");
        list->setFontSize(9.75);
    }
    haen.setSorted(true);
}

void SearchWindow::placeOverMainWindow() {
    const core::MainWindow& main = core::mainWindow(till_);
    move(main.left() + kLeftOfMainWindow, main.top() + kBelowMainWindowTop, width(), height());
}

void SearchWindow::poistun() {
    haen.setVisible(false);
    setTag("");
    if (till_.currentModule == '9') {
        if (auto* cards = app().existingForm<cards::CardWindow>()) {
            cards->piFrame.setCaption("Kuitti");
            cards->korkuitti();
        }
    } else if (const Decoration decoration =
                   decorationOf(till_.currentModule, till_.search.searchKind);
               decoration.form != nullptr) {
        undoDecoration(till_, decoration);
    }
    haen.setTag("");
    till_.search.searchFieldText.clear();
    till_.search.searchKind.clear();
    hide();
    haen.clear();
    haen.setVisible(false);
}

void SearchWindow::poistux() {
    till_.search.searchFieldText.clear();
    till_.search.searchKind.clear();
    // The search is over: windows that hold back their clicks and loads while a list is being
    // browsed must not go on doing so.
    setTag("");
    const char* form = nullptr;
    if (till_.currentModule == '4') {
        if (auto* benefits = app().existingForm<customers::BenefitWindow>()) {
            benefits->aseyht(till_, 0);
            undoLimitDecoration(till_, "cfase", "akoodi4");
            form = "cfase";
        }
    } else if (till_.currentModule == '3') {
        if (auto* reports = app().existingForm<reports::ReportWindow>()) {
            reports->rapyht(till_, -1);
            undoLimitDecoration(till_, "cfrap", "akoodi3");
            form = "cfrap";
        }
    }
    hide();
    if (form != nullptr && !haex.tag().empty()) {
        const int box = static_cast<int>(platform::leadingNumber(haex.tag()));
        if (ui::Control* limitBox = controlOf(till_, form, "pvc", box)) {
            limitBox->setBackColor(ui::kColorButtonFace);
            limitBox->setForeColor(ui::kBlack);
            limitBox->setFocus();
        }
    }
    haex.clear();
    haex.setVisible(false);
}

SearchWindow& searchWindow(core::Till& till) {
    if (till.app == nullptr) throw std::logic_error("the search window needs the till's windows");
    return till.app->form<SearchWindow>(till);
}

}  // namespace search
