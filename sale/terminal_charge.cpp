#include "sale/terminal_charge.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "cards/emv_terminal.h"
#include "core/amount_format.h"
#include "core/damaged_data_file.h"
#include "core/date_format.h"
#include "core/file_table.h"
#include "core/journal.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/text.h"
#include "sale/payment_codes.h"

namespace sale {

using namespace platform::literals;

namespace {

std::string recordName(const core::Till& till) {
    return "DALMO." + till.storeRecord.tillId.str() + "V";
}

std::string folderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('/') + 1);
}

// Whether a voucher of this till stored since carries the call: its closing record paid by the
// terminal under the call's reference, a voucher of money back for a call of the refund kind (a
// refund-kind charge, or a stored voucher's refund and its credit voucher), else of money in. The
// journal's times never fall, so the search ends at the first record older than the call. A call
// without a reference is never found so: the cashier is asked about it rather than have it taken
// for another's.
bool takenByStoredVoucher(const core::Till& till, const TerminalCharge& charge) {
    const bool moneyBack = charge.kind == cards::emv_kind::kRefund;
    const std::string reference = platform::trimRight(platform::left(charge.reference, 13));
    if (reference.empty() || !till.files.isOpen(core::kJournalSlot)) return false;
    const platform::File& journal = till.files.at(core::kJournalSlot);
    for (int32_t n = core::committedLogRecordCount(till); n >= 1; --n) {
        const std::optional<core::LogRecord> record = core::readRecord<core::LogRecord>(journal, n);
        if (!record || record->eventTime < charge.time) return false;
        if (record->type() == core::LogRecordType::VoucherClose &&
            record->tillId == till.storeRecord.tillId &&
            (record->attribute == codeNumber(PaymentCode::BankCardImprint) ||
             record->attribute == codeNumber(PaymentCode::CreditCardImprint)) &&
            record->itemCode.trimmed() == reference &&
            (record->amount2 < platform::Currency{}) == moneyBack) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string terminalChargePath(const core::Till& till) {
    return till.workFolder + recordName(till);
}

void recordTerminalCharge(core::Till& till, const TerminalCharge& charge) {
    core::replaceTextFile(terminalChargePath(till), encodeTerminalCharge(charge));
}

TerminalRecord readTerminalRecord(core::Till& till) {
    const std::string path = platform::resolvePath(terminalChargePath(till));
    if (!platform::fileExists(path)) return NoTerminalRecord{};
    std::string bytes;
    try {
        bytes = platform::File::openSharedRead(path).readAll();
    } catch (const platform::FileError& error) {
        return DamagedTerminalRecord{"ei mitään"_w, "sitä ei voitu lukea: "_w + error.what()};
    }
    std::variant<TerminalCharge, DamagedTerminalRecord> decoded = decodeTerminalCharge(bytes);
    if (auto* damaged = std::get_if<DamagedTerminalRecord>(&decoded)) return std::move(*damaged);
    TerminalCharge charge = std::get<TerminalCharge>(std::move(decoded));
    const bool settledByVoucher =
        charge.state == TerminalCallState::Approved ||
        (charge.state == TerminalCallState::Refunded && charge.kind == cards::emv_kind::kRefund);
    if (settledByVoucher && takenByStoredVoucher(till, charge)) {
        try {
            removeTerminalRecord(till);
        } catch (const platform::FileError&) {
            // The journal shows it taken: it reads as none again, whenever it goes.
        }
        return NoTerminalRecord{};
    }
    return charge;
}

void removeTerminalRecord(const core::Till& till) {
    const std::string path = platform::resolvePath(terminalChargePath(till));
    if (!platform::deleteFile(path)) {
        const int error = errno;
        if (platform::fileExists(path)) {
            throw platform::FileError(
                platform::systemErrorText(error, platform::FileStep::Delete, path),
                platform::OpenFailure{platform::OpenFailure::Kind::Other, error, path});
        }
    }
    // Gone only once the folder says so: a power cut must not bring the record back.
    platform::flushFolder(folderOf(path));
}

void closeTerminalChargeAfterVoucher(core::Till& till, const std::string& reference) {
    const TerminalRecord record = readTerminalRecord(till);
    const auto* charge = std::get_if<TerminalCharge>(&record);
    if (charge == nullptr ||
        (charge->state != TerminalCallState::Asked && charge->reference != reference)) {
        return;
    }
    try {
        removeTerminalRecord(till);
    } catch (const platform::FileError&) {
        // The voucher is stored under the charge's reference; the next read finds it taken
        // there and removes the record then (readTerminalRecord).
    }
}

std::string setTerminalRecordAside(const core::Till& till, const DamagedTerminalRecord& damaged) {
    const std::string path = platform::resolvePath(terminalChargePath(till));
    return core::setAsideDamaged(path,
                                 damaged.finding + " (luettavissa: "_w + damaged.readable + ")",
                                 "Tarkista maksupäätteen omista raporteista, mitä sille kuului."_w)
        .what();
}

std::string describeTerminalCharge(const TerminalCharge& charge) {
    const platform::Currency amount =
        platform::Currency::fromRaw(int64_t{charge.cents} * (platform::Currency::kScale / 100));
    // A call not answered yet has no reference; what the cashier sees of one has no control byte.
    const std::string reference =
        charge.reference.empty()
            ? std::string()
            : ", viite " + platform::withoutControlBytes(charge.reference, false);
    return core::formatTwoDecimals(amount) + " euroa" + reference + ", tosite " + charge.voucher +
           ", " + core::formatDateLong(charge.time) + " klo " + core::formatTime(charge.time);
}

std::optional<std::string> openTerminalRecordNotice(core::Till& till) {
    std::vector<std::string> notes;
    const TerminalRecord record = readTerminalRecord(till);
    if (const auto* charge = std::get_if<TerminalCharge>(&record)) {
        // A refund asked as a transaction of its own is a stored voucher's, for its credit
        // voucher; a charge's refund keeps the charge's kind.
        const bool voucherRefund = charge->kind == cards::emv_kind::kRefund;
        switch (charge->state) {
            case TerminalCallState::Asked:
                notes.push_back("Maksupäätteeltä pyydettiin veloitusta ("_w +
                                describeTerminalCharge(*charge) +
                                "), mutta sen vastausta ei saatu kirjattua."_w);
                break;
            case TerminalCallState::Approved:
                notes.push_back("Maksupäätteen veloitus ("_w + describeTerminalCharge(*charge) +
                                ") puuttuu tositteista."_w);
                break;
            case TerminalCallState::RefundAsked:
                notes.push_back((voucherRefund
                                     ? "Maksupäätteeltä pyydettiin tositteen maksun hyvitystä ("_w
                                     : "Maksupäätteeltä pyydettiin hyvitystä veloituksesta ("_w) +
                                describeTerminalCharge(*charge) +
                                "), mutta sen vastausta ei saatu kirjattua."_w);
                break;
            case TerminalCallState::Refunded:
                // A refunded charge is settled; a refunded voucher lacks its credit voucher.
                if (voucherRefund) {
                    notes.push_back("Maksupääte on hyvittänyt tositteen maksun ("_w +
                                    describeTerminalCharge(*charge) +
                                    "), mutta hyvitystositetta ei tallennettu."_w);
                }
                break;
        }
    } else if (const auto* damaged = std::get_if<DamagedTerminalRecord>(&record)) {
        notes.push_back("Maksupäätteen tapahtuman kirjaus "_w + terminalChargePath(till) +
                        " on vioittunut: " + damaged->finding + " (luettavissa: "_w +
                        damaged->readable + ").");
    }
    std::error_code error;
    const std::string aside = platform::upperCase(recordName(till) + ".VIALLINEN");
    for (const auto& entry : std::filesystem::directory_iterator(till.workFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (platform::upperCase(name).starts_with(aside)) {
            notes.push_back("Vioittunut maksupäätteen kirjaus "_w + till.workFolder + name +
                            " odottaa tarkistusta.");
        }
    }
    if (notes.empty()) return std::nullopt;
    std::string text;
    for (const std::string& note : notes) text += note + "\r\n";
    return text +
           "Tarkista maksupäätteen viimeisestä kuitista tai raportista, mitä tapahtui, ja ratkaise "
           "asia, kun seuraavan kerran maksat maksupäätteellä."_w;
}

}  // namespace sale
