#include "platform/mapped_file.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <string>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// A guard that holds back every write, as the write bracket does with the data files.
class HoldingGuard : public ChangeGuard {
  public:
    bool beforeWrite(const File&, int64_t offset, std::span<const char> bytes) override {
        held_.assign(bytes.begin(), bytes.end());
        offset_ = offset;
        return true;
    }
    bool beforeTruncate(const File&, int64_t) override { return false; }
    std::optional<std::size_t> readHeld(const File& file, int64_t offset,
                                        std::span<char> buffer) const override {
        if (held_.empty()) return std::nullopt;
        const std::size_t got = file.readStored(offset, buffer);
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            const int64_t at = offset + static_cast<int64_t>(i) - offset_;
            if (at >= 0 && at < static_cast<int64_t>(held_.size()))
                buffer[i] = held_[static_cast<std::size_t>(at)];
        }
        return got;
    }
    std::optional<int64_t> heldLength(const File& file) const override {
        if (held_.empty()) return std::nullopt;
        return file.storedSize();
    }

  private:
    std::string held_;
    int64_t offset_ = 0;
};

// Three pages and a half of numbered bytes.
std::string pagesOfBytes() {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::string bytes(page * 3 + page / 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
    return bytes;
}

// Any stretch, on a page boundary or not, shows the file's bytes from its first; a stretch past
// the end is cut there, and one that begins there is none.
TEST(MappedFile, AStretchShowsTheFilesBytesFromWhereItBegins) {
    testing_support::TempFolder folder;
    const std::string bytes = pagesOfBytes();
    File file = File::open(folder.file("DALMO.004"), Access::ReadWrite, Share::DenyNone);
    file.writeAt(0, bytes);
    const auto page = static_cast<int64_t>(::sysconf(_SC_PAGESIZE));
    const auto size = static_cast<int64_t>(bytes.size());
    const struct {
        int64_t offset;
        int64_t length;
        std::size_t shown;
    } cases[] = {
        {0, size, bytes.size()},
        {100, 100, 100},
        {page, page, static_cast<std::size_t>(page)},
        {page * 2 + 7, size, static_cast<std::size_t>(size - page * 2 - 7)},
        {size - 1, 10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        const auto mapped = MappedFile::map(file, c.offset, c.length);
        ASSERT_TRUE(mapped.has_value());
        EXPECT_EQ(std::string(mapped->bytes().begin(), mapped->bytes().end()),
                  bytes.substr(static_cast<std::size_t>(c.offset), c.shown));
    }
    EXPECT_FALSE(MappedFile::map(file, size, 10).has_value());
    EXPECT_FALSE(MappedFile::map(file, 0, 0).has_value());
}

// While the bracket holds changes of the file back, its reads show them and its pages do not:
// the file is not mapped, so that a pass reads it as before.
TEST(MappedFile, AFileWhoseChangesAreHeldIsNotMapped) {
    testing_support::TempFolder folder;
    File file = File::open(folder.file("DALMO.004"), Access::ReadWrite, Share::DenyNone);
    file.writeAt(0, std::string(100, 'x'));
    HoldingGuard guard;
    file.guardChanges(&guard, true);
    EXPECT_TRUE(MappedFile::map(file, 0, 100).has_value());
    file.writeAt(10, std::string("held"));
    EXPECT_FALSE(MappedFile::map(file, 0, 100).has_value());
    file.guardChanges(nullptr);
}

// A mapping moved keeps its bytes; the one moved from shows none.
TEST(MappedFile, AMovedMappingKeepsItsBytes) {
    testing_support::TempFolder folder;
    File file = File::open(folder.file("DALMO.004"), Access::ReadWrite, Share::DenyNone);
    file.writeAt(0, std::string("abcdef"));
    auto first = MappedFile::map(file, 2, 3);
    ASSERT_TRUE(first.has_value());
    MappedFile moved = std::move(*first);
    EXPECT_EQ(std::string(moved.bytes().begin(), moved.bytes().end()), "cde");
    EXPECT_TRUE(first->bytes().empty());
}

}  // namespace
}  // namespace platform
