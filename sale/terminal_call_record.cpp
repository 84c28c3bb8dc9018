/*
 * Turns a terminal call into bytes and back, refusing bytes that do not describe a whole call. The
 * encoder writes the layout line, the values through addValue and a sum; the decoder walks the
 * values by kNames, compares the sum, and only then converts and range-checks them. The name
 * table, the encoder's calls and the decoder's Value enum must therefore keep one order. A refusal
 * comes back as a value holding what was read so far.
 */
#include "sale/terminal_call_record.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "platform/currency.h"
#include "platform/text.h"

namespace sale {

using namespace platform::literals;

namespace {

constexpr std::string_view kLayout = "NOXWIN MAKSUPAATE 4\r\n";
// The layout before it, without the data set's identity.
constexpr std::string_view kLayoutWithoutDataSet = "NOXWIN MAKSUPAATE 3\r\n";
// The first line of the layouts before those, whose records carry no call identity.
constexpr std::string_view kOlderLayout = "NOXWIN MAKSUPAATE ";
// The decoder starts reading values at kLayout.size() whichever of the two first lines it matched,
// so a layout line of another length would need its own start.
static_assert(kLayout.size() == kLayoutWithoutDataSet.size());
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kSumName = "tarkiste=";
constexpr std::size_t kSumDigits = 16;
// The values in the order written; none may be left out or repeated. Layout 3 has all but the
// data set's identity ("tietojoukko").
constexpr std::string_view kNames[] = {
    "tila",    "kassa", "tietokansio",   "tietojoukko", "tunnus", "tosite", "viite",
    "senttia", "laji",  "myyntisenttia", "myyntirivit", "tulos",  "aika",   "kuitti"};
constexpr std::string_view kDataSetName = "tietojoukko";
// A sale's total in cents that an amount of money holds (platform/currency.h), either sign.
constexpr int64_t kMostSaleCents =
    std::numeric_limits<int64_t>::max() / (platform::Currency::kScale / 100);
// What a cashier reads of a value in the box of a damaged record, at most.
constexpr std::size_t kShownLength = 40;

// The cast to unsigned matters: where char is signed, a byte above 0x7F would otherwise spread its
// sign over the upper bits and give another sum. The multiplication wraps modulo 2^64.
uint64_t fnv1a(std::string_view bytes) {
    uint64_t sum = 14695981039346656037ull;
    for (const char c : bytes) {
        sum ^= static_cast<unsigned char>(c);
        sum *= 1099511628211ull;
    }
    return sum;
}

std::string sumText(std::string_view bytes) {
    // One byte more than the digits, for the zero snprintf puts at the end; padding with leading
    // zeros keeps the sum at the fixed width the decoder expects.
    char digits[kSumDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(fnv1a(bytes)));
    return std::string(digits, kSumDigits);
}

// The length counts bytes, so a value may itself hold line ends or "=". The till "2" becomes
// kassa:1=2 and a line end.
void addValue(std::string& out, std::string_view name, std::string_view value) {
    out += name;
    out += ':';
    out += std::to_string(value.size());
    out += '=';
    out += value;
    out += kLineEnd;
}

// The whole text must be the number: "12x", an empty text and one that overflows T, such as 40000
// for int16_t, give nullopt rather than a part or a wrapped value.
template <class T>
std::optional<T> numberOf(std::string_view text) {
    T value{};
    if (text.empty() || text.front() == '+' || text.front() == ' ') return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string dayNumberText(double time) {
    // Without a precision, to_chars gives the shortest text that reads back as the same double, at
    // most 24 characters, so a finite time survives the round trip exactly.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, time);
    return std::string(buffer, result.ptr);
}

// A value as the cashier may see it: printable bytes only, not too long.
std::string shown(std::string_view value) {
    std::string out;
    for (const char c : value.substr(0, kShownLength)) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    return value.size() > kShownLength ? out + "..." : out;
}

bool voucherNumberText(std::string_view text) {
    if (text.size() != 6) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Digits and capital letters, `length` of them: a call's or a data set's identity.
bool signsText(std::string_view text, std::size_t length) {
    if (text.size() != length) return false;
    for (const char c : text) {
        if ((c < '0' || c > '9') && (c < 'A' || c > 'Z')) return false;
    }
    return true;
}

// A till's number as the store record holds it: two printable bytes at most.
bool tillIdText(std::string_view text) {
    if (text.empty() || text.size() > 2) return false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

}  // namespace

// Values are written unchecked: a charge outside the decoder's ranges, such as one of 0 cents, is
// encoded but refused when read back.
std::string encodeTerminalCharge(const TerminalCharge& charge) {
    // A record without its data set's identity keeps the layout it was made in.
    const bool withDataSet = !charge.dataSet.empty();
    std::string out(withDataSet ? kLayout : kLayoutWithoutDataSet);
    addValue(out, "tila", std::to_string(static_cast<int16_t>(charge.state)));
    addValue(out, "kassa", charge.till);
    addValue(out, "tietokansio", charge.dataFolder);
    if (withDataSet) addValue(out, "tietojoukko", charge.dataSet);
    addValue(out, "tunnus", charge.callId);
    addValue(out, "tosite", charge.voucher);
    addValue(out, "viite", charge.reference);
    addValue(out, "senttia", std::to_string(charge.cents));
    addValue(out, "laji", std::to_string(charge.kind));
    addValue(out, "myyntisenttia", std::to_string(charge.saleCents));
    addValue(out, "myyntirivit", std::to_string(charge.saleLines));
    addValue(out, "tulos", charge.resultText);
    addValue(out, "aika", dayNumberText(charge.time));
    addValue(out, "kuitti", charge.receiptText);
    out += kSumName;
    // The name "tarkiste=" is already in out, so the sum covers it too; the decoder must sum the
    // same stretch.
    out += sumText(out);
    out += kLineEnd;
    return out;
}

std::variant<TerminalCharge, DamagedTerminalRecord> decodeTerminalCharge(std::string_view bytes) {
    std::vector<std::string_view> values;
    // Grows with each value read, and damaged() captures it by reference, so a refusal shows what
    // came before the broken place.
    std::string readable;
    const auto damaged = [&](const std::string& finding) {
        return DamagedTerminalRecord{readable.empty() ? "ei mitään"_w : readable, finding};
    };
    const bool withDataSet = bytes.starts_with(kLayout);
    if (!withDataSet && !bytes.starts_with(kLayoutWithoutDataSet)) {
        // Layouts 3 and 4 begin with this text too, so it is tested only after neither has
        // matched.
        if (bytes.starts_with(kOlderLayout)) {
            const std::string_view first = bytes.substr(0, bytes.find('\r'));
            return damaged("se on kassan aiemman version kirjaus ("_w + shown(first) +
                           "), josta ei näe, mikä tosite sen maksun otti"_w);
        }
        return damaged("sen alku ei ole maksupäätteen kirjaus"_w);
    }
    std::size_t at = kLayout.size();
    for (const std::string_view name : kNames) {
        if (name == kDataSetName && !withDataSet) {
            // The empty place keeps the later values at their indexes in the Value enum.
            values.emplace_back();
            continue;
        }
        const std::string_view rest = bytes.substr(at);
        if (!rest.starts_with(name) || rest.size() <= name.size() || rest[name.size()] != ':') {
            return damaged("arvo " + std::string(name) + " puuttuu");
        }
        const std::size_t equals = rest.find('=', name.size() + 1);
        if (equals == std::string_view::npos)
            return damaged("arvo " + std::string(name) + " puuttuu");
        const auto length =
            numberOf<uint32_t>(rest.substr(name.size() + 1, equals - name.size() - 1));
        // The length is compared with what is left before the value is cut out, so a false length
        // cannot reach past the end. In kassa:1=2 the "=" is at 7, the value at 8, and the line
        // end must follow at 9; the next name then starts at 11.
        if (!length || *length > rest.size() - equals - 1 ||
            rest.substr(equals + 1 + *length, kLineEnd.size()) != kLineEnd) {
            return damaged("arvo " + std::string(name) + " on katkennut");
        }
        const std::string_view value = rest.substr(equals + 1, *length);
        values.push_back(value);
        readable += (readable.empty() ? "" : ", ") + std::string(name) + " " + shown(value);
        at += equals + 1 + *length + kLineEnd.size();
    }
    const std::string_view sumLine = bytes.substr(at);
    // The size must be exactly 9 + 16 + 2 = 27 bytes, so bytes added after the sum refuse the
    // record too.
    if (sumLine.size() != kSumName.size() + kSumDigits + kLineEnd.size() ||
        !sumLine.starts_with(kSumName) || !sumLine.ends_with(kLineEnd) ||
        sumLine.substr(kSumName.size(), kSumDigits) !=
            sumText(bytes.substr(0, at + kSumName.size()))) {
        return damaged("sen tarkiste ei täsmää"_w);
    }
    enum Value {
        kState,
        kTill,
        kFolder,
        kDataSet,
        kCallId,
        kVoucher,
        kReference,
        kCents,
        kKind,
        kSaleCents,
        kSaleLines,
        kResult,
        kTime,
        kReceipt
    };
    const auto state = numberOf<int16_t>(values[kState]);
    const auto cents = numberOf<int32_t>(values[kCents]);
    const auto kind = numberOf<int16_t>(values[kKind]);
    const auto saleCents = numberOf<int64_t>(values[kSaleCents]);
    const auto saleLines = numberOf<int16_t>(values[kSaleLines]);
    const auto time = numberOf<double>(values[kTime]);
    if (!state || *state < 1 || *state > 4) return damaged("sen tila ei ole sallittu");
    if (!tillIdText(values[kTill])) return damaged("sen kassa ei ole sallittu");
    if (values[kFolder].empty() || values[kFolder].front() != '/')
        return damaged("sen tietokansio ei ole sallittu");
    // Without a data set the value stays empty, and the encoder then writes the record back in
    // layout 3.
    if (withDataSet && !signsText(values[kDataSet], kDataSetLength))
        return damaged("sen tietojoukko ei ole sallittu");
    if (!signsText(values[kCallId], kCallIdLength)) return damaged("sen tunnus ei ole sallittu");
    if (!voucherNumberText(values[kVoucher])) return damaged("sen tositenumero ei ole sallittu");
    if (!cents || *cents <= 0) return damaged("sen summa ei ole sallittu");
    if (!kind || *kind < 1 || *kind > 3) return damaged("sen tapahtumalaji ei ole sallittu");
    // The total may be negative, so the bound holds on both sides; within it the cents times
    // kScale / 100 still fit in 64 bits.
    if (!saleCents || *saleCents < -kMostSaleCents || *saleCents > kMostSaleCents)
        return damaged("sen myynnin summa ei ole sallittu");
    if (!saleLines || *saleLines < 0) return damaged("sen myynnin rivimäärä ei ole sallittu"_w);
    // from_chars also reads "inf" and "nan", and a nan would slip through the comparison with 0,
    // hence isfinite.
    if (!time || !std::isfinite(*time) || *time <= 0) return damaged("sen aika ei ole sallittu");
    // The order here is the struct's, not the record's: the time is written before the receipt
    // text but comes last in the struct.
    return TerminalCharge{static_cast<TerminalCallState>(*state),
                          std::string(values[kTill]),
                          std::string(values[kFolder]),
                          std::string(values[kDataSet]),
                          std::string(values[kCallId]),
                          std::string(values[kVoucher]),
                          std::string(values[kReference]),
                          *cents,
                          *kind,
                          *saleCents,
                          *saleLines,
                          std::string(values[kResult]),
                          std::string(values[kReceipt]),
                          *time};
}

}  // namespace sale
