#pragma once
// What the journal and the control record prove of an owed receipt's mark found at the start.
// The mark lies where other tills and people may write, and its layout is one anyone can make: a
// copy is offered only of the receipt of this till's last stored voucher (the sale the stopped
// run was printing: no later one is stored before the start offers the copy), or of an offer or
// order whose number the series has given. A mark put back after a later sale names no longer
// the last voucher, and offers nothing.

#include <optional>
#include <string>

#include "devices/owed_receipt.h"

namespace core {
struct Till;
}  // namespace core

namespace devices {

// Why the mark is not borne out, as a finding that names it ("nimeää tositteen 000001, jota
// ..."); none when it is. Needs the till's data files open.
std::optional<std::string> unprovenOwedReceipt(core::Till& till, const OwedReceipt& owed);

}  // namespace devices
