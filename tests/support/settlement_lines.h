#pragma once
// The cash settlement's lines as a test writes them out and reads them back from the report
// window's list raplistc.

#include <string>
#include <vector>

#include "reports/report_window.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"
#include "ui/list_box.h"

namespace testing_support {

// A total line: the label, the count in 10 columns and the amount in 14.
inline std::string totalRow(const std::string& label, int count, const std::string& amount) {
    return label + rightIn(std::to_string(count), 10) + rightIn(amount, 14);
}

inline std::vector<std::string> settlementLines(TestTill& t) {
    const auto& list = t.app.form<reports::ReportWindow>(*t).raplistc;
    std::vector<std::string> out;
    for (int i = 0; i < list.listCount(); ++i) out.push_back(list.list(i));
    return out;
}

}  // namespace testing_support
