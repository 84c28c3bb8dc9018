/*
 * Compares sort keys as bytes or as numbers, and sorts a file of key records in place. sortKeyFile
 * loads a chunk into SortSlots through SlotOrder, Shell-sorts it, then merges it from the top down
 * with the sorted records that lie before it in the file. PrefixReader supplies those sorted
 * records and BackwardWriter takes the merged ones, both on the same file, so the merge depends on
 * writing above the records still to be read. Record positions in the file count from 1, positions
 * in memory from 0.
 */
#include "reports/key_file_sort.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "reports/sort_key_record.h"

namespace reports {

namespace {

constexpr std::size_t kChunkKeyWidth = 25;
constexpr int64_t kChunkRecordBytes = SortKeyRecord::kSize;

// The number a key begins with, as its significant digits: comparing two needs no arithmetic, so
// no key of 24 digits loses any of them.
struct SortKeyNumber {
    bool negative = false;
    // Leading zeros are not counted, so 0.5 has no whole digits and a larger count means a larger
    // magnitude.
    uint8_t wholeDigits = 0;
    uint8_t digitCount = 0;
    std::array<char, kChunkKeyWidth> digits{};
};

// Collects whole and fraction digits apart, then joins them without the point. "-012.50/000007"
// gives wholeDigits 2, digits "125" and negative true: the leading zero is skipped, the trailing
// one trimmed, and the slash ends the scan.
SortKeyNumber sortKeyNumber(std::string_view key) {
    std::array<char, kChunkKeyWidth + 1> whole{};
    std::array<char, kChunkKeyWidth + 1> fraction{};
    std::size_t wholeCount = 0;
    std::size_t fractionCount = 0;
    bool negative = false;
    bool signAllowed = true;
    bool inFraction = false;
    for (const char c : key) {
        if (c == ' ' || c == '\t') continue;
        if (signAllowed && (c == '-' || c == '+')) {
            negative = c == '-';
        } else if (c >= '0' && c <= '9') {
            if (inFraction) {
                fraction[fractionCount++] = c;
            } else if (wholeCount > 0 || c != '0') {
                whole[wholeCount++] = c;
            }
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
        // A blank skips this line, so a sign may follow blanks; after a sign, a digit or the
        // point, another sign ends the number.
        signAllowed = false;
    }
    while (fractionCount > 0 && fraction[fractionCount - 1] == '0') --fractionCount;
    SortKeyNumber number;
    number.wholeDigits = static_cast<uint8_t>(wholeCount);
    number.digitCount = static_cast<uint8_t>(wholeCount + fractionCount);
    std::copy_n(whole.begin(), wholeCount, number.digits.begin());
    std::copy_n(fraction.begin(), fractionCount, number.digits.begin() + wholeCount);
    // Zero has no digits left and loses its sign here, so "-0" and "0" compare equal.
    number.negative = negative && number.digitCount > 0;
    return number;
}

int compareKeyMagnitudes(const SortKeyNumber& a, const SortKeyNumber& b) {
    if (a.wholeDigits != b.wholeDigits) return a.wholeDigits < b.wholeDigits ? -1 : 1;
    const std::size_t common = std::min(a.digitCount, b.digitCount);
    if (const int c = std::memcmp(a.digits.data(), b.digits.data(), common); c != 0) return c;
    // 12.5 and 12.50001 agree on "125". The longer one is larger, because trimming left its last
    // fraction digit nonzero.
    return static_cast<int>(a.digitCount) - static_cast<int>(b.digitCount);
}

int compareKeyNumbers(const SortKeyNumber& a, const SortKeyNumber& b) {
    if (a.negative != b.negative) return a.negative ? -1 : 1;
    const int magnitude = compareKeyMagnitudes(a, b);
    return a.negative ? -magnitude : magnitude;
}

// A key record in memory, with its number worked out once when the order needs it.
struct SortSlot {
    std::array<char, kChunkKeyWidth> key{};
    int32_t recordNumber = 0;
    SortKeyNumber number;
};

class SlotOrder {
  public:
    explicit SlotOrder(KeyOrder order) : order_(order) {}

    void load(const char* bytes, SortSlot& slot) const {
        std::memcpy(slot.key.data(), bytes, kChunkKeyWidth);
        // The number starts at byte 25 of the record, where an int32_t need not be aligned, hence
        // memcpy instead of a cast.
        std::memcpy(&slot.recordNumber, bytes + kChunkKeyWidth, sizeof slot.recordNumber);
        if (order_ == KeyOrder::numeric) {
            slot.number = sortKeyNumber(std::string_view(slot.key.data(), kChunkKeyWidth));
        }
    }
    static void store(const SortSlot& slot, char* bytes) {
        std::memcpy(bytes, slot.key.data(), kChunkKeyWidth);
        std::memcpy(bytes + kChunkKeyWidth, &slot.recordNumber, sizeof slot.recordNumber);
    }
    // Strict: equal keys give false both ways, which stops the Shell sort's inner loop and decides
    // ties in the merge.
    bool less(const SortSlot& a, const SortSlot& b) const {
        if (order_ == KeyOrder::numeric) return compareKeyNumbers(a.number, b.number) < 0;
        return std::memcmp(a.key.data(), b.key.data(), kChunkKeyWidth) < 0;
    }

  private:
    KeyOrder order_;
};

void readSortKeyRecords(const platform::File& keys, int32_t first, std::span<char> bytes) {
    // Record 3 starts at byte 58, (3 - 1) * 29. A short read throws before the buffer is taken for
    // keys.
    if (keys.readAt((first - 1) * kChunkRecordBytes, bytes) != bytes.size()) {
        throw platform::FileError(keys.path() + ": key records end early", platform::OpenFailure{});
    }
}

// Shell sort with halving gaps, as the chunk's keys come: few moves for a chunk in memory.
void shellSortChunk(std::span<SortSlot> slots, const SlotOrder& order) {
    const std::size_t m = slots.size();
    for (std::size_t gap = m / 2; gap > 0; gap /= 2) {
        for (std::size_t i = gap; i < m; ++i) {
            // f is the position, counted from 1, of the lower slot of a pair. With gap 2 and i =
            // 4, f = 3 compares slots 4 and 2, then f = 1 compares slots 2 and 0.
            for (std::size_t f = i - gap + 1; f >= 1; f -= gap) {
                if (!order.less(slots[f - 1 + gap], slots[f - 1])) break;
                std::swap(slots[f - 1], slots[f - 1 + gap]);
                // f is unsigned: taking gap from a smaller f would wrap to a huge value that still
                // passes f >= 1.
                if (f <= gap) break;
            }
        }
    }
}

// The sorted part of the key file read from its end towards its start, a block at a time.
class PrefixReader {
  public:
    PrefixReader(const platform::File& keys, const SlotOrder& order, int32_t block)
        : keys_(keys),
          order_(order),
          bytes_(static_cast<std::size_t>(block) * kChunkRecordBytes),
          block_(block) {}

    // Key record `number` (at most the one asked for last); records are asked for downwards.
    const SortSlot& at(int32_t number) {
        // A miss loads the block that ends at the number asked for. With a block of 3, asking for
        // 5 reads 3 to 5, so 4 and 3 come from memory, and 2 then reads 1 to 2. The returned
        // reference holds until the next miss.
        if (number < first_ || number > last_) {
            last_ = number;
            first_ = std::max(1, number - block_ + 1);
            const auto count = static_cast<std::size_t>(last_ - first_ + 1);
            readSortKeyRecords(keys_, first_, std::span(bytes_).first(count * kChunkRecordBytes));
            slots_.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                order_.load(bytes_.data() + i * kChunkRecordBytes, slots_[i]);
            }
        }
        return slots_[static_cast<std::size_t>(number - first_)];
    }

  private:
    const platform::File& keys_;
    const SlotOrder& order_;
    std::vector<char> bytes_;
    std::vector<SortSlot> slots_;
    int32_t block_;
    // An empty range, so the first request always reads.
    int32_t first_ = 1;
    int32_t last_ = 0;
};

// Key records written from the end of the merged range towards its start, a block at a time.
// Every record it writes lies above the sorted part not yet read, so nothing is overwritten
// before it has been read.
class BackwardWriter {
  public:
    BackwardWriter(platform::File& keys, int32_t block)
        : keys_(keys), bytes_(static_cast<std::size_t>(block) * kChunkRecordBytes), block_(block) {}

    // Numbers must fall by one from call to call: the buffer fills from its back, and just the
    // lowest number is kept to place the whole block in the file.
    void put(int32_t number, const SortSlot& slot) {
        if (held_ == block_) flush();
        lowest_ = number;
        ++held_;
        SlotOrder::store(slot, bytes_.data() + (block_ - held_) * kChunkRecordBytes);
    }
    // Nothing calls this on destruction, so the user must flush after the last put or lose the
    // records still held.
    void flush() {
        if (held_ == 0) return;
        const auto count = static_cast<std::size_t>(held_) * kChunkRecordBytes;
        keys_.writeAt((lowest_ - 1) * kChunkRecordBytes, std::span<const char>(bytes_).last(count));
        held_ = 0;
    }

  private:
    platform::File& keys_;
    std::vector<char> bytes_;
    int32_t block_;
    int32_t held_ = 0;
    int32_t lowest_ = 0;
};

}  // namespace

int compareSortKeys(std::string_view a, std::string_view b, KeyOrder order) {
    const platform::FixedString<kChunkKeyWidth> left(a);
    const platform::FixedString<kChunkKeyWidth> right(b);
    if (order == KeyOrder::numeric) {
        return compareKeyNumbers(sortKeyNumber(left.view()), sortKeyNumber(right.view()));
    }
    const int c = std::memcmp(left.view().data(), right.view().data(), kChunkKeyWidth);
    // memcmp promises no more than a sign, so the result is brought to -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void sortKeyFile(platform::File& keys, KeyOrder order, int32_t chunk) {
    // The division drops an incomplete record at the end of the file, which stays where it is.
    const auto n = static_cast<int32_t>(keys.size() / kChunkRecordBytes);
    // A chunk below 1 becomes 1, and one larger than the file shrinks to it. Capacity is therefore
    // 0 just for a file without a whole record.
    const int32_t capacity = std::min(std::max(chunk, 1), n);
    if (capacity == 0) return;
    const SlotOrder slotOrder(order);
    std::vector<SortSlot> slots(static_cast<std::size_t>(capacity));
    std::vector<char> bytes(static_cast<std::size_t>(capacity) * kChunkRecordBytes);
    for (int32_t done = 0; done < n;) {
        const int32_t end = std::min(done + capacity, n);
        const auto m = static_cast<std::size_t>(end - done);
        readSortKeyRecords(keys, done + 1, std::span(bytes).first(m * kChunkRecordBytes));
        for (std::size_t i = 0; i < m; ++i) {
            slotOrder.load(bytes.data() + i * kChunkRecordBytes, slots[i]);
        }
        const std::span<SortSlot> held(slots.data(), m);
        shellSortChunk(held, slotOrder);

        // Made anew for each chunk, since the merge before moved records and a block kept from
        // then would be out of date.
        PrefixReader prefix(keys, slotOrder, capacity);
        BackwardWriter writer(keys, capacity);
        int32_t p = end;
        int32_t q = done;
        std::size_t left = m;
        // p equals q + left throughout, so a write at p lies above q while chunk records remain.
        // Sorted 2, 5 and chunk 3, 9: 9 goes to place 4, 5 to 3, 3 to 2. The loop then ends with 2
        // already in its place.
        while (left > 0) {
            // On a tie the chunk's record is written first, so higher up, and the one from the
            // sorted part stays before it.
            if (q > 0 && slotOrder.less(held[left - 1], prefix.at(q))) {
                writer.put(p, prefix.at(q));
                --q;
            } else {
                writer.put(p, held[left - 1]);
                --left;
            }
            --p;
        }
        writer.flush();
        done = end;
    }
}

}  // namespace reports
