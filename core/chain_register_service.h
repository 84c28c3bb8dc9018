#pragma once
// The chain's central register (admin/chain_register.h) as the product window and the goods
// receipt, built below the settings, ask it for a code that the shop lacks. The program start
// sets it as Till::services.chainRegister.

#include <cstdint>
#include <string>

namespace core {

struct Till;

class ChainRegister {
  public:
    virtual ~ChainRegister() = default;
    // admin::lookUpChainRegister.
    virtual int16_t lookUp(Till& till, const std::string& kind) const = 0;

  protected:
    ChainRegister() = default;
    ChainRegister(const ChainRegister&) = default;
    ChainRegister& operator=(const ChainRegister&) = default;
};

// The till's chain register; std::logic_error when none is set.
const ChainRegister& chainRegister(const Till& till);

}  // namespace core
