#include "admin/chain_register.h"

#include "core/stand_in_call.h"
#include "core/till.h"

namespace admin {

int16_t lookUpChainRegister(core::Till& till, const std::string& kind) {
    core::recordStandInCall(till, "lookUpChainRegister", kind);
    // Suppliers have no register to ask yet: with the lock on, the caller tells the user the
    // lookup failed rather than take a supplier that was never delivered.
    if (kind == "H") return till.registry.get("Asiakas", "Toimittajalukko", "Ei") == "Ei" ? 0 : 2;
    const char* lock = kind == "A" ? "Asiakaslukko" : "Tuotelukko";
    if (till.registry.get("Asiakas", lock, "Ei") == "Ei") return 0;
    if (till.registry.get("NoxNet", "Ketju", "").empty()) return 2;
    return 1;
}

}  // namespace admin
