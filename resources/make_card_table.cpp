// make_card_table <vro|ltu|kty> <source> <output>: builds a shipped payment-card table from its
// readable source. A fault in the source stops the build instead of shipping a wrong table.

#include <iostream>
#include <stdexcept>

#include "resources/card_tables.h"
#include "resources/source_tool.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_card_table <vro|ltu|kty> <source> <output>\n";
        return 2;
    }
    resources::CardTable table{};
    try {
        table = resources::cardTableNamed(argv[1]);
    } catch (const std::invalid_argument& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
    return resources::convertSource(
        argv[2], argv[3],
        [&](const std::string& text) { return resources::buildCardTable(table, text); }, "table");
}
