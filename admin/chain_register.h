#pragma once
// The chain's web register: a customer or a product that this shop lacks is asked from the
// register of the chain ("Ketju" of section "NoxNet"), and a usable answer is stored locally.
//
// lookUpChainRegister("A") asks for the sale window's customer, "H" for the goods receipt's
// supplier; any other argument is a product code. The answer: 0 lookup off (customers:
// "Asiakaslukko" of section "Asiakas" "Ei", the default; suppliers: "Toimittajalukko"; products:
// "Tuotelukko"), 1 delivered and stored locally, 2 no chain id ("Ketju" empty) or no usable reply.
//
// STAND-IN until the chain register lookup is built: records its call ("lookUpChainRegister", the
// argument as detail) in Till::standInCalls and answers from the settings alone: 0 with the lookup
// off, 2 without a chain id, otherwise 1 as if the register had delivered, but nothing is stored.
// A supplier ("H", lock "Toimittajalukko") answers 0 with the lock off and 2 otherwise.

#include <cstdint>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace admin {

int16_t lookUpChainRegister(core::Till& till, const std::string& kind);

}  // namespace admin
