#pragma once
// A data set of till 01 of store 01 whose registers a test fills: keys with their information
// records, products with their index entries. The read set is open, as while a module is in use.
//
//     ProductDataSet data(t);
//     const int32_t supplier = data.addKey("H100", "Tukku Oy");
//     data.addProduct(product);
//     core::holdFoundItem(*t, core::findItemByCode(*t, "1001"));

#include <cstdint>
#include <string>

#include "products/product_record.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

class ProductDataSet {
  public:
    explicit ProductDataSet(TestTill& till);

    // Creates the key (header keys first, as a new data set has them) and writes `infoText` as
    // its address block; returns its record number.
    int32_t addKey(const std::string& key, const std::string& infoText = "");
    // Appends the product to DALMO.002 and its code to the item index; returns its record number.
    int32_t addProduct(const products::ProductRecord& product);
    // Adds the product and finds it by its code, as a code field does before the display; returns
    // its record number.
    int32_t addAndFind(const products::ProductRecord& product);
    // Record n of DALMO.002 as stored.
    products::ProductRecord storedProduct(int32_t recordNumber) const;

  private:
    TestTill& till_;
};

// Appends the product to DALMO.002 of the open data set and its code to the item index, in a
// write bracket of its own; returns its record number.
int32_t appendProduct(core::Till& till, const products::ProductRecord& product);

// A counted product with a code, name, unit "KPL", price 10.00 at VAT 24 % and stock 5.
products::ProductRecord sampleProduct(const std::string& code, const std::string& name);

}  // namespace testing_support
