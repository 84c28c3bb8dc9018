#pragma once
// The next free customer or supplier number, proposed by Insert in a party code field. The
// counter of the control record is read afresh and written back inside the write-mode bracket, so
// two tills never propose one number; a number proposed is taken, used or not.

#include <string>
#include <string_view>

namespace core {
struct Till;
}

namespace customers {

// Kind "A": the customer counter + 1, in the pattern "AsFormat" of section "Asiakas" (default
// "0"); kind "H": the supplier counter in "ToFormat"; past every number that is a key already.
// The counter keeps the number. Any other kind gives "". Both change times of the control record
// are stamped whatever the kind.
std::string nextFreePartyNumber(core::Till& till, std::string_view kind);

}  // namespace customers
