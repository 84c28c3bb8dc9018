#include "sale/terminal_charge.h"

#include <cerrno>
#include <charconv>
#include <system_error>
#include <vector>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/text.h"

namespace sale {

using namespace platform::literals;

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string field(const std::string& name, const std::string& value) {
    return name + "=" + value + kLineEnd;
}

template <class T>
std::optional<T> numberOf(const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string dayNumberText(double time) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, time);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string terminalChargePath(const core::Till& till) {
    return till.dataFolder + "DALMO." + till.storeRecord.tillId.str() + "V";
}

void recordTerminalCharge(core::Till& till, const TerminalCharge& charge) {
    core::replaceTextFile(
        terminalChargePath(till),
        field("tosite", charge.voucher) + field("viite", charge.reference) +
            field("senttia", std::to_string(charge.cents)) +
            field("laji", std::to_string(charge.kind)) + field("tulos", charge.resultText) +
            field("aika", dayNumberText(charge.time)) + kLineEnd + charge.receiptText);
}

std::optional<TerminalCharge> openTerminalCharge(const core::Till& till) {
    const std::string path = platform::resolvePath(terminalChargePath(till));
    if (!platform::fileExists(path)) return std::nullopt;
    std::string text;
    try {
        text = platform::File::openSharedRead(path).readAll();
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
    const std::size_t head = text.find("\r\n\r\n");
    if (head == std::string::npos) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> fields;
    for (std::size_t at = 0; at < head + 2;) {
        const std::size_t end = text.find(kLineEnd, at);
        const std::string line = text.substr(at, end - at);
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) return std::nullopt;
        fields.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        at = end + 2;
    }
    const char* const names[] = {"tosite", "viite", "senttia", "laji", "tulos", "aika"};
    if (fields.size() != std::size(names)) return std::nullopt;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].first != names[i]) return std::nullopt;
    }
    const auto cents = numberOf<int32_t>(fields[2].second);
    const auto kind = numberOf<int16_t>(fields[3].second);
    const auto time = numberOf<double>(fields[5].second);
    if (!cents || *cents <= 0 || !kind || !time) return std::nullopt;
    return TerminalCharge{fields[0].second, fields[1].second,      *cents, *kind,
                          fields[4].second, text.substr(head + 4), *time};
}

void closeTerminalChargeWithVoucher(core::Till& till) {
    const std::string path = platform::resolvePath(terminalChargePath(till));
    if (platform::fileExists(path)) core::deleteWithBracket(till, path);
}

void closeRefundedTerminalCharge(const core::Till& till) {
    const std::string path = platform::resolvePath(terminalChargePath(till));
    if (platform::deleteFile(path)) return;
    const int error = errno;
    if (!platform::fileExists(path)) return;
    throw platform::FileError(
        platform::systemErrorText(error, platform::FileStep::Delete, path),
        platform::OpenFailure{platform::OpenFailure::Kind::Other, error, path});
}

std::string describeTerminalCharge(const TerminalCharge& charge) {
    const platform::Currency amount =
        platform::Currency::fromRaw(int64_t{charge.cents} * (platform::Currency::kScale / 100));
    return core::formatTwoDecimals(amount) + " euroa, viite " + charge.reference + ", tosite " +
           charge.voucher + ", " + core::formatDateLong(charge.time) + " klo " +
           core::formatTime(charge.time);
}

}  // namespace sale
