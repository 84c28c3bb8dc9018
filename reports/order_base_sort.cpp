#include "reports/order_base_sort.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace reports {

namespace {

// The classic Format(n, "000000"): at least six digits, a minus sign in front of them.
std::string sixDigitPartyKey(int32_t party) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%06lld", party < 0 ? "-" : "",
                  std::llabs(static_cast<long long>(party)));
    return text;
}

}  // namespace

std::string orderBaseSortKey(const sale::SaleLineRecord& row, OrderBaseMode mode) {
    switch (mode) {
        case OrderBaseMode::supplierBySupplier:
            return sixDigitPartyKey(row.benefitKeyRecord) + row.itemCode.str();
        case OrderBaseMode::supplierByProduct:
            return row.itemCode.str();
        case OrderBaseMode::customerOrders:
        case OrderBaseMode::customerOffers:
            break;
    }
    return row.itemCode.str() + row.lineText.str();
}

void sortOrderBase(std::vector<sale::SaleLineRecord>& rows, OrderBaseMode mode) {
    // The rows stay in place while their places are sorted: a swap moves two numbers, not two
    // records.
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const auto& row : rows) keys.push_back(orderBaseSortKey(row, mode));
    const std::size_t n = rows.size();
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    for (std::size_t gap = n / 2; gap > 0; gap /= 2) {
        for (std::size_t i = gap; i < n; ++i) {
            for (std::size_t j = i - gap;; j -= gap) {
                if (keys[order[j]] <= keys[order[j + gap]]) break;
                std::swap(order[j], order[j + gap]);
                if (j < gap) break;
            }
        }
    }
    std::vector<sale::SaleLineRecord> sorted;
    sorted.reserve(n);
    for (const std::size_t at : order) sorted.push_back(rows[at]);
    rows = std::move(sorted);
}

}  // namespace reports
