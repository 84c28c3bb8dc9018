#pragma once
// What the tests of the inventory count files share: a count line as the handheld writes it, the
// products A, B and C with stock 1 and the product window in front, a product's stock, and the
// counts the journal has booked.

#include <cstddef>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/item_index.h"
#include "core/log_record.h"
#include "core/module_window.h"
#include "core/record_files.h"
#include "platform/currency.h"
#include "products/product_record.h"
#include "products/product_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

// A count line: the code in 13 columns, then the quantity text as it stands.
inline std::string countLine(const std::string& code, const std::string& quantity) {
    std::string line = code;
    line.resize(13, ' ');
    return line + quantity + "\r\n";
}

// The products A, B and C, each with stock 1, and the product window in front.
inline void prepareCountedProducts(TestTill& t, ProductDataSet& data) {
    writeNumberedMessages(*t);
    t->app = &t.app;
    for (const char* code : {"A", "B", "C"}) {
        products::ProductRecord p = sampleProduct(code, "TUOTE");
        p.stockQuantity = platform::Currency::fromUnits(1);
        data.addProduct(p);
    }
    t->currentModule = core::kProductsModule;
    t.app.form<products::ProductWindow>(*t).show();
}

// The inventory events of the journal from its record `from` on, each as its code's first letter
// and its count.
inline std::vector<std::string> countsBookedFrom(TestTill& t, std::size_t from) {
    const auto journal = recordsOf<core::LogRecord>(readBytes(t->dataFolder + "DALMO.004"));
    std::vector<std::string> counted;
    for (std::size_t n = from; n < journal.size(); ++n) {
        if (journal[n].type() != core::LogRecordType::InventoryLine) continue;
        counted.push_back(std::string(journal[n].itemCode.view().substr(0, 1)) + " " +
                          core::formatAmount(journal[n].amount3, 100));
    }
    return counted;
}

}  // namespace testing_support
