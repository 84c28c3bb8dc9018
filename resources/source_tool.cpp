/*
 * Turns commented text into checked Windows-1252 lines and runs a whole conversion from one file
 * to another. convertSource reads the source, hands its text to the caller's build function and
 * touches the output only once that function has returned its bytes. It does not split the text
 * itself; that is left to the build function, which can use readSourceLines and whose SourceError
 * becomes a message and exit code 1.
 */
#include "resources/source_tool.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "platform/text.h"

namespace resources {
namespace {

// An empty file counts as read: inserting nothing sets the fail bit of `buffer`, not of `in`.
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
    // Closing flushes the buffer, so a disk that fills up only now still shows in the state
    // returned below.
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
        // A separate code, because the rename's error must survive the clean-up to be returned.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return !error;
}

}  // namespace

std::vector<SourceLine> readSourceLines(std::string_view source, const std::string& whatIsBuilt) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (source.starts_with(kByteOrderMark)) source.remove_prefix(kByteOrderMark.size());
    std::vector<SourceLine> lines;
    int number = 0;
    while (!source.empty()) {
        // Counted before any line is skipped, so comments and blank lines keep the number in step
        // with the source: "a\nb\n" gives 1 and 2, and its last newline starts no third line.
        ++number;
        const auto newline = source.find('\n');
        auto text = source.substr(0, newline);
        source.remove_prefix(newline == std::string_view::npos ? source.size() : newline + 1);
        if (text.ends_with('\r')) text.remove_suffix(1);
        const std::string utf8 = platform::trimRight(text);
        if (utf8.empty() || utf8.front() == '#') continue;
        std::string line = platform::toWindows1252(utf8);
        // Converting back and comparing exposes whatever the conversion lost or replaced.
        if (platform::toUtf8(line) != utf8) {
            throw SourceError(
                number, "the line is not valid UTF-8 or holds a character that Windows-1252 lacks");
        }
        // Without the cast a signed char would make 0xE4 negative and refuse it as a control
        // character.
        if (std::any_of(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
            throw SourceError(number, "the line holds a control character");
        }
        lines.push_back({number, std::move(line)});
    }
    if (lines.empty()) throw SourceError(0, "the source holds no " + whatIsBuilt + " lines");
    return lines;
}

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
