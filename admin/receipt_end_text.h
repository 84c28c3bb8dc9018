#pragma once
// The receipt end text as the rest of the program asks for it: the settings keep it, and a line
// "@" of it names the acting seller, so a change of seller rebuilds it.

namespace core {
struct Till;
}

namespace admin {

// Runs kassa2.lopputeksti; nothing in a run whose settings window has not been created (a till
// without windows, or before the login).
void rebuildReceiptEndText(core::Till& till);

}  // namespace admin
