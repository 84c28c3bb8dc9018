#pragma once
// The chain's central register: a customer, a supplier or a product that this shop lacks is
// asked from the chain's information service over HTTP, taken into the window that asked and,
// but for the product window's own lookup, stored at once through the ordinary saves.
//
// lookUpChainRegister's kind: "A" the sale window's customer (akoodi0, switch "Asiakaslukko" of
// section "Asiakas"), "H" the goods receipt's supplier (akoodi2, "Toimittajalukko"), "T" the
// product window's code (Tkoodi1, "Tuotelukko"); any other text is a product code typed at the
// sale or at goods receipt ("Tuotelukko"). A switch of exactly "Ei", the default, turns that
// register's lookup off. The chain is "Ketju" of section "NoxNet", and the service's address, the
// part before "tiedot.php?", is "Osoite" of that section.
//
// The answer: 0 the lookup is off (nothing asked, nothing changed); 1 the reply was taken (a
// customer or supplier stored, a product of the product window shown for the user to save, a
// product code stored for the caller to find); 2 no chain or address set, no usable reply (a
// failed request or dial, a reply without the fields of its kind, or no answer within
// Till::chainLookupSeconds), the window's fields as they were but for the code trimmed; 3 the
// reply could not be stored (the data folder failing): told in a box, nothing of it stored, the
// code left in its field for the next Enter to ask again.

#include <cstdint>
#include <string>

#include "core/chain_register_service.h"

namespace core {
struct Till;
}  // namespace core

namespace admin {

int16_t lookUpChainRegister(core::Till& till, const std::string& kind);

// lookUpChainRegister as the product window and the goods receipt, built below the settings, ask
// it (core/chain_register_service.h): the program start sets it as
// Till::services.chainRegister.
const core::ChainRegister& chainRegisterOfAdmin();

// The reply to one query of the service, empty when nothing came back. Offline, the default
// connection is dialled first (nothing dialled: empty) and the dial-up connections are hung up
// afterwards.
std::string getItem(core::Till& till, const std::string& query);

}  // namespace admin
