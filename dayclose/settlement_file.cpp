#include "dayclose/settlement_file.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/saved_setting.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "dayclose/bookkeeping_settings.h"
#include "dayclose/dayclose_state.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace dayclose {

namespace {

using platform::Currency;
using platform::File;
using platform::FileError;
using namespace platform::literals;

constexpr const char* kNumberKey = "TilitysNumero";
constexpr std::size_t kLineColumns = 62;
constexpr std::size_t kRecordColumns = 400;
constexpr int32_t kNumberWrap = 1000;
constexpr int64_t kRawPerCent = Currency::kScale / 100;
// A number this far past the days gone of the year belongs to last year's settlements.
constexpr int32_t kYearStartMargin = 100;

// As the "000" pattern writes a whole number: at least `digits` digits, a minus sign before them.
std::string zeroPadded(long value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*ld", digits, value < 0 ? -value : value);
    std::string padded = value < 0 ? "-" : "";
    return padded.append(text);
}

int32_t numberAfter(int32_t number) {
    return number + 1 == kNumberWrap ? 1 : number + 1;
}

// The number this till's last lines in the settlement file carry (columns 5-7 after its shop and
// till), 0 when it has none there or the file cannot be read. Anyone may write the file: a line
// counts only when its number is three digits.
int32_t lastNumberInFile(const core::Till& till, const std::string& path) {
    std::string text;
    try {
        if (!platform::fileExists(platform::resolvePath(path))) return 0;
        text = File::openSharedRead(path).readAll();
    } catch (const FileError&) {
        return 0;  // the append that follows tells what is wrong with the file
    }
    const std::string till4 = till.storeRecord.storeId.str() + till.storeRecord.tillId.str();
    int32_t last = 0;
    for (const std::string& line : core::splitTextLines(text)) {
        if (line.size() < kLineColumns || line.compare(0, till4.size(), till4) != 0) continue;
        const std::string digits = line.substr(till4.size(), 3);
        if (digits.find_first_not_of("0123456789") == std::string::npos)
            last = static_cast<int32_t>(std::stol(digits));
    }
    return last;
}

// One past the number saved. A save that failed after the lines were written leaves the saved
// number behind the lines: the lines still in the settlement file tell, so that no two days'
// lines carry one number.
int32_t nextRunningNumber(const core::Till& till, const std::string& path) {
    const double saved =
        platform::leadingDecimal(till.registry.get(kAccountsSection, kNumberKey, "0"));
    const int32_t next = numberAfter(static_cast<int32_t>(std::nearbyint(saved)));
    return lastNumberInFile(till, path) == next ? numberAfter(next) : next;
}

// Columns 1-17, the same on every line of a run.
std::string linePrefix(const core::Till& till, int32_t number, double today) {
    return till.storeRecord.storeId.str() + till.storeRecord.tillId.str() +
           platform::right(zeroPadded(number, 3), 3) + core::formatDateDigits(today, false) +
           core::padRight(till.signIn.sellerCode, 3) +
           (till.controlRecord.oldCurrencyRate >= 1 ? "0" : "1");
}

// Every account with a balance but the cash account, each line ending in CR LF.
std::vector<std::string> settlementLines(const core::Till& till, const std::string& prefix) {
    std::vector<std::string> lines;
    for (const auto& account : till.dayclose.accountTotals) {
        const Currency balance = account.balance;
        if (balance == Currency()) continue;
        const std::string name = platform::upperCase(account.accountName.str());
        if (platform::trim(name) == "KÄTEINEN"_w) continue;
        // To whole cents, a half cent up; a balance of less than half a cent is no line.
        const int64_t cents = magnitude(balance).rounded(2).raw() / kRawPerCent;
        if (cents == 0) continue;
        const std::string line = prefix + (balance < Currency() ? "-" : "+") +
                                 zeroPadded(static_cast<long>(cents), 11) +
                                 core::padRight(name, 25);
        lines.push_back(core::padRight(line, kLineColumns) + "\r\n");
    }
    return lines;
}

// The account name's parts between "-": the account, then up to three further numbers.
std::vector<std::string> accountSegments(std::string_view name) {
    std::vector<std::string> segments;
    std::string rest = platform::trim(name);
    for (int i = 0; i < 4; ++i) {
        const std::size_t dash = rest.find('-');
        segments.push_back(rest.substr(0, dash));
        rest = dash == std::string::npos ? std::string() : rest.substr(dash + 1);
    }
    return segments;
}

void placePadded(std::string& record, std::size_t column, std::string_view text,
                 std::size_t width) {
    record.replace(column - 1, width, core::padRight(text, static_cast<int16_t>(width)));
}

// A value of the "000" pattern that shows nothing when it is 0.
void placeUnlessZero(std::string& record, std::size_t column, long value, int digits) {
    const std::string text = zeroPadded(value, digits);
    if (text != std::string(static_cast<std::size_t>(digits), '0')) {
        placePadded(record, column, text, static_cast<std::size_t>(digits));
    }
}

std::string transferRecord(const std::string& line, int32_t number) {
    using platform::leadingNumber;
    using platform::mid;
    std::string record(kRecordColumns, ' ');
    placePadded(record, 1, "2048", 4);
    placePadded(record, 5, zeroPadded(number, 8), 8);
    placePadded(record, 13, mid(line, 8, 4), 4);
    placePadded(record, 17, mid(line, 8, 4), 4);
    placePadded(record, 21, mid(line, 8, 6), 6);
    placePadded(record, 27, "NOXWIN KASSATILITYS", 19);
    const std::vector<std::string> segments = accountSegments(mid(line, 30));
    const std::string mainAccount = zeroPadded(leadingNumber(platform::left(segments[0], 4)), 8);
    placePadded(record, 57, mainAccount, 8);
    if (const long subAccount = leadingNumber(mid(segments[0], 5)); subAccount > 0) {
        placePadded(record, 71, zeroPadded(subAccount, 3), 3);
    }
    placePadded(record, 74, mid(line, 19, 11), 11);
    placePadded(record, 85, mid(line, 18, 1), 1);
    placePadded(record, 133, mainAccount, 8);
    placeUnlessZero(record, 141, leadingNumber(segments[1]), 4);
    placeUnlessZero(record, 145, leadingNumber(segments[2]), 3);
    placeUnlessZero(record, 148, leadingNumber(segments[3]), 3);
    return record + "\r\n";
}

struct RunResult {
    std::optional<int32_t> numberToSave;
    std::string failure;
};

// Every settlement line so far as transfer records of the day's file (or the records a cut-short
// run began to append), the settlement file deleted once they are safely on the disk.
std::string transferSettlementLines(const SettlementBatch& batch, ExportAppender& appender,
                                    const std::optional<std::string>& begun) {
    const std::string& settlementPath = batch.lines.path;
    try {
        std::string records;
        if (begun) {
            records = *begun;
        } else {
            const std::string text = File::openSharedRead(settlementPath).readAll();
            for (const std::string& line : core::splitTextLines(text)) {
                records += transferRecord(line, batch.transferNumber);
            }
        }
        appender.append(batch.transferPath, records);
    } catch (const FileError& error) {
        return std::string(error.what()) + ".\nTilitysrivejä ei siirretty tiedostoon "_w +
               batch.transferPath + ". Tilitystiedosto " + settlementPath +
               " säilytettiin; sen rivit siirretään seuraavassa päivän lopetuksessa."_w;
    }
    if (!platform::deleteFile(settlementPath) && platform::fileExists(settlementPath)) {
        return "Tilitystiedostoa "_w + settlementPath +
               " ei voitu poistaa, vaikka sen rivit on siirretty tiedostoon " + batch.transferPath +
               ". Poista tiedosto ennen seuraavaa päivän lopetusta, ettei rivejä siirretä "
               "kahdesti."_w;
    }
    return {};
}

RunResult appendInWriteMode(const core::Till& till, const SettlementBatch& batch,
                            ExportAppender& appender) {
    RunResult result;
    const std::optional<std::string> transferBegun =
        batch.transferPath.empty() ? std::nullopt : appender.begun(batch.transferPath);
    // Once the transfer was begun the day's lines are among its records: a close run again only
    // finishes the transfer.
    if (!transferBegun) {
        try {
            appender.append(batch.lines.path, batch.lines.bytes);
        } catch (const FileError& error) {
            if (!appender.keep(batch.lines.path, batch.lines.bytes)) {
                result.failure = std::string(error.what()) +
                                 ".\nPäivän tilitysrivejä ei kirjoitettu "_w +
                                 "tilitystiedostoon, eikä tilitysnumeroa muutettu."_w;
                return result;
            }
            // The kept lines carry the number, so the next day's take the next one; they reach
            // the transfer with the next day's, once they are in the settlement file.
            if (!batch.lines.bytes.empty()) result.numberToSave = batch.number;
            result.failure = std::string(error.what()) + ".\nPäivän tilitysrivejä (numero "_w +
                             std::to_string(batch.number) + ") ei voitu kirjoittaa tiedostoon " +
                             batch.lines.path + ". " + keptForNextDayClose(till, batch.lines.path);
            return result;
        }
    }
    const bool anyLines = !batch.lines.bytes.empty();
    if (anyLines) result.numberToSave = batch.number;
    if (batch.transferPath.empty()) return result;
    result.failure = transferSettlementLines(batch, appender, transferBegun);
    if (result.failure.empty() && anyLines) result.numberToSave = batch.transferNumber;
    return result;
}

// The number the written lines carry, saved; one that cannot be is told with what the next
// settlement's number will be, and written again once the user has made room.
void saveRunningNumber(core::Till& till, const SettlementBatch& batch, int32_t number) {
    const std::string shown = std::to_string(number);
    // The next settlement passes the number by itself only while the file shows it.
    const bool linesKept = lastNumberInFile(till, batch.lines.path) == number;
    const core::SettingTexts texts{
        "Tilitysnumeroa "_w + shown + " ei tallennettu kassan asetuksiin",
        "Päivän tilitysrivit on kirjoitettu numerolla "_w + shown + ". " +
            (linesKept ? "Seuraava tilitys saa silti seuraavan numeron, koska numero luetaan "
                         "myös tilitystiedostosta "_w +
                             batch.lines.path + "."
                       : "Jos numeroa ei tallenneta, aseta kassan asetukseksi Tilit / "
                         "TilitysNumero = "_w +
                             shown +
                             " ennen seuraavaa päivän lopetusta, ettei seuraava tilitys saa "
                             "samaa numeroa."_w),
        "Tilitysnumero "_w + shown + " on tallennettu"};
    core::saveSetting(till, kAccountsSection, kNumberKey, shown, texts, true);
}

}  // namespace

SettlementBatch composeSettlementFile(core::Till& till) {
    SettlementBatch batch;
    const std::string name = till.registry.get(kAccountsSection, "TilitysTiedosto", "");
    if (name.empty()) return batch;
    batch.lines.path = till.dataFolder + name;
    batch.number = nextRunningNumber(till, batch.lines.path);
    const double today = till.clock.now();
    for (const std::string& line : settlementLines(till, linePrefix(till, batch.number, today))) {
        batch.lines.bytes += line;
    }
    if (till.registry.get(kAccountsSection, "MyyntiErittely", "") != "Rerez") return batch;
    batch.transferPath = till.dataFolder + core::formatDateDigits(today, true) + ".DAT";
    const platform::CivilDate date = platform::civilDate(today);
    const bool yearStart =
        today - platform::dayNumber(date.year, 1, 1) < batch.number - kYearStartMargin;
    batch.transferNumber = yearStart ? 1 : batch.number;
    return batch;
}

void appendSettlementFile(core::Till& till, const SettlementBatch& batch,
                          ExportAppender& appender) {
    if (batch.lines.path.empty()) return;
    core::WriteModeScope bracket(till);
    const RunResult result = appendInWriteMode(till, batch, appender);
    bracket.commit();

    if (result.numberToSave) saveRunningNumber(till, batch, *result.numberToSave);
    if (!result.failure.empty()) {
        till.boxes.show(result.failure, ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
    }
}

}  // namespace dayclose
