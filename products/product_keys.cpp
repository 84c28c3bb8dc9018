#include "products/product_keys.h"

#include <stdexcept>
#include <string>

#include "core/key_register.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "platform/text.h"
#include "users/person_record.h"

namespace products {

namespace {

// The uses that keep a key active: the product being changed counts as one of them.
constexpr int kUsesKeepingActive = 2;

}  // namespace

void passivateUnusedProductKey(core::Till& till, int32_t keyRecordNumber) {
    if (keyRecordNumber == 0) return;
    if (till.writeModeDepth < 1) {
        throw std::logic_error("passivateUnusedProductKey needs the write-mode bracket");
    }
    const auto key =
        core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), keyRecordNumber);
    if (!key) {
        throw std::runtime_error("DALMO.005: tietue " + std::to_string(keyRecordNumber) +
                                 " puuttuu");
    }
    // A header key stands for "none" and is never hidden.
    if (platform::trimRight(key->key.view().substr(1)) == "*") return;

    const platform::File& items = till.files.at(core::kItemSlot);
    const int32_t count = core::recordCount(items, ProductRecord::kSize);
    int uses = 0;
    // Read in long stretches: a register of a million products is walked at the pace of a plain
    // read of the file.
    core::RecordReader<ProductRecord> reader(items, 1, count);
    ProductRecord product;
    int32_t number = 0;
    while (uses < kUsesKeepingActive && reader.next(product, number)) {
        if (users::isPersonKey(product.code.view()) || !product.isListed()) continue;
        if (product.groupKeyRecord == keyRecordNumber) ++uses;
        if (product.classKeyRecord == keyRecordNumber) ++uses;
    }
    if (uses >= kUsesKeepingActive) return;
    core::findOrCreateKeyRecord(till, key->key.view());
    core::setKeyRecordFlag(till, "1");
}

}  // namespace products
