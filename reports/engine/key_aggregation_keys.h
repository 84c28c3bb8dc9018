#pragma once
// What each line of the key aggregation reports stands for, and the key it is totalled under.

#include <cstdint>
#include <string>
#include <string_view>

namespace reports::engine {

enum class FamilyKeyKind {
    supplier,       // the supplier's key record number
    supplierGroup,  // the group of the supplier's information record
    productGroup,
    productClass,
    product,    // the product code
    codePart,   // the code's text after its first "-"
    sizeOrder,  // the code with its size put behind the model, in the size matrix's order
    none,
};
FamilyKeyKind familyKeyKind(int16_t reportNumber);
bool isPartyKey(FamilyKeyKind kind);

// The text after the first "-" of the code, trimmed; "**" without a "-" or text after it.
std::string codePartKey(std::string_view code);

}  // namespace reports::engine
