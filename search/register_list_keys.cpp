#include "search/register_list_keys.h"

#include <cstdint>
#include <string>

#include "cards/card_window.h"
#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/item_index.h"
#include "core/key_record.h"
#include "core/messages.h"
#include "core/named_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/benefit_window.h"
#include "customers/customer_sales_total.h"
#include "customers/key_info_record.h"
#include "devices/label_printer.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "search/calling_field.h"
#include "search/list_pick_keys.h"
#include "search/search_rows.h"
#include "search/search_window.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/key_codes.h"

namespace search {
namespace {

constexpr int16_t kWholeRegisterHelp = 36;
constexpr int16_t kFilteredListHelp = 37;
// Person keys begin with ten characters of code 1.
const std::string kPersonPrefix(10, '\x01');

ui::TextBox* field(const core::Till& till, const char* form, const char* name, int index = -1) {
    return textBoxOf(till, form, name, index);
}

void setText(ui::TextBox* box, const std::string& text) {
    if (box != nullptr) box->setText(text);
}

std::string textOf(const ui::TextBox* box) {
    return box == nullptr ? std::string() : box->text();
}

// The field that is to be used next: enabled where asked and first in its window's tab order.
void makeNext(ui::TextBox* box, bool enable = false) {
    if (box == nullptr) return;
    if (enable) box->setEnabled(true);
    box->setTabIndex(0);
}

void focus(ui::TextBox* box) {
    if (box != nullptr) box->setFocus();
}

std::string currentRow(const SearchWindow& window) {
    return window.haen.list(window.haen.listIndex());
}

const char* codeFieldName(char module) {
    switch (module) {
        case '0':
            return "Tkoodi0";
        case '1':
            return "Tkoodi1";
        case '2':
            return "Tkoodi2";
        default:
            return nullptr;
    }
}

ui::TextBox* productCodeField(const core::Till& till) {
    return field(till, core::moduleWindowName(till.currentModule),
                 codeFieldName(till.currentModule));
}

// The address block of the supplier key whose DALMO.005 number ends the row.
std::string supplierAddress(core::Till& till, const std::string& row) {
    const auto key = core::readRecord<core::KeyRecord>(
        till.files.at(core::kKeySlot),
        static_cast<int32_t>(platform::leadingNumber(platform::right(row, 6))));
    if (!key) return "";
    const auto info = core::readRecord<customers::KeyInfoRecord>(till.files.at(core::kKeyInfoSlot),
                                                                 key->recordNumber);
    return info ? platform::trimRight(info->infoText.view()) : "";
}

bool findPerson(core::Till& till, const std::string& userCode) {
    return core::findItemByCode(till, kPersonPrefix + userCode) > 0;
}

// After a party or group pick the sale or goods receipt starts a new line: the product line is
// emptied and locked, and the code field waits, unmarked, first in the tab order.
void resetProductLine(core::Till& till, SearchWindow& window) {
    ui::TextBox* code = productCodeField(till);
    setText(code, "");
    if (core::findItemByCode(till, "") == 0) {
        core::clearEntryFields(till);
        core::enableEntryFields(till, 0);
    }
    makeNext(code, true);
    // The list is closed already; closing again takes the marks off the code field.
    window.poistun();
}

// First line of an address block, without trailing blanks.
std::string firstLine(const std::string& text) {
    return platform::trimRight(platform::trimRight(text).substr(0, text.find("\r\n")));
}

}  // namespace

std::string rowNamePart(std::string_view row) {
    return std::string(row.substr(0, row.find(kNoBreakSpace)));
}

void attachRegisterListKeys(core::Till& till, SearchWindow& window) {
    attachListPickKeys(window.haen, {[&till, &window] { registerListGotFocus(till, window); },
                                     [&till, &window] { previewRegisterRow(till, window); },
                                     [&till, &window] { pickRegisterRow(till, window); },
                                     [&till, &window] { cancelRegisterList(till, window); }});
    window.haen.onKeyUp = [&till](int& keyCode, int&) {
        if (keyCode == ui::kKeySnapshot) printBrowsedProductLabel(till);
    };
}

void registerListGotFocus(core::Till& till, SearchWindow& window) {
    window.placeOverMainWindow();
    till.app->screen().setMousePointer(ui::kPointerDefault);
    window.setTag("X");
    window.haen.setTag("X");
    window.warnOfLongList(window.haen);
    window.haen.setListIndex(-1);
    core::showFieldHelp(
        till, till.search.searchFieldText.empty() ? kWholeRegisterHelp : kFilteredListHelp);
    markCallingField(till, callingFieldOf(till.currentModule, till.search.searchKind));
    if (window.haen.listCount() > 0) window.haen.setListIndex(0);
}

void previewRegisterRow(core::Till& till, SearchWindow& window) {
    if (window.haen.listCount() == 0) return;
    const std::string row = currentRow(window);
    const std::string& kind = till.search.searchKind;
    if (kind == "A" || kind == "H") {
        const bool sale = kind == "A";
        setText(field(till, sale ? "cfmyy" : "cfost", sale ? "akoodi0" : "akoodi2"),
                rowNamePart(row));
        customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::loadIntoForm);
    } else if (kind == "C") {
        setText(field(till, "cfmyy", "aryhma", 11), rowNamePart(row));
    } else if (kind == "G") {
        setText(field(till, "cfost", "tryhma", 11), rowNamePart(row));
    } else if (kind == "R" || kind == "S") {
        setText(field(till, "cftuo", "tryh", kind == "R" ? 0 : 1), rowNamePart(row));
    } else if (kind == "N") {
        if (!row.empty()) setText(field(till, "cfost", "torek", 0), supplierAddress(till, row));
    } else if (kind == "E") {
        setText(field(till, "cfase", "akoodi4"), platform::left(row, 25));
        if (auto* benefits = till.app->existingForm<customers::BenefitWindow>())
            benefits->htarjlue(till);
    } else if (kind.empty()) {
        if (till.search.searchPickPending == 0) till.search.searchPickPending = -1;
        const char module = till.currentModule;
        if (module == '0' || module == '1' || module == '2') {
            const std::string code = platform::right(row, 13);
            setText(productCodeField(till), code);
            if (core::findItemByCode(till, code) > 0) products::showFoundItem(till);
        } else if (module == '5') {
            const std::string user = platform::right(row, 3);
            setText(field(till, "cfmja", "Tkoodi5"), user);
            if (findPerson(till, user)) products::showFoundItem(till);
        } else if (module == '9') {
            setText(field(till, "cfkor", "Tkoodi9"), platform::left(row, 9));
            if (auto* cards = till.app->existingForm<cards::CardWindow>()) cards->korttilue();
        }
    }
}

void pickRegisterRow(core::Till& till, SearchWindow& window) {
    const std::string row = currentRow(window);
    const std::string name = rowNamePart(row);
    const std::string kind = till.search.searchKind;
    const char module = till.currentModule;
    if (kind == "R" || kind == "S") {
        const int index = kind == "R" ? 0 : 1;
        ui::TextBox* own = field(till, "cftuo", "tryh", index);
        setText(own, name);
        if (own != nullptr) {
            own->setBackColor(ui::kWhite);
            own->setForeColor(ui::kBlack);
        }
        ui::TextBox* next = name.empty() ? own : field(till, "cftuo", "tryh", index + 1);
        makeNext(next);
        window.poistun();
        focus(next);
    } else if (kind == "A" || kind == "H") {
        const bool sale = kind == "A";
        const char* form = sale ? "cfmyy" : "cfost";
        ui::TextBox* own = field(till, form, sale ? "akoodi0" : "akoodi2");
        setText(own, name);
        if (name.empty()) {
            makeNext(own, true);
            window.poistun();
            focus(own);
        } else {
            ui::TextBox* code = field(till, form, sale ? "Tkoodi0" : "Tkoodi2");
            makeNext(code, true);
            if (sale) {
                customers::showCustomerSalesTotal(till);
            } else if (auto* frame = dynamic_cast<ui::Frame*>(controlOf(till, form, "toFrame"))) {
                const std::string line = firstLine(textOf(field(till, form, "torek", 0)));
                frame->setCaption(line.empty() ? "Toimittaja" : line);
            }
            window.poistun();
        }
        resetProductLine(till, window);
    } else if (kind == "C" || kind == "G" || kind == "N") {
        const bool sale = kind == "C";
        const char* form = sale ? "cfmyy" : "cfost";
        if (kind != "N") setText(field(till, form, sale ? "aryhma" : "tryhma", 11), name);
        ui::TextBox* next = field(till, form, sale ? "asrek" : "torek", kind == "N" ? 0 : 1);
        makeNext(next);
        window.poistun();
        focus(next);
        resetProductLine(till, window);
    } else if (kind == "E") {
        const std::string campaign = platform::left(row, 25);
        ui::TextBox* own = field(till, "cfase", "akoodi4");
        setText(own, campaign);
        if (campaign.empty()) {
            window.poistun();
            focus(own);
        } else {
            if (auto* benefits = till.app->existingForm<customers::BenefitWindow>())
                benefits->htarjlue(till);
            ui::TextBox* next = field(till, "cfase", "pvmin", 3);
            makeNext(next);
            window.poistun();
            focus(next);
        }
    } else if (kind.empty()) {
        if (module == '0' || module == '2') {
            ui::TextBox* code = productCodeField(till);
            const std::string text = platform::right(row, 13);
            setText(code, text);
            if (core::findItemByCode(till, text) == 0) {
                core::clearEntryFields(till);
                core::enableEntryFields(till, 0);
            }
            makeNext(code, true);
            window.poistun();
            focus(code);
        } else if (module == '1') {
            ui::TextBox* code = productCodeField(till);
            const std::string text = platform::right(row, 13);
            setText(code, text);
            core::findItemByCode(till, text);
            window.poistun();
            focus(code);
        } else if (module == '5') {
            ui::TextBox* code = field(till, "cfmja", "Tkoodi5");
            const std::string user = platform::right(row, 3);
            setText(code, user);
            if (findPerson(till, user)) products::showFoundItem(till);
            makeNext(code, true);
            window.poistun();
            focus(code);
        } else if (module == '9') {
            ui::TextBox* code = field(till, "cfkor", "Tkoodi9");
            setText(code, platform::left(row, 9));
            window.poistun();
            focus(code);
        } else {
            window.poistun();
        }
    } else {
        window.poistun();
    }
}

void cancelRegisterList(core::Till& till, SearchWindow& window) {
    const std::string typed = till.search.searchFieldText;
    const std::string kind = till.search.searchKind;
    const char module = till.currentModule;
    ui::TextBox* own = nullptr;
    if (kind.empty()) {
        core::enableEntryFields(till, 0);
        core::clearEntryFields(till);
        const CallingField calling = callingFieldOf(module, "");
        own = field(till, calling.form, calling.field);
        setText(own, "");
        if (module == '0') {
            if (own != nullptr) own->setEnabled(true);
        } else {
            makeNext(own);
        }
    } else {
        const CallingField calling = callingFieldOf(module, kind);
        own = field(till, calling.form, calling.field, calling.fieldIndex);
        setText(own, typed);
        if (own != nullptr && kind == "E") own->setTag("");
        makeNext(own, kind == "A");
    }
    window.poistun();
    focus(own);
}

void printBrowsedProductLabel(core::Till& till) {
    if (till.currentModule != '1') return;
    if (till.registry.get("Argox", "Portti", "").empty()) return;
    const auto text = [&till](const char* name, int index = -1) {
        return textOf(field(till, "cftuo", name, index));
    };
    std::string price = text("tryh", 2);
    if (till.registry.get("Asiakas", "KateInfo", "") == "ZUDARA") {
        using platform::Currency;
        const Currency gross = Currency::parse(price).value_or(Currency{});
        const Currency vat = Currency::parse(text("tryh", 4)).value_or(Currency{});
        price = core::formatTwoDecimals(netOfVat(gross, vat));
    }
    devices::printProductLabel(till, text("Tkoodi1"), text("TNIMI1"), price, text("mpanot"), "1");
}

}  // namespace search
