#pragma once
// The words that name a stored change a stopped run left unfinished (core/finished_change.h),
// told at the next start as the owed receipt names a sale: what was stored (a product, a customer
// or supplier, a goods-receipt line) and that it is not to be done again. A sale and a day close
// are named by their own notices (the owed receipt, the day close left open), and a change of
// another kind (a login, a setting) is not the user's to repeat.

#include <optional>
#include <string>

#include "core/finished_change.h"
#include "core/till.h"

namespace app {

// Reads what the change wrote, with the data files open; nullopt when it is none of the kinds
// named here.
std::optional<std::string> finishedChangeNotice(core::Till& till,
                                                const core::FinishedChange& change);

}  // namespace app
