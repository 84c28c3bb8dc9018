// The register lists of the goods receipt window: what their rows do in the supplier frame and
// the purchase line.

#include <cstdint>
#include <string>

#include "core/file_table.h"
#include "core/key_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "customers/party_list_caller.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "products/product_list_rows.h"
#include "search/list_callers.h"

using namespace platform::literals;

namespace goodsin {

namespace {

constexpr int kRecordNumberWidth = 6;

// The address block of the supplier key whose DALMO.005 number ends the row.
std::string addressOfRow(core::Till& till, const std::string& row) {
    const auto key = core::readRecord<core::KeyRecord>(
        till.files.at(core::kKeySlot),
        static_cast<int32_t>(platform::leadingNumber(platform::right(row, kRecordNumberWidth))));
    if (!key) return "";
    const auto info = core::readRecord<customers::KeyInfoRecord>(till.files.at(core::kKeyInfoSlot),
                                                                 key->recordNumber);
    return info ? platform::trimRight(info->infoText.view()) : "";
}

// First line of an address block, without trailing blanks.
std::string firstLine(const std::string& text) {
    return platform::trimRight(platform::trimRight(text).substr(0, text.find("\r\n")));
}

}  // namespace

search::RegisterListCaller GoodsReceiptWindow::registerListCaller(std::string_view kind) {
    if (kind == "H") return supplierListCaller();
    if (kind == "G") return supplierGroupListCaller();
    if (kind == "N") return addressListCaller();
    return productListCaller();
}

search::CallingField GoodsReceiptWindow::productCodeField() {
    return {&Tkoodi2, &Nuoli[9], nullptr, &piFrame, "Tuotehaku"};
}

// A supplier picked names the frame after the first line of its address block and leads on to
// the line, which starts afresh.
search::RegisterListCaller GoodsReceiptWindow::supplierListCaller() {
    return customers::partyListCaller(till_,
                                      {&akoodi2, &Nuoli[10], &toFrame, &piFrame, "Toimittajahaku"},
                                      akoodi2, Tkoodi2, productCodeField(), [this] {
                                          const std::string line = firstLine(torek[0].text());
                                          captionPartyFrame(line.empty() ? "Toimittaja" : line);
                                          supplierHeader_.keepPickedCaption(true);
                                      });
}

search::RegisterListCaller GoodsReceiptWindow::supplierGroupListCaller() {
    return search::groupListCaller(
        till_, {&tryhma[11], &Nuoli[22], nullptr, &piFrame, "Toimittajaryhmähaku"_utf8}, tryhma[11],
        torek[1], Tkoodi2, productCodeField());
}

// The pick-up notices' search of a supplier by its address: browsing shows the address block.
search::RegisterListCaller GoodsReceiptWindow::addressListCaller() {
    search::RegisterListCaller caller;
    caller.field = {&torek[0], nullptr, nullptr, &piFrame, "Osoitehaku"};
    caller.preview = [this](const std::string& row) {
        if (!row.empty()) torek[0].setText(addressOfRow(till_, row));
    };
    caller.pick = [this](const std::string& row) {
        search::pickGroup(till_, row, nullptr, torek[0], Tkoodi2, productCodeField());
    };
    caller.cancel = [this](const std::string& typed) {
        search::giveFieldBack(till_, torek[0], typed);
    };
    return caller;
}

search::RegisterListCaller GoodsReceiptWindow::productListCaller() {
    return products::lineProductListCaller(till_, Tkoodi2, productCodeField(),
                                           search::CodeFieldReturn::firstInTabOrder);
}

}  // namespace goodsin
