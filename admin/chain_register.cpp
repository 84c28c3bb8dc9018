#include "admin/chain_register.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "admin/chain_query.h"
#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/entry_fields.h"
#include "core/internet_dial_up.h"
#include "core/module_window.h"
#include "core/till.h"
#include "core/told_change.h"
#include "customers/party_access.h"
#include "customers/party_fields.h"
#include "customers/party_save.h"
#include "platform/http_get.h"
#include "platform/text.h"
#include "products/product_field_texts.h"
#include "products/product_save.h"
#include "products/product_window.h"
#include "products/products_state.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace admin {

namespace {

constexpr std::size_t kPartyReplyFields = 6;
constexpr std::size_t kProductReplyFields = 13;
// The prices and the average price of a product reply; its VAT is field 9.
constexpr std::array<std::size_t, 3> kProductReplyAmounts{6, 7, 10};
// A real answer is one line of a few short fields, far below this: anything longer is refused
// unread, so that a sender cannot fill the till's memory.
constexpr std::size_t kMostChainAnswerBytes = 64 * 1024;
// The widths of the records the fields end in.
constexpr std::size_t kAddressWidth = 124;
constexpr std::size_t kPartyNotesWidth = 184;
constexpr std::size_t kProductNotesWidth = 200;
constexpr std::size_t kNameWidth = 25;
constexpr std::size_t kUnitWidth = 3;
// Group, class and supplier names: a key of 26 characters holds its letter and 25 more.
constexpr std::size_t kKeyNameWidth = 25;
// The prices, VAT and the like: the save reads their numbers.
constexpr std::size_t kNumberWidth = 20;
constexpr char kSupplierCaptionEnd = static_cast<char>(160);
// The answers of a lookup.
constexpr int16_t kTaken = 1;
constexpr int16_t kNotGiven = 2;
constexpr int16_t kNotStored = 3;

using namespace platform::literals;

// What a user finds after a reply that could not be stored: the code where it was typed.
std::string retryByCode() {
    return "Koodi on yhä kentässä: Enter hakee sen ketjun rekisteristä uudelleen."_w;
}

enum class ChainKind { Customer, Supplier, ProductWindow, ProductCode };

struct ChainRow {
    ChainKind kind;
    const char* lockSetting;
    const char* parameter;
};

ChainRow chainRowOf(const std::string& kind) {
    if (kind == "A") return {ChainKind::Customer, "Asiakaslukko", "&asiakas="};
    if (kind == "H") return {ChainKind::Supplier, "Toimittajalukko", "&toimittaja="};
    if (kind == "T") return {ChainKind::ProductWindow, "Tuotelukko", "&tuote="};
    return {ChainKind::ProductCode, "Tuotelukko", "&tuote="};
}

customers::PartyKind partyKindOf(ChainKind kind) {
    if (kind == ChainKind::Customer) return customers::PartyKind{};
    return customers::PartyKind{.customer = false, .keyLetter = 'H', .groupLetter = 'G'};
}

// The field that holds the code to ask for; null for a code given as the argument, or when the
// run has no such window.
ui::TextBox* codeFieldOf(core::Till& till, ChainKind kind) {
    switch (kind) {
        case ChainKind::Customer:
        case ChainKind::Supplier: {
            customers::PartyFields* fields = customers::partyFields(till, partyKindOf(kind));
            return fields == nullptr ? nullptr : &fields->partyCode();
        }
        case ChainKind::ProductWindow:
            return till.app == nullptr ? nullptr
                                       : &till.app->form<products::ProductWindow>(till).Tkoodi1;
        case ChainKind::ProductCode:
            break;
    }
    return nullptr;
}

// Fields 2 to 6 of a customer or supplier reply into the party fields, saved at once.
int16_t takeParty(core::Till& till, ChainKind kind, const std::vector<std::string>& reply) {
    customers::PartyFields* fields = customers::partyFields(till, partyKindOf(kind));
    if (fields == nullptr) return 2;
    fields->partyPassive().setValue(reply[1] == "P" ? ui::kChecked : ui::kUnchecked);
    fields->addressBlock().setText(cleanChainField(reply[2], kAddressWidth, true));
    fields->partyGroup().setText(cleanChainField(reply[3], kKeyNameWidth));
    fields->partyDiscount().setText(chainDiscountText(reply[4]));
    fields->partyNotes().setText(cleanChainField(reply[5], kPartyNotesWidth, true));
    // The party of the window that asked, whichever is in front. Not stored, the code stays in
    // its field for the next Enter to ask again.
    const bool customer = kind == ChainKind::Customer;
    const bool stored = core::changeInToldBracket(
        till,
        {customer ? "Asiakasta ei tallennettu"_w : "Toimittajaa ei tallennettu"_w, retryByCode(),
         customer ? "Asiakas on tallennettu" : "Toimittaja on tallennettu"},
        [&] { customers::saveParty(till, partyKindOf(kind)); }, [] {});
    return stored ? kTaken : kNotStored;
}

// Fields 2 to 12 of a product reply into the product window.
void showProduct(core::Till& till, products::ProductWindow& w,
                 const std::vector<std::string>& reply) {
    using namespace products;
    w.TNIMI1.setText(cleanChainField(reply[1], kNameWidth));
    w.mpanot.setText(cleanChainField(reply[2], kProductNotesWidth, true));
    w.tryh[kGroupField].setText(cleanChainField(reply[3], kKeyNameWidth));
    w.tryh[kClassField].setText(cleanChainField(reply[4], kKeyNameWidth));
    w.showSupplierLine(cleanChainField(reply[5], kKeyNameWidth) + kSupplierCaptionEnd);
    w.tryh[kSalesPriceField].setText(cleanChainField(reply[6], kNumberWidth));
    w.tryh[kSecondPriceField].setText(cleanChainField(reply[7], kNumberWidth));
    w.tryh[kUnitField].setText(cleanChainField(reply[8], kUnitWidth));
    w.tryh[kVatField].setText(cleanChainField(reply[9], kNumberWidth));
    w.tryh[kAveragePriceField].setText(cleanChainField(reply[10], kNumberWidth));
    const bool kept = reply[11] == "P";
    w.tryh[kStockField].setText(kept ? "0" : kNotCountedText);
    w.tryh[kAlertLimitField].setVisible(kept);
    w.tryh[kInventoryMonthField].setVisible(kept);
    w.tryh[kAlertLimitField].setText("0");
    const std::string month = core::formatDateLong(-(std::floor(till.clock.now()) + kDaysInAYear));
    w.tryh[kInventoryMonthField].setText(month);
    w.inventoryMonthGiven = month;
    w.inventoryIntervalDays = storedInteger(core::daysUntilYearMonth(till, month));
    for (int n = kAveragePriceField; n <= kInventoryMonthField; ++n) w.tryh[n].setEnabled(true);
}

// A product asked for at the sale or at goods receipt: stored through the product window, which
// is left empty again.
int16_t storeProduct(core::Till& till, products::ProductWindow& w, const std::string& code) {
    w.Tkoodi1.setText(code);
    // A product the register lacks starts from nothing, whatever was found last.
    till.currentProduct = products::ProductRecord{};
    till.itemFoundState = 0;
    auto saved = products::ProductSaveOutcome::NoCode;
    const bool stored = core::changeInToldBracket(
        till, {"Tuotetta ei tallennettu"_w, retryByCode(), "Tuote on tallennettu"},
        [&] { saved = products::saveProductFromForm(till, w); }, [] {});
    core::clearEntryFields(till, core::kProductsModule);
    w.Tkoodi1.setText("");
    if (!stored) return kNotStored;
    return saved == products::ProductSaveOutcome::Saved ? kTaken : kNotGiven;
}

}  // namespace

std::string getItem(core::Till& till, const std::string& query) {
    const bool online = core::isInternetConnected(till);
    if (!online && !core::connectInternet(till)) return {};
    const std::string url = till.registry.get("NoxNet", "Osoite", "") + "tiedot.php?" + query;
    const std::optional<std::string> reply =
        platform::httpGet(url, till.chainLookupSeconds, kMostChainAnswerBytes);
    if (!online) core::hangUpDialUp(till);
    return reply.value_or(std::string());
}

int16_t lookUpChainRegister(core::Till& till, const std::string& kind) {
    const ChainRow row = chainRowOf(kind);
    if (till.registry.get("Asiakas", row.lockSetting, "Ei") == "Ei") return 0;

    ui::TextBox* field = codeFieldOf(till, row.kind);
    if (field == nullptr && row.kind != ChainKind::ProductCode) return 2;
    const std::string given = field == nullptr ? kind : field->text();
    const std::string code = platform::trim(given);
    if (field != nullptr && code != given) field->setText(code);

    const std::string chain = till.registry.get("NoxNet", "Ketju", "");
    if (chain.empty() || till.registry.get("NoxNet", "Osoite", "").empty()) return 2;
    const std::string query = composeChainQuery(chain, row.parameter, code);
    if (query.empty()) return 2;
    const std::vector<std::string> reply = splitChainReply(getItem(till, query));

    if (row.kind == ChainKind::Customer || row.kind == ChainKind::Supplier) {
        if (reply.size() < kPartyReplyFields) return 2;
        return takeParty(till, row.kind, reply);
    }
    if (reply.size() != kProductReplyFields || till.app == nullptr) return 2;
    // An answer with a number beyond what its field holds is refused whole, never stored cut.
    if ((!reply[9].empty() && !products::isKnownVatPercent(till.products.allowedVatRates,
                                                           core::commaToPoint(reply[9]))) ||
        !std::all_of(kProductReplyAmounts.begin(), kProductReplyAmounts.end(), [&](std::size_t n) {
            return products::fitsAmount(core::commaToPoint(reply[n]));
        })) {
        return 2;
    }
    auto& cftuo = till.app->form<products::ProductWindow>(till);
    showProduct(till, cftuo, reply);
    if (row.kind == ChainKind::ProductWindow) return 1;
    return storeProduct(till, cftuo, code);
}

namespace {

class ChainRegisterOfSettings final : public core::ChainRegister {
  public:
    int16_t lookUp(core::Till& till, const std::string& kind) const override {
        return lookUpChainRegister(till, kind);
    }
};

}  // namespace

const core::ChainRegister& chainRegisterOfAdmin() {
    static const ChainRegisterOfSettings service;
    return service;
}

}  // namespace admin
