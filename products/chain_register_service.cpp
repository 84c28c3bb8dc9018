/*
 * Hands callers the chain register kept among the till's services, asked for as required.
 */
#include "products/chain_register_service.h"

#include "core/till.h"
#include "core/till_services.h"

namespace products {

const ChainRegister& chainRegister(const core::Till& till) {
    return core::requiredService(till.services.chainRegister, "chain register");
}

}  // namespace products
