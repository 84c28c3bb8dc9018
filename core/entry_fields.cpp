#include "core/entry_fields.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/field_help.h"
#include "core/kassa_window.h"
#include "core/named_window.h"
#include "core/till.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace core {

using namespace platform::literals;

namespace {

constexpr int kNotesHeight = 780;
// The stock label's normal colour; red marks a stock below the alert limit.
constexpr ui::Color kStockGrey = ui::rgb(224, 224, 224);
// The card line being edited in cdlii.kt: blanks when no card is open.
constexpr std::size_t kCardLineWidth = 70;

// Unloading discards what a serial-number dialog held for the previous record.
void unloadDialog(Till& till, std::string_view name) {
    if (till.app == nullptr) return;
    ui::Form* form = till.app->findForm(name);
    if (form != nullptr && form->isLoaded()) form->unload();
}

bool hasText(const ui::TextBox& field) {
    return field.text().find_first_not_of(' ') != std::string::npos;
}

std::string codeTag(bool unlocked) {
    return unlocked ? "1" : "0";
}

// While the search window browses one of its lists (its tag "X"), the list owns the help line.
bool searchListBrowsed(const Till& till) {
    const ui::Form* search = till.app->findForm("cfhae");
    return search != nullptr && !search->tag().empty();
}

bool listHasFocus(const Till& till) {
    return dynamic_cast<const ui::ListControl*>(till.app->activeControl()) != nullptr;
}

// The help line of a code field: `locked` while the record's fields are locked, else `existing`
// for a record that has a name and `fresh` for a new one.
void showCodeHelp(Till& till, const NamedWindow& w, std::string_view code, std::string_view name,
                  int16_t locked, int16_t existing, int16_t fresh) {
    if (w.text(code).tag() != "1") {
        showFieldHelp(till, locked);
    } else {
        showFieldHelp(till, hasText(w.text(name)) ? existing : fresh);
    }
}

void clearSale(Till& till, const NamedWindow& w) {
    if (const auto questions = namedWindow(till, "cdkys"))
        questions->text("kysytxt", 1).setText("");
    for (const char* field : {"Tkoodi0", "mpanot", "ovhtxt", "ale", "Mhinta", "Mkpl"}) {
        w.text(field).setText("");
    }
    w.text("Tnimi").setText("");
    w.text("Tnimi").setTag("");
    w.text("Mhinta").setTag("");
    for (ui::Label* value :
         {&w.label("Lvarasto"), &w.label("Labvalsum", 0), &w.label("Labvalsum", 1)}) {
        value->setCaption("");
        value->setVisible(false);
    }
    for (ui::Label* caption :
         {&w.label("LabVarasto"), &w.label("Labvalvrt", 0), &w.label("Labvalvrt", 1)}) {
        caption->setVisible(false);
    }
    w.text("Annettu", 0).setEnabled(true);
    w.label("mes").setVisible(false);
    w.text("mpanot").setHeight(kNotesHeight);
    w.frame("myframe").setCaption("Myydään"_w);
}

void clearProducts(Till& till, const NamedWindow& w) {
    w.emptyTexts("tryh", 0, 10);
    w.text("TNIMI1").setText("");
    w.text("mpanot").setText("");
    w.frame("tuFrame").setCaption("Tuoterekisteri");
    w.label("invel").setTag("");
    w.label("mes").setVisible(false);
    w.text("mpanot").setHeight(kNotesHeight);
    w.text("tryh", 7).setVisible(true);
    w.text("tryh", 8).setVisible(true);
    unloadDialog(till, "cdser2");
}

// The notes stay: they belong to the product, which the next line may be again.
void clearGoodsReceipt(Till& till, const NamedWindow& w) {
    w.emptyTexts("osto", 0, 7);
    w.text("TNIMI2").setTag("");
    w.text("TNIMI2").setText("");
    w.label("mes").setVisible(false);
    w.text("mpanot").setHeight(kNotesHeight);
    unloadDialog(till, "cdser1");
}

void clearUsers(Till&, const NamedWindow& w) {
    w.text("TNIMI5").setText("");
    w.text("sala").setText("");
    for (int right = 0; right <= 7; ++right) w.box("heopt", right).setValue(ui::kUnchecked);
}

void clearCards(Till& till, const NamedWindow& w) {
    for (int option = 0; option <= 9; ++option) {
        ui::CheckBox& box = w.box("pkopt", option);
        box.setValue(ui::kUnchecked);
        box.setEnabled(false);
    }
    w.text("TNIMI9").setText("");
    clearKassaReceipt(till, 2);
    kassaWindow(till).Picture2.cls();
    if (const auto codes = namedWindow(till, "cdlii")) {
        ui::TextBox& cardLine = codes->text("kt");
        cardLine.setText(std::string(kCardLineWidth, ' '));
        cardLine.setTag(std::string(kCardLineWidth, ' '));
    }
}

void enableSale(Till&, const NamedWindow& w, bool unlock) {
    if (!unlock) {
        w.label("Tuoteyks").setCaption("yks");
        for (const char* field : {"Mkpl", "ale", "Mhinta", "ovhtxt", "mpanot"}) {
            w.text(field).setText("");
        }
        w.text("Tnimi").setText("");
        w.text("Tnimi").setTag("");
        for (ui::Label* value :
             {&w.label("Lvarasto"), &w.label("Labvalsum", 0), &w.label("Labvalsum", 1)}) {
            value->setCaption("");
        }
        w.label("Lvarasto").setBackColor(kStockGrey);
        w.label("LabVarasto").setVisible(false);
        w.label("mes").setVisible(false);
        w.text("mpanot").setHeight(kNotesHeight);
    }
    for (const char* field : {"Tnimi", "Mkpl", "ale", "Mhinta", "ovhtxt", "mpanot"}) {
        w.text(field).setEnabled(unlock);
    }
}

void enableProducts(Till& till, const NamedWindow& w, bool unlock) {
    w.enableTexts("tryh", 0, 10, unlock);
    w.text("TNIMI1").setEnabled(unlock);
    w.text("mpanot").setEnabled(unlock);
    w.control<ui::CheckBox>("Check2").setEnabled(unlock);
    // The product lock keeps group, class, sales price, unit, VAT, name and notes as the chain
    // delivers them; stock, average price and the inventory fields stay the shop's own.
    if (till.registry.get("Asiakas", "Tuotelukko", "Ei") == "On") {
        w.enableTexts("tryh", 0, 4, false);
        w.text("TNIMI1").setEnabled(false);
        w.text("mpanot").setEnabled(false);
    }
    w.text("Tkoodi1").setTag(codeTag(unlock));
    if (searchListBrowsed(till)) return;
    showCodeHelp(till, w, "Tkoodi1", "TNIMI1", 10, 12, 11);
}

void enableGoodsReceipt(Till&, const NamedWindow& w, bool unlock) {
    w.enableTexts("osto", 0, 7, unlock);
    w.text("TNIMI2").setEnabled(unlock);
    w.text("mpanot").setEnabled(unlock);
    w.text("Tkoodi2").setSelStart(0);
}

void enableUsers(Till& till, const NamedWindow& w, bool unlock) {
    w.text("sala").setEnabled(unlock);
    w.text("TNIMI5").setEnabled(unlock);
    w.text("Tkoodi5").setTag(codeTag(unlock));
    if (!unlock) {
        for (const char* field : {"Tkoodi5", "TNIMI5", "sala"}) w.text(field).setText("");
    }
    for (int right = 0; right <= 7; ++right) {
        ui::CheckBox& box = w.box("heopt", right);
        if (!unlock) box.setValue(ui::kUnchecked);
        box.setEnabled(unlock);
    }
    if (listHasFocus(till)) return;
    showCodeHelp(till, w, "Tkoodi5", "TNIMI5", 62, 31, 30);
}

// Unlocking enables no box: the card window enables those that fit the card loaded.
void enableCards(Till& till, const NamedWindow& w, bool unlock) {
    w.text("Tkoodi9").setTag(codeTag(unlock));
    if (!unlock) {
        for (int option = 0; option <= 9; ++option) w.box("pkopt", option).setEnabled(false);
    }
    w.box("pkopt", 7).setEnabled(true);
    if (listHasFocus(till)) return;
    showCodeHelp(till, w, "Tkoodi9", "TNIMI9", 66, 68, 67);
}

// The modules that have entry fields, with their windows.
struct ModuleFields {
    char module;
    const char* window;
    void (*clear)(Till&, const NamedWindow&);
    void (*enable)(Till&, const NamedWindow&, bool unlock);
};

constexpr std::array<ModuleFields, 5> kModules = {{
    {'0', "cfmyy", clearSale, enableSale},
    {'1', "cftuo", clearProducts, enableProducts},
    {'2', "cfost", clearGoodsReceipt, enableGoodsReceipt},
    {'5', "cfmja", clearUsers, enableUsers},
    {'9', "cfkor", clearCards, enableCards},
}};

// The module in front with its window, when it has entry fields and the run has the window.
std::optional<std::pair<const ModuleFields*, NamedWindow>> frontModule(Till& till) {
    for (const ModuleFields& fields : kModules) {
        if (fields.module != till.currentModule) continue;
        if (auto w = namedWindow(till, fields.window)) return std::pair(&fields, *w);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

void clearEntryFields(Till& till) {
    if (const auto front = frontModule(till)) front->first->clear(till, front->second);
}

void enableEntryFields(Till& till, int16_t mode) {
    if (const auto front = frontModule(till)) front->first->enable(till, front->second, mode != 0);
}

}  // namespace core
