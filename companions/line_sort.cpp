#include "companions/line_sort.h"

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <span>
#include <string_view>

#include "platform/file.h"

namespace companions {

namespace {

constexpr std::size_t kHeaderLines = 6;
constexpr std::size_t kWriteBytes = 256 * 1024;

bool isBlank(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

namespace {

// A file's bytes mapped for reading: no copy of a large file is made to sort it.
class MappedText {
  public:
    explicit MappedText(const platform::File& file) : size_(static_cast<std::size_t>(file.size())) {
        if (size_ == 0) return;
        void* mapped =
            ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.descriptor(), 0);
        if (mapped == MAP_FAILED) {
            throw platform::FileError("cannot map " + file.path(),
                                      {platform::OpenFailure::Kind::Other, errno, file.path()});
        }
        bytes_ = static_cast<const char*>(mapped);
    }
    ~MappedText() {
        if (bytes_ != nullptr) ::munmap(const_cast<char*>(bytes_), size_);
    }
    MappedText(const MappedText&) = delete;
    MappedText& operator=(const MappedText&) = delete;

    std::string_view view() const { return {bytes_ == nullptr ? "" : bytes_, size_}; }

  private:
    const char* bytes_ = nullptr;
    std::size_t size_ = 0;
};

// Where each line of a text lies, without its line end.
std::vector<std::string_view> lineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) end = text.size();
        if (end > start && text[end - 1] == '\r') --end;
        lines.push_back(text.substr(start, end - start));
        start = next;
    }
    return lines;
}

// The order the lines take: the data lines by their keys, kept in their order where the keys
// are equal; every other line where it stands. The keys are laid side by side in one buffer.
std::vector<std::size_t> sortedOrder(const std::vector<std::string_view>& lines,
                                     std::size_t firstColumn, std::size_t lastColumn) {
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    if (lines.size() <= kHeaderLines || firstColumn < 1 || lastColumn < firstColumn) return order;
    const auto dataEnd = static_cast<std::size_t>(
        std::find_if(lines.begin() + kHeaderLines, lines.end(), isBlank) - lines.begin());
    const std::size_t width = lastColumn - firstColumn + 1;
    const std::size_t count = dataEnd - kHeaderLines;
    std::string keys(count * width, ' ');
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view line = lines[kHeaderLines + i];
        if (firstColumn <= line.size()) {
            const std::string_view key = line.substr(firstColumn - 1, width);
            keys.replace(i * width, key.size(), key);
        }
    }
    const std::string_view all(keys);
    std::stable_sort(order.begin() + kHeaderLines, order.begin() + static_cast<long>(dataEnd),
                     [&](std::size_t a, std::size_t b) {
                         return all.substr((a - kHeaderLines) * width, width) <
                                all.substr((b - kHeaderLines) * width, width);
                     });
    return order;
}

}  // namespace

std::vector<std::string> splitLines(const std::string& text) {
    const auto views = lineViews(text);
    return {views.begin(), views.end()};
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void sortDataLines(std::vector<std::string>& lines, std::size_t firstColumn,
                   std::size_t lastColumn) {
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    std::vector<std::string> sorted;
    sorted.reserve(lines.size());
    for (const std::size_t i : sortedOrder(views, firstColumn, lastColumn)) {
        sorted.emplace_back(views[i]);
    }
    lines = std::move(sorted);
}

bool sortFileLines(const std::string& path, std::size_t firstColumn, std::size_t lastColumn) {
    try {
        if (!platform::fileExists(path)) return false;
        const platform::File source = platform::File::openSharedRead(path);
        const MappedText text(source);
        const auto lines = lineViews(text.view());
        const std::string sortedPath = path + ".srt";
        {
            platform::File sorted =
                platform::File::open(sortedPath, platform::Access::ReadWrite,
                                     platform::Share::DenyAll, platform::Create::IfMissing);
            sorted.truncate(0);
            // Written in pieces through one buffer, as a copy of the file would be.
            std::string buffer;
            buffer.reserve(kWriteBytes + 1024);
            int64_t written = 0;
            const auto writeBuffer = [&] {
                sorted.writeAt(written, std::span(buffer.data(), buffer.size()));
                written += static_cast<int64_t>(buffer.size());
                buffer.clear();
            };
            for (const std::size_t i : sortedOrder(lines, firstColumn, lastColumn)) {
                buffer += lines[i];
                buffer += "\r\n";
                if (buffer.size() >= kWriteBytes) writeBuffer();
            }
            writeBuffer();
        }
        // The rename alone keeps a reader from a half-sorted file; the texts sorted here are
        // work files that live for one run, so they are not forced to disk first.
        platform::renameFile(sortedPath, path);
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

}  // namespace companions
