#pragma once
// The sale window in front on a data set of till 01, its messages numbered ("viesti n"): where the
// tests of the sale's line fields start, typing into the fields and reading back the boxes shown.
// For the tests of the sale folder only (header-only: the test support library does not link the
// sale).

#include <cstddef>
#include <string>
#include <vector>

#include "sale/sale_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

class SaleLineTill {
  public:
    SaleLineTill() {
        writeNumberedMessages(*t);
        t->currentModule = '0';
        w().show();
    }

    sale::SaleWindow& w() { return sale::saleWindow(*t); }
    void type(const std::string& text) { t.driver.typeText(text); }
    void press(int key, int shift = 0) { t.driver.pressKey(key, shift); }
    std::string focused() const { return t.driver.focusedName(); }
    // The prompts of the boxes shown since the last call.
    std::vector<std::string> newBoxes() {
        std::vector<std::string> prompts;
        for (std::size_t i = seenBoxes_; i < t.boxes.shown().size(); ++i)
            prompts.push_back(t.boxes.shown()[i].prompt);
        seenBoxes_ = t.boxes.shown().size();
        return prompts;
    }

    TestTill t;
    ProductDataSet data{t};

  private:
    std::size_t seenBoxes_ = 0;
};

}  // namespace testing_support
