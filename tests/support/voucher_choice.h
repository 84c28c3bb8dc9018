#pragma once
// A voucher chosen in the voucher chooser cdtos, as the report window leaves it for a reprint of
// one voucher: the row in List1, current, and chosen.

#include <string>

#include "reports/voucher_chooser.h"
#include "tests/support/till_fixture.h"

namespace testing_support {

inline void chooseVoucher(TestTill& t, const std::string& row) {
    auto& chooser = t.app.form<reports::VoucherChooser>(*t);
    chooser.List1.clear();
    chooser.List1.addItem(row);
    chooser.List1.setListIndex(0);
    chooser.choose();
}

}  // namespace testing_support
