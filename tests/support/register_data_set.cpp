/*
 * Collects records in memory in the order added and turns them into file bytes only in write(), so
 * a record can still be filled in through the reference its adding method returned; the deques
 * keep those references valid as more are added. Persons and products share one list and one
 * numbering, while keys have their own, paired by position with the information records.
 */
#include "tests/support/register_data_set.h"

#include <algorithm>
#include <vector>

#include "core/control_record.h"
#include "core/index_entry.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

users::PersonRecord& RegisterDataSet::person(const std::string& userCode, const std::string& name) {
    Item& item = items_.emplace_back();
    // Ten bytes of 0x01 make the key sort ahead of codes that begin with a printable character.
    item.key = std::string(10, '\x01') + userCode;
    item.isPerson = true;
    item.person.personKey = item.key;
    item.person.personName = name;
    return item.person;
}

products::ProductRecord& RegisterDataSet::product(const std::string& code,
                                                  const std::string& name) {
    Item& item = items_.emplace_back();
    // The index is built from this copy, so changing the product's code later through the returned
    // reference does not change its index entry.
    item.key = code;
    item.isPerson = false;
    item.product.code = code;
    item.product.name = name;
    return item.product;
}

core::KeyRecord& RegisterDataSet::key(const std::string& key, const std::string& infoText,
                                      const std::string& notesText) {
    core::KeyRecord& record = keys_.emplace_back();
    record.recordNumber = static_cast<int32_t>(keys_.size());
    record.key = key;
    record.passiveFlag = "0";
    customers::KeyInfoRecord& info = infos_.emplace_back();
    info.infoText = infoText;
    info.notesText = notesText;
    return record;
}

// File names are appended to the folder as they are, so it must end with a separator.
void RegisterDataSet::write(const std::string& folder) const {
    std::string records;
    std::vector<core::IndexEntryRecord> entries;
    for (const Item& item : items_) {
        records += item.isPerson ? bytesOf(item.person) : bytesOf(item.product);
        core::IndexEntryRecord& entry = entries.emplace_back();
        entry.key = item.key;
        // Numbered before the sort, so the number still gives the record's place in DALMO.002:
        // product 200 added first and person ABC second get 1 and 2, and the sorted index lists 2,
        // then 1.
        entry.recordNumber = static_cast<int32_t>(entries.size());
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.key < b.key; });
    std::string index;
    for (const auto& entry : entries) index += bytesOf(entry);

    // Sorting a copy leaves keys_ in number order, which DALMO.005 and the pairing with infos_
    // rely on.
    std::vector<core::KeyRecord> sorted(keys_.begin(), keys_.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.key < b.key; });
    std::string keys;
    std::string sortedKeys;
    std::string infos;
    for (const auto& key : keys_) keys += bytesOf(key);
    for (const auto& key : sorted) sortedKeys += bytesOf(key);
    for (const auto& info : infos_) infos += bytesOf(info);

    writeBytes(folder + "DALMO.000", bytesOf(core::ControlRecord{}));
    writeBytes(folder + "DALMO.001", index);
    writeBytes(folder + "DALMO.002", records);
    writeBytes(folder + "DALMO.005", keys);
    writeBytes(folder + "DALMO.006", sortedKeys);
    writeBytes(folder + "DALMO.014", infos);
}

}  // namespace testing_support
