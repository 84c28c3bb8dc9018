/*
 * Fills the party fields from the key record and the info record that share one record number.
 * loadParty takes the code from the fields themselves, finds or creates its key, and writes the
 * flag, texts, discount and group back beside it. The two kinds part at the discount's form and
 * again at the end. Without party fields it returns before any key is created.
 */
#include "customers/party_load.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/window_service.h"
#include "core/window_views.h"
#include "customers/party_access.h"
#include "customers/party_fields.h"
#include "goodsin/key_extra_record.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace customers {

namespace {

using namespace platform::literals;

// A Single shows at most seven significant digits.
constexpr int kSingleDigits = 7;

// The supplier's state in DALMO.018; 0 where the file does not hold the record whole.
long supplierState(const core::Till& till, int32_t keyRecordNumber) {
    const std::string path = till.dataFolder + "DALMO.018";
    if (keyRecordNumber < 1 || !platform::fileExists(path)) return 0;
    const auto extra = core::readRecord<goodsin::KeyExtraRecord>(
        platform::File::openSharedRead(path), keyRecordNumber);
    return extra ? extra->stateValue() : 0;
}

std::string groupName(const core::Till& till, int32_t groupKeyRecord) {
    const int32_t keys = core::recordCount(till.files.at(core::kKeySlot), core::KeyRecord::kSize);
    // Checked before the name is read: with 10 keys, group 10 gives its own name, while 0, -1 and
    // 11 give "*".
    if (groupKeyRecord <= 0 || groupKeyRecord > keys) return "*";
    return core::keyName(till, groupKeyRecord);
}

void showSupplierMarks(core::Till& till, const core::KeyRecord& key) {
    auto* marks = core::loaded(
        core::windowView<SupplierMarks>(core::windowService(till).goodsReceiptWindow(till)));
    if (marks == nullptr) return;
    marks->supplierMemoPicture().setVisible(key.amount != platform::Currency{});
    if (till.installationVariant == "ZUZEDIZ") {
        marks->supplierStateLabel().setFontBold(supplierState(till, key.recordNumber) > 0);
    }
}

}  // namespace

std::string supplierDiscountText(float discount) {
    std::array<char, 32> text{};
    // Seven digits hide the tail of a float widened to double: 0.1f is 0.10000000149 as a double,
    // yet shows as "0.1".
    std::snprintf(text.data(), text.size(), "%.*G", kSingleDigits, static_cast<double>(discount));
    return core::commaToPoint(text.data());
}

void loadParty(core::Till& till) {
    const PartyKind kind = partyKindInFront(till);
    PartyFields* fields = partyFields(till, kind);
    if (fields == nullptr) return;
    const int32_t party = core::findOrCreateKeyRecord(till, partyKey(kind, *fields));
    // A copy, so that the reads below cannot change the flag, chain head and amount used further
    // down.
    const core::KeyRecord key = till.keyRecord;
    const KeyInfoRecord& info = readKeyInfo(till, party);

    const long passive = platform::leadingNumber(key.passiveFlag.view());
    // Held to 0 to 2 before it becomes a check box value: a flag "7" gives 2.
    fields->partyPassive().setValue(static_cast<int>(std::clamp(passive, 0L, 2L)));
    fields->addressBlock().setText(info.infoText.trimmed());
    fields->partyNotes().setText(info.notesText.trimmed());
    // A customer's discount loses its sign and gets two decimals, -12.5 showing as "12.50"; a
    // supplier's -3 stays "-3".
    fields->partyDiscount().setText(kind.customer
                                        ? core::formatTwoDecimals(platform::Currency::fromDouble(
                                              std::fabs(info.discountPercent)))
                                        : supplierDiscountText(info.discountPercent));
    fields->partyGroup().setText(groupName(till, info.groupRecordNumber));
    // With any setting but exactly "On" the group field keeps the enabled state it had.
    if (kind.customer) {
        // The group of a customer with events stays as it was sold under.
        if (till.registry.get("Asiakas", "Asryhmälukko"_w, "Ei") == "On")
            fields->partyGroup().setEnabled(key.lastEventRecord == 0);
    } else {
        showSupplierMarks(till, key);
    }
}

}  // namespace customers
