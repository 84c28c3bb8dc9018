#include "reports/report_sort.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/till.h"
#include "platform/file.h"
#include "platform/report_pages.h"
#include "platform/text.h"
#include "reports/key_file_sort.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "reports/sort_key_record.h"
#include "ui/message_box.h"

namespace reports {

using namespace platform::literals;

namespace {

constexpr int64_t kSortLineBytes = 100;
constexpr std::size_t kSortLineWidth = platform::kReportTextWidth;
constexpr int32_t kSortFirstDataRecord = platform::kFirstBodyRecord;
constexpr int64_t kSortCardRecordBytes = 83;
constexpr std::size_t kSortKeyWidth = 25;
constexpr int32_t kTextKeysBelowColumn = 10;
constexpr std::size_t kSortBlock = kSortChunk;
// The largest file a sort copies from that it reads into memory whole.
constexpr int64_t kSortSourceInMemory = 32 * 1024 * 1024;

// DALMO.key and DALMO.out of the work folder, deleted when the sort starts and again when it ends
// however it ends; the key file is open, empty, for the sort's whole run.
class SortWorkFiles {
  public:
    explicit SortWorkFiles(const std::string& workFolder)
        : keyPath_(workFolder + "DALMO.key"), outPath_(workFolder + "DALMO.out") {
        removeBoth();
        keys.emplace(platform::File::open(keyPath_, platform::Access::ReadWrite,
                                          platform::Share::DenyAll, platform::Create::IfMissing));
        keys->truncate(0);
    }
    ~SortWorkFiles() {
        keys.reset();
        out.reset();
        removeBoth();
    }
    SortWorkFiles(const SortWorkFiles&) = delete;
    SortWorkFiles& operator=(const SortWorkFiles&) = delete;

    platform::File& openOut() {
        out.emplace(platform::File::open(outPath_, platform::Access::ReadWrite,
                                         platform::Share::DenyAll, platform::Create::IfMissing));
        out->truncate(0);
        return *out;
    }
    const std::string& outPath() const { return outPath_; }
    // The sorted copy now has the name it was written for: nothing of it is left to delete.
    void outRenamed() {
        out.reset();
        outPath_.clear();
    }

    std::optional<platform::File> keys;
    std::optional<platform::File> out;

  private:
    // A file that is not there, or cannot be removed, is truncated when it is opened next.
    void removeBoth() const {
        for (const std::string* path : {&keyPath_, &outPath_}) {
            if (!path->empty() && platform::fileExists(*path)) platform::deleteFile(*path);
        }
    }

    std::string keyPath_;
    std::string outPath_;
};

// Key records gathered in memory and appended to the key file a block at a time.
class KeyAppender {
  public:
    explicit KeyAppender(platform::File& keys) : keys_(keys) {
        bytes_.reserve(kSortBlock * SortKeyRecord::kSize);
    }
    ~KeyAppender() = default;
    KeyAppender(const KeyAppender&) = delete;
    KeyAppender& operator=(const KeyAppender&) = delete;

    void add(std::string_view key, int32_t recordNumber) {
        SortKeyRecord record;
        record.sortKey = key;
        record.recordNumber = recordNumber;
        const auto encoded = platform::encodeRecord(record);
        bytes_.insert(bytes_.end(), encoded.begin(), encoded.end());
        if (bytes_.size() >= kSortBlock * SortKeyRecord::kSize) flush();
    }
    void flush() {
        if (bytes_.empty()) return;
        keys_.writeAt(keys_.size(), bytes_);
        bytes_.clear();
    }

  private:
    platform::File& keys_;
    std::vector<char> bytes_;
};

// Calls `each` with the record number of every key record of the sorted key file, in order.
template <class Each>
void forEachSortedRecord(const platform::File& keys, Each each) {
    const int64_t count = keys.size() / SortKeyRecord::kSize;
    std::vector<char> bytes(kSortBlock * SortKeyRecord::kSize);
    for (int64_t first = 0; first < count;) {
        const auto n = static_cast<std::size_t>(std::min<int64_t>(kSortBlock, count - first));
        const std::span<char> block = std::span(bytes).first(n * SortKeyRecord::kSize);
        keys.readAt(first * SortKeyRecord::kSize, block);
        for (std::size_t i = 0; i < n; ++i) {
            each(platform::decodeRecord<SortKeyRecord>(
                     block.subspan(i * SortKeyRecord::kSize, SortKeyRecord::kSize))
                     .recordNumber);
        }
        first += static_cast<int64_t>(n);
    }
}

// The records of the file a sort copies from, each `width` bytes. The sorted keys visit them in no
// order the disk would take them in, so a file of up to kSortSourceInMemory bytes is read whole in
// one pass; a larger one is read a record at a time, keeping the memory the sort needs bounded.
class SortSourceRecords {
  public:
    SortSourceRecords(const platform::File& from, std::size_t width) : from_(from), width_(width) {
        const int64_t size = from_.size();
        if (size > kSortSourceInMemory) return;
        whole_ = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
        held_ = from_.readAt(0, std::span(whole_.get(), static_cast<std::size_t>(size)));
    }

    // Appends record `number` to `block`; a record the file does not hold whole reads blank where
    // it ends.
    void append(int32_t number, std::vector<char>& block) {
        const auto at = static_cast<std::size_t>(number - 1) * width_;
        std::size_t got = 0;
        if (whole_ != nullptr) {
            got = at < held_ ? std::min(width_, held_ - at) : 0;
            if (got > 0) block.insert(block.end(), whole_.get() + at, whole_.get() + at + got);
        } else {
            record_.resize(width_);
            got = from_.readAt(static_cast<int64_t>(at), record_);
            block.insert(block.end(), record_.begin(),
                         record_.begin() + static_cast<std::ptrdiff_t>(got));
        }
        block.insert(block.end(), width_ - got, ' ');
    }

  private:
    const platform::File& from_;
    const std::size_t width_;
    std::unique_ptr<char[]> whole_;
    std::size_t held_ = 0;
    std::vector<char> record_;
};

// Copies the records of `from` that the sorted keys name, each `width` bytes, to `to` from record
// `firstTarget` on, in key order, a block at a time.
void copyInKeyOrder(const platform::File& keys, const platform::File& from, platform::File& to,
                    int64_t width, int64_t firstTarget) {
    SortSourceRecords source(from, static_cast<std::size_t>(width));
    std::vector<char> block;
    block.reserve(kSortBlock * static_cast<std::size_t>(width));
    int64_t target = firstTarget;
    const auto flush = [&] {
        if (block.empty()) return;
        to.writeAt((target - 1) * width, block);
        target += static_cast<int64_t>(block.size()) / width;
        block.clear();
    };
    forEachSortedRecord(keys, [&](int32_t number) {
        source.append(number, block);
        if (block.size() >= kSortBlock * static_cast<std::size_t>(width)) flush();
    });
    flush();
}

void tellSortFailed(core::Till& till, const platform::FileError& error) {
    till.boxes.show(
        "Lajittelu ei onnistunut. "_w + error.what() + ".\nRivien järjestys ei muuttunut."_w,
        ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
}

// ---- card mode

std::string cardSortKey(std::string_view record) {
    return std::string(record.substr(0, 2)) + std::string(record.substr(46, 14));
}

void sortCardCopy(core::Till& till) {
    const std::string path = platform::resolvePath(till.workFolder + "DALMO.PKS");
    SortWorkFiles work(till.workFolder);
    const platform::File cards = platform::File::openSharedRead(path);
    const int64_t count = cards.size() / kSortCardRecordBytes;
    {
        KeyAppender keys(*work.keys);
        std::vector<char> bytes(kSortBlock * kSortCardRecordBytes);
        for (int64_t first = 0; first < count;) {
            const auto n = static_cast<std::size_t>(std::min<int64_t>(kSortBlock, count - first));
            cards.readAt(first * kSortCardRecordBytes,
                         std::span(bytes).first(n * kSortCardRecordBytes));
            for (std::size_t i = 0; i < n; ++i) {
                const std::string_view record(bytes.data() + i * kSortCardRecordBytes,
                                              kSortCardRecordBytes);
                keys.add(cardSortKey(record), static_cast<int32_t>(first + 1 + i));
            }
            first += static_cast<int64_t>(n);
        }
        keys.flush();
    }
    sortKeyFile(*work.keys, KeyOrder::text);
    platform::File& out = work.openOut();
    copyInKeyOrder(*work.keys, cards, out, kSortCardRecordBytes, 1);
    // Not forced to disk: the copy lives only for the batch run that made it, and the next run
    // makes it anew from the card records whatever a crash left of it.
    work.out.reset();
    platform::renameFile(work.outPath(), path);
    work.outRenamed();
}

// ---- report modes

bool isBlankReportLine(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

char firstNonBlankOfKey(std::string_view key) {
    const auto at = key.find_first_not_of(' ');
    return at == std::string_view::npos ? ' ' : key[at];
}

// The width characters of the line from position start, "/", the record number in six digits,
// cut to the key's width.
std::string reportLineKey(std::string_view line, std::size_t start, std::size_t width,
                          int32_t record) {
    std::string key(start - 1 < line.size() ? line.substr(start - 1, width) : std::string_view{});
    char number[16];
    std::snprintf(number, sizeof number, "/%06d", record);
    key += number;
    if (key.size() > kSortKeyWidth) key.resize(kSortKeyWidth);
    return key;
}

// How the keys of a sort compare: text when the column starts in the first nine positions or an
// entry begins with a character above "9"; by value when, besides, an entry begins with "-", or
// when some entries show decimals and others none (a figure too wide for its column shows in whole
// units), as right-aligned figures then no longer compare as text.
struct SortKeyMix {
    bool textForced = false;
    bool minusSeen = false;
    bool decimalsSeen = false;
    bool wholeSeen = false;
    KeyOrder order() const {
        return !textForced && (minusSeen || (decimalsSeen && wholeSeen)) ? KeyOrder::numeric
                                                                         : KeyOrder::text;
    }
    void noteFigure(std::string_view column) {
        const auto first = column.find_first_not_of(' ');
        if (first == std::string_view::npos) return;
        const auto end = column.find(' ', first);
        const std::string_view figure = column.substr(first, end - first);
        (figure.find_first_of(".,") == std::string_view::npos ? wholeSeen : decimalsSeen) = true;
    }
};

// Writes a key per data line to the key file and each line to DALMO.out at its own record.
SortKeyMix gatherSortLines(const platform::File& text, SortWorkFiles& work, std::size_t start,
                           std::size_t width) {
    SortKeyMix mix;
    mix.textForced = start < kTextKeysBelowColumn;
    platform::File& out = work.openOut();
    KeyAppender keys(*work.keys);
    const int64_t records = text.size() / kSortLineBytes;
    std::vector<char> bytes(kSortBlock * kSortLineBytes);
    bool ended = false;
    for (int64_t first = kSortFirstDataRecord; first <= records && !ended;) {
        const auto n = static_cast<std::size_t>(std::min<int64_t>(kSortBlock, records - first + 1));
        const std::span<char> block = std::span(bytes).first(n * kSortLineBytes);
        text.readAt((first - 1) * kSortLineBytes, block);
        std::size_t taken = 0;
        for (; taken < n; ++taken) {
            const std::string_view line(block.data() + taken * kSortLineBytes, kSortLineWidth);
            if (isBlankReportLine(line)) {
                ended = true;
                break;
            }
            const auto record = static_cast<int32_t>(first + static_cast<int64_t>(taken));
            const std::string key = reportLineKey(line, start, width, record);
            const char leading = firstNonBlankOfKey(key);
            if (static_cast<unsigned char>(leading) > '9') mix.textForced = true;
            if (leading == '-') mix.minusSeen = true;
            mix.noteFigure(std::string_view(key).substr(0, std::min(width, key.find('/'))));
            keys.add(key, record);
        }
        if (taken > 0)
            out.writeAt((first - 1) * kSortLineBytes, block.first(taken * kSortLineBytes));
        first += static_cast<int64_t>(n);
    }
    keys.flush();
    return mix;
}

// Record N - k of DALMO.out to record 7 + k of the text, N being the last line of the range.
void writeReversedLines(const platform::File& out, platform::File& text) {
    const int64_t last = out.size() / kSortLineBytes;
    const int64_t lines = last - kSortFirstDataRecord + 1;
    std::vector<char> bytes(kSortBlock * kSortLineBytes);
    std::vector<char> reversed(kSortBlock * kSortLineBytes);
    for (int64_t k = 0; k < lines;) {
        const auto n = static_cast<std::size_t>(std::min<int64_t>(kSortBlock, lines - k));
        out.readAt((last - k - static_cast<int64_t>(n)) * kSortLineBytes,
                   std::span(bytes).first(n * kSortLineBytes));
        for (std::size_t i = 0; i < n; ++i) {
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>((n - 1 - i) * kSortLineBytes),
                        kSortLineBytes,
                        reversed.begin() + static_cast<std::ptrdiff_t>(i * kSortLineBytes));
        }
        text.writeAt((kSortFirstDataRecord - 1 + k) * kSortLineBytes,
                     std::span<const char>(reversed).first(n * kSortLineBytes));
        k += static_cast<int64_t>(n);
    }
}

// The key width: from position start to the end of the chosen word's first occurrence there.
std::size_t sortKeyWidth(const SortColumn& chosen, std::size_t start) {
    if (chosen.word.empty() || start - 1 >= chosen.heading.size()) return 0;
    const auto at = chosen.heading.find(chosen.word, start - 1);
    if (at == std::string::npos) return 0;
    return at - (start - 1) + chosen.word.size();
}

// Sorts or reverses the text; true when the column comes out ascending as sorted (no reversal
// to follow).
bool sortReportText(core::Till& till, int16_t column, const SortColumn& chosen) {
    const std::size_t start = column == 0 ? 1 : static_cast<std::size_t>(column);
    SortWorkFiles work(till.workFolder);
    platform::File text =
        platform::File::open(platform::resolvePath(till.workFolder + "DALMO.txt"),
                             platform::Access::ReadWrite, platform::Share::DenyNone);
    const SortKeyMix mix =
        gatherSortLines(text, work, start, column == 0 ? 0 : sortKeyWidth(chosen, start));
    if (column == 0) {
        writeReversedLines(*work.out, text);
        return true;
    }
    sortKeyFile(*work.keys, mix.order());
    copyInKeyOrder(*work.keys, *work.out, text, kSortLineBytes, kSortFirstDataRecord);
    return mix.textForced;
}

void redrawSortedView(core::Till& till) {
    reportWindow(till).piFrame.setVisible(true);
    scrollReportView(till, 0);
}

}  // namespace

bool sortRecordFile(core::Till& till, int16_t column, const SortColumn& chosen) {
    if (column < 0) {
        try {
            sortCardCopy(till);
            return true;
        } catch (const platform::FileError& error) {
            tellSortFailed(till, error);
            return false;
        }
    }
    bool ascending = true;
    try {
        ascending = sortReportText(till, column, chosen);
    } catch (const platform::FileError& error) {
        tellSortFailed(till, error);
        redrawSortedView(till);
        return false;
    }
    if (ascending) {
        redrawSortedView(till);
        return true;
    }
    return sortRecordFile(till, 0);
}

}  // namespace reports
