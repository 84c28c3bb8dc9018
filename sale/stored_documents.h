#pragma once
// Stored sale documents taken back into the sale, row by row as if typed: the customer's offers
// and orders, the product recipes (a sale stored under a quick code), and the item lists that the
// item-list companion leaves in the work folder. The rows go through the ordinary line entry.
//
// A stored row whose product has left the register is not entered: the line fields would hold no
// product. It is named in the same warning as an unknown code of an item list.

#include <cstdint>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace sale {

enum class StoredDocumentMode : int16_t {
    Offers = 0,      // the customer's offers *.0BX, marked in cdtil
    Orders = 1,      // the customer's orders *.0BT, marked in cdtil
    Recipe = 3,      // the recipe <quick code>.0IX, deleted once taken
    KeptRecipe = 4,  // the recipe <quick code>.0ID, which stays
};

// Takes the documents whose file names (in the data folder) the caller put into cdtil.List1.
// Offers and orders: more than one is marked in cdtil; their references go into cdkys.kysytxt(1)
// and, after the rows, into cdtil's mark (none when nothing was marked); the payment frame opens
// and the cashier is asked whether the documents taken may go. A recipe is taken only by a plain
// name of the data folder (its stem a safe quick code); a .0IX one, with the discount cdbon asks
// when "Bonus" of "Riroruvar" is set, is deleted once taken.
void takeStoredDocumentIntoSale(core::Till& till, StoredDocumentMode mode);
// Enters one line per known product of the item list (code in columns 1-13, quantity from 14,
// where a "," stands for a leading 0), warns of each unknown code and goes on, and deletes the
// file once read. A list that cannot be read is named to the user and stays.
void importItemListIntoSale(core::Till& till, const std::string& path);
// " Tuotetta <code> ei löytynyt - ohitetaan ", the warning of a row that is skipped.
void warnItemSkipped(core::Till& till, const std::string& code);

}  // namespace sale
