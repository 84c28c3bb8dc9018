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
    std::vector<std::pair<std::string, sale::SaleLineRecord>> keyed;
    keyed.reserve(rows.size());
    for (const auto& row : rows) keyed.emplace_back(orderBaseSortKey(row, mode), row);
    const std::size_t n = keyed.size();
    for (std::size_t gap = n / 2; gap > 0; gap /= 2) {
        for (std::size_t i = gap; i < n; ++i) {
            for (std::size_t j = i - gap;; j -= gap) {
                if (keyed[j].first <= keyed[j + gap].first) break;
                std::swap(keyed[j], keyed[j + gap]);
                if (j < gap) break;
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) rows[i] = std::move(keyed[i].second);
}

}  // namespace reports
