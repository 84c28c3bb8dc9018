#pragma once
// The run-wide values of the customers: the information record of DALMO.014 read last. The search
// lists, the register listings and the save all read a party's record into this one copy, so
// whoever uses it reads the record it works on first.

#include "customers/key_info_record.h"

namespace customers {

struct CustomersState {
    KeyInfoRecord keyInfo;
};

}  // namespace customers
