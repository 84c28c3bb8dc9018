/*
 * Serves key names from a map by record number, going to the key file at a number's first request,
 * while name() turns a missing result into blanks of the usual width.
 */
#include "reports/engine/key_names.h"

#include "core/file_table.h"
#include "core/key_record.h"
#include "core/record_files.h"
#include "core/till.h"

namespace reports::engine {

namespace {

constexpr std::size_t kKeyNameLength = 25;

}  // namespace

const std::optional<std::string>& KeyNames::find(int32_t keyRecordNumber) {
    const auto known = names_.find(keyRecordNumber);
    if (known != names_.end()) return known->second;
    std::optional<std::string> name;
    if (keyRecordNumber > 0 && till_.files.isOpen(core::kKeySlot)) {
        if (const auto key = core::readRecord<core::KeyRecord>(till_.files.at(core::kKeySlot),
                                                               keyRecordNumber)) {
            name = key->key.str().substr(1, kKeyNameLength);
        }
    }
    // Misses are stored too, so a number asked for while the key slot was closed stays nameless in
    // this object. The reference returned outlives later insertions, which do not move a map's
    // elements.
    return names_.emplace(keyRecordNumber, std::move(name)).first->second;
}

std::string KeyNames::name(int32_t keyRecordNumber) {
    return find(keyRecordNumber).value_or(std::string(kKeyNameLength, ' '));
}

}  // namespace reports::engine
