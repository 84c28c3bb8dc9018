#pragma once
// The run-wide values of the customers: the information record of DALMO.014 read last. The search
// lists, the register listings and the save all read a party's record into this one copy, so
// whoever uses it reads the record it works on first.

#include <string>

#include "customers/key_info_record.h"

namespace customers {

struct CustomersState {
    // The current payment term: the term of the party at hand, which the sale's closing record,
    // the invoice documents and the goods-receipt voucher all take. Set only through
    // customers::setCurrentPaymentTerm, which keeps its width.
    std::string currentPaymentTerm;
};

}  // namespace customers
