#pragma once
// The fields of a journal record that the selection pass counts and selects by, taken from a
// decoded record or straight from the record's stored bytes: a report's pass over a year's journal
// reads these few fields of each record and decodes nothing else.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "core/log_record.h"
#include "platform/currency.h"

namespace reports {

struct CountedFields {
    char type = 0;
    // A sale line whose document text begins with "-": a commission or returned sale.
    bool commission = false;
    int16_t attribute = 0;
    int16_t accountEventKind = 0;
    int32_t link = 0;
    double eventTime = 0;
    platform::Currency amount1;
    platform::Currency amount2;
    platform::Currency amount3;
    platform::Currency amount4;
    platform::Currency amount5;

    // What LogRecord::decodable and carriesAmounts say of the whole record, told from these
    // fields.
    bool decodable() const {
        return core::isCalendarTime(eventTime) && kKindsOfType.readable[index(type)];
    }
    bool carriesAmounts() const { return kKindsOfType.withAmounts[index(type)]; }
    static constexpr bool commissionText(char first) { return first == '-'; }

    static CountedFields of(const core::LogRecord& r) {
        return {r.recordType.view()[0],
                commissionText(r.documentText.view()[0]),
                r.attribute,
                r.accountEventKind,
                r.link,
                r.eventTime,
                r.amount1,
                r.amount2,
                r.amount3,
                r.amount4,
                r.amount5};
    }

    // `bytes`: one whole stored record, laid out as LogRecord's fields.
    static CountedFields ofStored(std::span<const char> bytes) {
        const char* at = bytes.data();
        CountedFields r;
        r.type = at[kTypeAt];
        r.commission = commissionText(at[kDocumentTextAt]);
        std::memcpy(&r.attribute, at + kAttributeAt, sizeof r.attribute);
        std::memcpy(&r.accountEventKind, at + kAccountEventKindAt, sizeof r.accountEventKind);
        std::memcpy(&r.link, at + kLinkAt, sizeof r.link);
        std::memcpy(&r.eventTime, at + kTimeAt, sizeof r.eventTime);
        r.amount1 = amountAt(at + kAmountsAt);
        r.amount2 = amountAt(at + kAmountsAt + 8);
        r.amount3 = amountAt(at + kAmountsAt + 16);
        r.amount4 = amountAt(at + kAmountsAt + 24);
        r.amount5 = amountAt(at + kAmountsAt + 32);
        return r;
    }

  private:
    // What LogRecord says of a record of each type letter, in a table made from it once.
    struct KindsOfType {
        std::array<bool, 256> readable{};
        std::array<bool, 256> withAmounts{};
    };
    static const KindsOfType kKindsOfType;
    static std::size_t index(char type) { return static_cast<unsigned char>(type); }

    // Byte offsets of the fields in the stored record.
    static constexpr std::size_t kTypeAt = 0;
    static constexpr std::size_t kTimeAt = 10;
    static constexpr std::size_t kAmountsAt = 42;
    static constexpr std::size_t kAttributeAt = 82;
    static constexpr std::size_t kDocumentTextAt = 88;
    static constexpr std::size_t kAccountEventKindAt = 94;
    static constexpr std::size_t kLinkAt = 96;

    static platform::Currency amountAt(const char* at) {
        int64_t raw = 0;
        std::memcpy(&raw, at, sizeof raw);
        return platform::Currency::fromRaw(raw);
    }
};

}  // namespace reports
