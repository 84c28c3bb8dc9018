#pragma once
// A map by a 13-character key field, for the look-ups a run makes on every journal line: the
// key is hashed as the bytes it is, without building a string, and found in one open-addressed
// table rather than through a node per key. The table is kept at most half full, so that a key
// is mostly found in its first slot.

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/fixed_string.h"
#include "platform/huge_page_memory.h"

namespace reports::engine {

template <class Value>
class FixedKeyMap {
  public:
    using Key = platform::FixedString<13>;

    const Value* find(const Key& key) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t at = home(key);; at = (at + 1) & mask()) {
            const Slot& slot = slots_[at];
            if (!slot.used) return nullptr;
            if (same(slot.key, key)) return &slot.value;
        }
    }

    Value* find(const Key& key) { return const_cast<Value*>(std::as_const(*this).find(key)); }

    // The value of the key, and true when it was added now (from `value`).
    std::pair<Value*, bool> emplace(const Key& key, const Value& value) {
        if ((size_ + 1) * 2 > slots_.size()) grow();
        for (std::size_t at = home(key);; at = (at + 1) & mask()) {
            Slot& slot = slots_[at];
            if (!slot.used) {
                slot = Slot{key, true, value};
                ++size_;
                return {&slot.value, true};
            }
            if (same(slot.key, key)) return {&slot.value, false};
        }
    }

    // Asks the processor for the key's first slot ahead of its look-up. Always inlined: a call
    // whose only work is the hint is taken for one without effect, and dropped with it.
    [[gnu::always_inline]] void prefetch(const Key& key) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[home(key)]);
    }

    // Makes room for `count` keys at once, so that a map filled with a register's every code is
    // not grown and rehashed a doubling at a time.
    void reserve(std::size_t count) {
        std::size_t room = kFirstSlots;
        while (room < count * 2) room *= 2;
        if (room > slots_.size()) rehashInto(room);
    }

    // Empties the map; its table stays for the next run.
    void clear() {
        for (Slot& slot : slots_) slot.used = false;
        size_ = 0;
    }

  private:
    struct Slot {
        Key key;
        bool used = false;
        Value value{};
    };

    std::size_t mask() const { return slots_.size() - 1; }

    // The key as two overlapping words, its first eight bytes and its last eight.
    static uint64_t head(const Key& key) {
        uint64_t word = 0;
        std::memcpy(&word, key.data(), sizeof word);
        return word;
    }
    static uint64_t tail(const Key& key) {
        uint64_t word = 0;
        std::memcpy(&word, key.data() + Key::kSize - sizeof word, sizeof word);
        return word;
    }
    static bool same(const Key& a, const Key& b) {
        return head(a) == head(b) && tail(a) == tail(b);
    }

    // The top bits of a multiplied word hang on every bit of the key, the last characters of a
    // 13-digit bar code as much as the first.
    std::size_t home(const Key& key) const {
        const uint64_t mixed =
            ((head(key) * 0x9E3779B97F4A7C15ULL) ^ tail(key)) * 0xC2B2AE3D27D4EB4FULL;
        return static_cast<std::size_t>(mixed >> shift_);
    }

    void grow() { rehashInto(slots_.empty() ? kFirstSlots : slots_.size() * 2); }

    void rehashInto(std::size_t room) {
        platform::HugePageVector<Slot> old = std::move(slots_);
        slots_.assign(room, Slot{});
        shift_ = 64 - std::countr_zero(slots_.size());
        size_ = 0;
        for (const Slot& slot : old) {
            if (slot.used) emplace(slot.key, slot.value);
        }
    }

    static constexpr std::size_t kFirstSlots = 64;

    platform::HugePageVector<Slot> slots_;
    std::size_t size_ = 0;
    int shift_ = 64;
};

}  // namespace reports::engine
