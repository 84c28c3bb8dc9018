// make_card_table <vro|ltu|kty> <source> <output>: builds a shipped payment-card table from its
// readable source. A fault in the source ends with a non-zero exit and "source:line: reason" on
// stderr, so the build stops instead of shipping a wrong table. The output is written beside its
// final name and renamed into place, so a failed run never leaves a partial file behind.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "resources/card_tables.h"

namespace {

bool readWhole(const std::filesystem::path& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    contents = buffer.str();
    return !in.bad();
}

bool writeReplacing(const std::filesystem::path& path, const std::string& bytes) {
    auto temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_card_table <vro|ltu|kty> <source> <output>\n";
        return 2;
    }
    const std::filesystem::path source = argv[2];
    const std::filesystem::path output = argv[3];

    resources::CardTable table{};
    try {
        table = resources::cardTableNamed(argv[1]);
    } catch (const std::invalid_argument& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }

    std::string text;
    if (!readWhole(source, text)) {
        std::cerr << source.string() << ": cannot read the table source\n";
        return 1;
    }

    std::string file;
    try {
        file = resources::buildCardTable(table, text);
    } catch (const resources::TableSourceError& error) {
        std::cerr << source.string();
        if (error.line() > 0) std::cerr << ':' << error.line();
        std::cerr << ": error: " << error.what() << '\n';
        return 1;
    }

    if (!writeReplacing(output, file)) {
        std::cerr << output.string() << ": cannot write the table\n";
        return 1;
    }
    return 0;
}
