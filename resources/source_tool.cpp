#include "resources/source_tool.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

namespace resources {
namespace {

bool readWhole(const std::filesystem::path& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    contents = buffer.str();
    return !in.bad();
}

bool writeStraight(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

bool writeReplacing(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return writeStraight(path, bytes);
    auto temporary = path;
    temporary += ".tmp";
    if (!writeStraight(temporary, bytes)) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return !error;
}

}  // namespace

int convertSource(const std::filesystem::path& source, const std::filesystem::path& output,
                  const std::function<std::string(const std::string&)>& build,
                  const std::string& whatIsBuilt) {
    std::string text;
    if (!readWhole(source, text)) {
        std::cerr << source.string() << ": cannot read the source of the " << whatIsBuilt << '\n';
        return 1;
    }
    std::string file;
    try {
        file = build(text);
    } catch (const SourceError& error) {
        std::cerr << source.string();
        if (error.line() > 0) std::cerr << ':' << error.line();
        std::cerr << ": error: " << error.what() << '\n';
        return 1;
    }
    if (!writeReplacing(output, file)) {
        std::cerr << output.string() << ": cannot write the " << whatIsBuilt << '\n';
        return 1;
    }
    return 0;
}

}  // namespace resources
