#pragma once
// The customer and supplier lists of the sale's and the goods receipt's party frames: browsing
// shows the party's address block in the frame, a pick takes the party (search::pickParty).

#include <functional>

#include "search/list_callers.h"

namespace core {
struct Till;
}

namespace customers {

// Opened from the party's name field (calling.field); `chosen` shows what goes with a party
// picked, and Esc gives the field back as it was.
search::RegisterListCaller partyListCaller(core::Till& till, const search::CallingField& calling,
                                           ui::TextBox& party, ui::TextBox& code,
                                           const search::CallingField& codeMarks,
                                           std::function<void()> chosen);

}  // namespace customers
