#pragma once
// The registers of a data set written by hand into a folder: persons and products (DALMO.001 and
// DALMO.002, persons first as their keys sort), keys (DALMO.005 in the order added, DALMO.006
// sorted by key) with their information records (DALMO.014), and the control record. For tests
// and benchmarks that read the registers as the till does.
//
//     RegisterDataSet data;
//     data.person("ABC", "ANNA AHO");
//     data.product("100", "VASARA").alertLimit = 1;
//     data.key("AVIRTANEN", "VIRTANEN OY\r\nKATU 1");
//     data.write(t.folder->path());

#include <cstdint>
#include <deque>
#include <string>

#include "core/key_record.h"
#include "customers/key_info_record.h"
#include "products/product_record.h"
#include "users/person_record.h"

namespace testing_support {

class RegisterDataSet {
  public:
    // A person with a three-letter user code; the record may be changed until write().
    users::PersonRecord& person(const std::string& userCode, const std::string& name);
    products::ProductRecord& product(const std::string& code, const std::string& name);
    // A key (type letter and code or name) numbered in the order added, with its address block.
    core::KeyRecord& key(const std::string& key, const std::string& infoText = "",
                         const std::string& notesText = "");

    // The key numbered n (from 1), to give it a balance or a journal chain.
    core::KeyRecord& keyRecord(int32_t keyRecordNumber) {
        return keys_.at(static_cast<std::size_t>(keyRecordNumber - 1));
    }
    // The information record of the key numbered n (from 1), to give it a group.
    customers::KeyInfoRecord& info(int32_t keyRecordNumber) {
        return infos_.at(static_cast<std::size_t>(keyRecordNumber - 1));
    }

    // Writes DALMO.000 (a control record), DALMO.001, DALMO.002, DALMO.005, DALMO.006 and
    // DALMO.014 into the folder, replacing them.
    void write(const std::string& folder) const;

  private:
    struct Item {
        std::string key;
        bool isPerson;
        users::PersonRecord person;
        products::ProductRecord product;
    };
    std::deque<Item> items_;
    std::deque<core::KeyRecord> keys_;
    std::deque<customers::KeyInfoRecord> infos_;
};

}  // namespace testing_support
