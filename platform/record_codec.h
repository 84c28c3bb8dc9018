#pragma once
// Field-by-field encoding of the fixed-length records of the data files: little-endian Integer
// (16 bit), Long (32 bit), Single, Double, Currency, dates (Double day numbers) and String*n,
// packed without gaps. A record type lists its fields once, in order, in a `fields` function:
//
//   struct TillPointerRecord {
//       Currency lastLogRecord;
//       Currency baseLogRecord;
//       static constexpr std::size_t kSize = 16;
//       template <class V> constexpr void fields(V& v) { v(lastLogRecord), v(baseLogRecord); }
//   };
//   static_assert(checkRecordSize<TillPointerRecord>());
//
// and the same list serves encoding, decoding and the compile-time size check.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/currency.h"
#include "platform/fixed_string.h"

namespace platform {

static_assert(std::endian::native == std::endian::little, "records are stored little-endian");

template <class T>
concept Record = requires(T& r) {
    T::kSize;
};

namespace detail {

template <class T>
constexpr std::size_t fieldSize() {
    if constexpr (requires { T::kSize; }) {
        return T::kSize;
    } else if constexpr (std::is_same_v<T, Currency>) {
        return 8;
    } else {
        static_assert(std::is_arithmetic_v<T>, "unsupported record field type");
        return sizeof(T);
    }
}

struct SizeCounter {
    std::size_t total = 0;
    template <class T>
    constexpr void operator()(T&) {
        total += fieldSize<T>();
    }
};

class Encoder {
  public:
    explicit Encoder(std::span<char> out) : out_(out) {}
    template <class T>
    void operator()(const T& field) {
        if constexpr (requires { T::kSize; }) {
            if constexpr (requires { field.data(); }) {
                std::memcpy(out_.data() + pos_, field.data(), T::kSize);
            } else {
                T copy = field;
                copy.fields(*this);
                return;
            }
        } else if constexpr (std::is_same_v<T, Currency>) {
            const int64_t raw = field.raw();
            std::memcpy(out_.data() + pos_, &raw, 8);
        } else {
            std::memcpy(out_.data() + pos_, &field, sizeof(T));
        }
        pos_ += fieldSize<T>();
    }

  private:
    std::span<char> out_;
    std::size_t pos_ = 0;
};

class Decoder {
  public:
    explicit Decoder(std::span<const char> in) : in_(in) {}
    template <class T>
    void operator()(T& field) {
        if constexpr (requires { T::kSize; }) {
            if constexpr (requires { field.data(); }) {
                std::memcpy(field.data(), in_.data() + pos_, T::kSize);
            } else {
                field.fields(*this);
                return;
            }
        } else if constexpr (std::is_same_v<T, Currency>) {
            int64_t raw;
            std::memcpy(&raw, in_.data() + pos_, 8);
            field = Currency::fromRaw(raw);
        } else {
            std::memcpy(&field, in_.data() + pos_, sizeof(T));
        }
        pos_ += fieldSize<T>();
    }

  private:
    std::span<const char> in_;
    std::size_t pos_ = 0;
};

}  // namespace detail

// Sum of the field sizes; equal to T::kSize when the layout is right.
template <Record T>
constexpr std::size_t fieldsSize() {
    T record{};
    detail::SizeCounter counter;
    record.fields(counter);
    return counter.total;
}

template <Record T>
constexpr bool checkRecordSize() {
    return fieldsSize<T>() == T::kSize;
}

template <Record T>
std::array<char, T::kSize> encodeRecord(const T& record) {
    std::array<char, T::kSize> bytes{};
    detail::Encoder encoder(bytes);
    T copy = record;  // fields() takes a mutable record so one list serves both directions
    copy.fields(encoder);
    return bytes;
}

// Every field of `record` from the bytes, in place: a pass over a million records decodes each
// into the one record it keeps, without building and copying a fresh one.
template <Record T>
void decodeRecordInto(std::span<const char> bytes, T& record) {
    detail::Decoder decoder(bytes.first(T::kSize));
    record.fields(decoder);
}

template <Record T>
T decodeRecord(std::span<const char> bytes) {
    T record{};
    decodeRecordInto(bytes, record);
    return record;
}

namespace detail {

template <class Member>
struct MemberOf;
template <class T, class F>
struct MemberOf<F T::*> {
    using Record = T;
    using Field = F;
};

// Walks a field list to the field at `target`, counting the stored bytes before it.
class OffsetFinder {
  public:
    explicit OffsetFinder(const void* target) : target_(target) {}
    template <class X>
    void operator()(X& field) {
        if (static_cast<const void*>(&field) == target_) found_ = at_;
        at_ += fieldSize<X>();
    }
    std::size_t found() const { return found_; }

  private:
    const void* target_;
    std::size_t at_ = 0;
    std::size_t found_ = std::size_t(-1);
};

// Where a field of the record lies in its stored bytes.
template <Record T, class F>
std::size_t storedOffset(F T::*member) {
    T record{};
    OffsetFinder finder(&(record.*member));
    record.fields(finder);
    return finder.found();
}

}  // namespace detail

// Where a field lies in its record's stored bytes, for a pass that asks the memory for only
// those bytes ahead of reading them. Member is a field of the record's field list.
struct StoredPlace {
    std::size_t offset = 0;
    std::size_t size = 0;
};
template <auto Member>
StoredPlace storedPlace() {
    using Of = detail::MemberOf<decltype(Member)>;
    static const StoredPlace place{detail::storedOffset(Member),
                                   detail::fieldSize<typename Of::Field>()};
    return place;
}

// One field of a stored record, decoded alone: a pass that needs two numbers of a large record
// reads only those. Member is a field of the record's field list, as &ProductRecord::name.
template <auto Member>
auto decodeField(std::span<const char> bytes) {
    using Of = detail::MemberOf<decltype(Member)>;
    static const std::size_t offset = detail::storedOffset(Member);
    static_assert(Record<typename Of::Record>);
    typename Of::Field field{};
    // A member outside the field list, or bytes short of the field, are a caller's mistake.
    if (offset > bytes.size() || bytes.size() - offset < detail::fieldSize<typename Of::Field>()) {
        throw std::out_of_range("field outside the stored record");
    }
    detail::Decoder decoder(bytes.subspan(offset));
    decoder(field);
    return field;
}

// A record read from zero bytes: numbers 0, texts of characters of code 0, as a record that was
// never found reads.
template <Record T>
T zeroFilledRecord() {
    const std::array<char, T::kSize> zeros{};
    return decodeRecord<T>(zeros);
}

}  // namespace platform
