#include "app/finished_change_notice.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/file_table.h"
#include "core/item_index.h"
#include "core/key_record.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "users/person_record.h"

namespace app {
namespace {

using platform::literals::operator""_w;

// The records of `size` bytes of a file that the change wrote, by number, in the order written.
template <class Record>
std::vector<int32_t> recordsWritten(const core::FinishedChange& change, const std::string& file) {
    std::vector<int32_t> numbers;
    constexpr auto size = static_cast<int64_t>(Record::kSize);
    for (const core::ChangedPlace& place : change.places) {
        if (place.file != file || place.length <= 0) continue;
        const auto first = static_cast<int32_t>(place.from / size + 1);
        const auto last = static_cast<int32_t>((place.from + place.length - 1) / size + 1);
        for (int32_t n = first; n <= last; ++n) {
            if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
        }
    }
    return numbers;
}

// What was stored, that the till finished it now, and what not to do again: as a sale's owed
// receipt is named.
std::string notice(const std::string& stored, const std::string& notAgain) {
    return stored +
           " on tallennettu, mutta kassa pysähtyi ennen kuin tallennus ehti loppuun. Kassa "
           "viimeisteli sen nyt.\r\n"_w +
           notAgain;
}

// "777 (uusi tuote)": the code, and the product's name when the register holds it.
std::string productWords(core::Till& till, const std::string& code) {
    const core::FoundItem found = core::findItemByCode(till, code);
    if (!found.product) return code;
    std::string name = platform::trimRight(found.product->name.view());
    // A final "/" marks a serial-numbered product, no part of its name.
    if (!name.empty() && name.back() == '/') name.pop_back();
    return name.empty() ? code : code + " (" + name + ")";
}

// The notice of a party saved: the first of `keys` that is a customer or a supplier of its own
// (not the header key of their kind), "Asiakas 1234 (Kauppa Oy)".
std::optional<std::string> partyNotice(core::Till& till, const std::vector<int32_t>& keys) {
    for (const int32_t key : keys) {
        const std::optional<core::KeyRecord> record =
            core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), key);
        if (!record) continue;
        const core::KeyType type = record->type();
        if (type != core::KeyType::Customer && type != core::KeyType::Supplier) continue;
        const std::string code = core::keyName(till, key);
        if (code.empty() || code == "*") continue;
        const std::string name = core::keyInfoFirstLine(till, key);
        const bool customer = type == core::KeyType::Customer;
        return notice((customer ? "Asiakas " : "Toimittaja ") + code +
                          (name.empty() ? std::string() : " (" + name + ")"),
                      customer ? "Älä tallenna asiakasta uudelleen."_w
                               : "Älä tallenna toimittajaa uudelleen."_w);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> finishedChangeNotice(core::Till& till,
                                                const core::FinishedChange& change) {
    std::vector<core::LogRecord> events;
    for (const int32_t n : recordsWritten<core::LogRecord>(change, "DALMO.004")) {
        const auto record = core::readRecord<core::LogRecord>(till.files.at(core::kJournalSlot), n);
        if (record && record->decodable()) events.push_back(*record);
    }
    const auto has = [&](std::initializer_list<core::LogRecordType> types) {
        return std::find_if(events.begin(), events.end(), [&](const core::LogRecord& event) {
            return std::find(types.begin(), types.end(), event.type()) != types.end();
        });
    };
    using Type = core::LogRecordType;
    // Each kind by the events only it writes, the most telling first: a goods-receipt line
    // also counts its product, and a product save may create its supplier's header key.
    if (has({Type::SaleLine, Type::SaleLineOutsideStock, Type::VoucherClose}) != events.end())
        return std::nullopt;
    if (const auto line = has({Type::GoodsIn, Type::GoodsInOutsideStock}); line != events.end()) {
        return notice("Tavaran vastaanoton rivi (tuote "_w +
                          productWords(till, platform::trimRight(line->itemCode.view())) +
                          ", tosite " + line->voucherNumber.str() + ")",
                      "Älä kirjaa riviä uudelleen."_w);
    }
    if (const auto product = has({Type::ItemCreated, Type::ItemChanged, Type::InventoryLine});
        product != events.end()) {
        return notice("Tuote " + productWords(till, platform::trimRight(product->itemCode.view())),
                      "Älä tallenna tuotetta uudelleen."_w);
    }
    // A party's key: one its change event names, else one whose record the change wrote. Any
    // other event is a change of another kind.
    std::vector<int32_t> keys;
    for (const core::LogRecord& event : events) {
        if (event.type() == Type::KeyEvent) keys.push_back(event.keyRecordNumber);
    }
    if (!events.empty() && keys.empty()) return std::nullopt;
    if (events.empty()) {
        // A product changed in place writes no event: its record names it.
        for (const int32_t n : recordsWritten<products::ProductRecord>(change, "DALMO.002")) {
            const auto record =
                core::readRecord<products::ProductRecord>(till.files.at(core::kItemSlot), n);
            if (!record) continue;
            const std::string code = platform::trimRight(record->code.view());
            if (code.empty() || users::isPersonKey(code)) continue;
            return notice("Tuote " + productWords(till, code),
                          "Älä tallenna tuotetta uudelleen."_w);
        }
    }
    for (const int32_t n : recordsWritten<core::KeyRecord>(change, "DALMO.005")) keys.push_back(n);
    return partyNotice(till, keys);
}

}  // namespace app
