// make_messages <source> <output>: builds the message file from its readable source.
// Any fault in the source ends with a non-zero exit and "source:line: reason" on stderr, so the
// build stops instead of shipping a wrong file. The output is written beside its final name and
// renamed into place, so a failed run never leaves a partial file that looks up to date.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "resources/message_catalogue.h"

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
    // Only a plain file is replaced by renaming; a device or pipe named as the output is
    // written to as it is.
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

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_messages <source> <output>\n";
        return 2;
    }
    const std::filesystem::path source = argv[1];
    const std::filesystem::path output = argv[2];

    std::string text;
    if (!readWhole(source, text)) {
        std::cerr << source.string() << ": cannot read the message source\n";
        return 1;
    }

    std::string file;
    try {
        file = resources::buildMessageFile(resources::parseMessageSource(text));
    } catch (const resources::MessageSourceError& error) {
        std::cerr << source.string();
        if (error.line() > 0) std::cerr << ':' << error.line();
        std::cerr << ": error: " << error.what() << '\n';
        return 1;
    }

    if (!writeReplacing(output, file)) {
        std::cerr << output.string() << ": cannot write the message file\n";
        return 1;
    }
    return 0;
}
