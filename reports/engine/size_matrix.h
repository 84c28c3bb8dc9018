#pragma once
// The size matrix (93): for every model of a sized product a block of two lines, the current
// stock and the period's quantity per size, each size in its column of a printed size scale.
// A product's size is the part of its code after "-", the model the part before it, with an
// optional variant between "/" and "-".

#include <string>
#include <string_view>

namespace core {
struct Till;
}

namespace reports::engine {

// The model (15 characters) and the size (4, right-aligned) of a product code.
struct SizedCode {
    std::string model;
    std::string size;
};
SizedCode splitSizedCode(std::string_view code);

// The column (1..16) of a 4-character size in the first size scale that holds it; `sizeText`
// becomes that scale's heading. An empty size, or one no scale holds, is column 1 headed " KPL".
// `customerScales` ("Matriisi" of section "Asiakas" exactly "VidIzi") chooses the scales with
// the fractional, half and customer sizes in place of the sizes 30 to 50.
int findSizeColumn(std::string& sizeText, bool customerScales);
// The same with the scales the installation's setting chooses.
int findSizeColumn(const core::Till& till, std::string& sizeText);

// Writes the body of report 93 into the open report text.
void runSizeMatrix(core::Till& till);

}  // namespace reports::engine
