/*
 * Turns the day's selected journal texts into one byte string of fixed-width records and hands it
 * over for appending. Composing reads the selection and the journal and adds up totals as it goes,
 * so a value that does not fit ends the batch before a byte reaches the export file. The two
 * public functions run in order: the first returns path, bytes and messages as one batch, the
 * second appends it and deletes the selection once the append reports success. Until then the
 * selection file is what makes another try possible.
 */
#include "dayclose/reference_payment_export.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/file_table.h"
#include "core/item_index.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "dayclose/bookkeeping_settings.h"
#include "dayclose/reference_payment_record.h"
#include "dayclose/selection_pass.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace dayclose {

namespace {

using namespace platform::literals;

constexpr const char* kBankAccountKey = "ViitePankkitili";
// The payee account of a payment record is exactly 14 characters wide. The other two account forms
// come to the same width: ten zeros with a two-character store and till, or six digits and eight.
constexpr std::size_t kBankAccountDigits = 14;

std::string selectionPath(const core::Till& till) {
    return till.workFolder + "DALMOVTE.TMP";
}

// Puts the journal number first, then what is printed on the line, as in "tapahtuma 7 (kuitti
// 000123 rivi 002, viite 12345)".
std::string describe(int32_t number, const core::LogTextRecord& text) {
    return "tapahtuma "_w + std::to_string(number) + " (kuitti " + text.voucherNumber.str() +
           " rivi " + text.lineNumber.str() + ", viite " + platform::trim(text.lineText.view()) +
           ")";
}

// One batch composed whole in memory before anything is written.
class BatchComposer {
  public:
    // Form and currency code are settled once here, so the header and the payments of a batch
    // carry the same code. The comparison with "6" is exact: "06" leaves the group form off.
    explicit BatchComposer(core::Till& till)
        : till_(till),
          groupForm_(till.registry.get(kAccountsSection, "Erittely", "") == "6"),
          currencyCode_(referenceCurrencyCode(till.controlRecord.oldCurrencyRate)) {}

    // The batch's bytes; nullopt when a value does not fit (`refusal` then says which).
    std::optional<std::string> compose(std::string& refusal) {
        // The header takes this reading of the clock. The second reading, after the loop, moves
        // the till's transaction time to the end of composing and leaves the header as it is.
        till_.transactionTime = till_.clock.now();
        std::string bytes =
            referenceHeaderRecord(till_.transactionTime, till_.storeRecord.storeId.str(),
                                  till_.storeRecord.tillId.str(), currencyCode_) +
            "\r\n";
        SelectionReader selection(selectionPath(till_));
        int32_t number = 0;
        // Zero and negative numbers are turned away before the journal is read. A skipped number
        // adds nothing to the totals, so a selection without usable numbers still gives a header
        // and a trailer of zeros.
        while (selection.next(number)) {
            const auto text = number > 0 ? core::readRecord<core::LogTextRecord>(
                                               till_.files.at(core::kJournalSlot), number)
                                         : std::nullopt;
            // A number the journal does not hold names no payment.
            if (!text) continue;
            // Makes the record and adds its amount to the totals in one call. The first refusal
            // ends the batch, and the bytes gathered so far are dropped.
            const std::optional<std::string> record = paymentRecord(*text, refusal);
            if (!record) {
                refusal = describe(number, *text) + ": " + refusal;
                return std::nullopt;
            }
            bytes += *record + "\r\n";
        }
        till_.transactionTime = till_.clock.now();
        const std::optional<std::string> trailer = referenceTrailerRecord(totals_);
        // Checked as each payment is added, so the trailer always fits here.
        return bytes + trailer.value_or(std::string()) + "\r\n";
    }

    // To be called after compose, which fills the set and the flag read here.
    std::vector<std::string> notices() const {
        std::vector<std::string> notices;
        if (!unknownCodes_.empty()) {
            std::string codes;
            // The set gives each code once and in sorted order: texts of 9999, 2002 and 9999 list
            // 2002, then 9999.
            for (const std::string& code : unknownCodes_) codes += "\r\n " + code;
            notices.push_back("Näiden tuotteiden tai niiden tuoteryhmien viitesuoritukset "_w +
                              "vietiin kassan tilille, koska tuotetta tai ryhmää ei löytynyt:"_w +
                              codes);
        }
        if (bankAccountMissing_) {
            notices.push_back(
                "Asetus ViitePankkitili (osio Tilit) puuttuu tai ei ole 14-numeroinen "
                "tilinumero, joten L/PANKKI-rivien viitesuoritukset vietiin kassan tilille."_w);
        }
        return notices;
    }

  private:
    std::optional<std::string> paymentRecord(const core::LogTextRecord& text,
                                             std::string& refusal) {
        ReferencePayment payment;
        const std::optional<std::string> account = payeeAccount(text);
        if (!account) {
            refusal = "tuoteryhmän koodi ei mahdu tilinumeron kuuteen numeroon"_w;
            return std::nullopt;
        }
        payment.account = *account;
        payment.eventTime = text.eventTime;
        payment.storeId = text.storeId.str();
        payment.tillId = text.tillId.str();
        payment.voucherNumber = text.voucherNumber.str();
        payment.lineNumber = text.lineNumber.str();
        payment.referenceText = text.lineText.str();
        payment.amount = text.amount1;
        const std::optional<std::string> record = referencePaymentRecord(payment, currencyCode_);
        if (!record) {
            refusal = "summa ei mahdu viitesuorituksen kymmeneen numeroon"_w;
            return std::nullopt;
        }
        // The cents are a magnitude; the sign of the amount decides which pair of totals they
        // join. A return of -20.00 adds 1 and 2000 to the corrections, and an amount of zero
        // counts as a payment.
        const int64_t cents = referenceCents(payment.amount);
        if (payment.amount < platform::Currency()) {
            ++totals_.corrections;
            totals_.correctionCents += cents;
        } else {
            ++totals_.payments;
            totals_.paymentCents += cents;
        }
        // A trial trailer after each addition finds the very text that overflows a column. Ten
        // payments of 99999999.99 make 99999999990 cents, which fits eleven digits; the eleventh
        // makes 109999999989 and is refused.
        if (!referenceTrailerRecord(totals_)) {
            refusal = "erän suoritusten määrä tai summa ei mahdu loppurivin sarakkeisiin"_w;
            return std::nullopt;
        }
        return record;
    }

    // Store and till come from the text record, not from the till running the export: 02 and 01
    // give 00000000000201.
    std::string tillAccount(const core::LogTextRecord& text) const {
        return std::string(10, '0') + text.storeId.str() + text.tillId.str();
    }

    // nullopt when the group code does not fit its six digits.
    std::optional<std::string> payeeAccount(const core::LogTextRecord& text) {
        const std::string code = text.itemCode.str();
        // Tested before the product code, so in the group form a line of L/PANKKI is looked up
        // like other products and the bank account is not used.
        if (groupForm_) return groupAccount(text);
        if (platform::upperCase(platform::trim(code)) != "L/PANKKI") return tillAccount(text);
        const std::string bank =
            platform::trim(till_.registry.get(kAccountsSection, kBankAccountKey, ""));
        if (bank.size() == kBankAccountDigits &&
            bank.find_first_not_of("0123456789") == std::string::npos) {
            return bank;
        }
        // A flag instead of a message here, so that many such lines in a day give a single notice.
        bankAccountMissing_ = true;
        return tillAccount(text);
    }

    // Goes from item code to product to the product's key record. A missing product, a product
    // without a group and a key record that cannot be read all end in the store and till account.
    std::optional<std::string> groupAccount(const core::LogTextRecord& text) {
        const std::string code = platform::trim(text.itemCode.view());
        std::optional<core::KeyRecord> group;
        if (const auto product = core::findItemByCode(till_, text.itemCode.view()).product) {
            const int32_t number = product->groupKeyRecord;
            if (number > 0) {
                group = core::readRecord<core::KeyRecord>(till_.files.at(core::kKeySlot), number);
            }
        }
        if (!group) {
            unknownCodes_.insert(code);
            return tillAccount(text);
        }
        // The first character of the key is dropped and the number after it is the code: R123 with
        // till 01 gives 000123 and 00000011. R1234567 is refused, not listed as unknown.
        const std::optional<std::string> groupDigits =
            fixedDigits(platform::leadingNumber(group->key.view().substr(1)), 6);
        if (!groupDigits) return std::nullopt;
        return *groupDigits + *fixedDigits(platform::leadingNumber(text.tillId.view()) + 10, 8);
    }

    core::Till& till_;
    const bool groupForm_;
    const char currencyCode_;
    // Grows through the batch and is not reset, so one composer serves one batch.
    ReferenceTotals totals_;
    std::set<std::string> unknownCodes_;
    bool bankAccountMissing_ = false;
};

// Tells the user that the selection was kept, so it belongs only on paths that leave the file in
// place.
std::string notExported(const core::Till& till, const std::string& exportPath) {
    return "Päivän viitesuorituksia ei viety tiedostoon "_w + exportPath + ". Valintatiedosto "_w +
           selectionPath(till) + " säilytettiin, joten vienti voidaan tehdä uudelleen."_w;
}

constexpr int32_t kErrorStyle = ui::kOkOnly + ui::kIconExclamation;
constexpr const char* kErrorTitle = " VIRHETILANNE";

std::string exportName(const core::Till& till) {
    return till.registry.get(kAccountsSection, "ViiteErittely", "");
}

// Without a selection or a file named nothing is opened.
bool exportWanted(const core::Till& till) {
    return platform::fileExists(selectionPath(till)) && !platform::trim(exportName(till)).empty();
}

}  // namespace

ExportBatch composeReferencePayments(core::Till& till) {
    ExportBatch batch;
    if (!exportWanted(till)) return batch;
    const std::string exportPath = till.dataFolder + exportName(till);
    BatchComposer composer(till);
    std::string refusal;
    const std::optional<std::string> bytes = composer.compose(refusal);
    if (!bytes) {
        batch.messages.push_back({"Viitesuoritusta ei voitu muodostaa: "_w + refusal + ".\r\n" +
                                      notExported(till, exportPath),
                                  kErrorStyle, kErrorTitle});
        return batch;
    }
    // Set only when the bytes are complete; a refused batch leaves with an empty path and its
    // message.
    batch.path = exportPath;
    batch.bytes = *bytes;
    for (const std::string& notice : composer.notices()) {
        batch.messages.push_back({notice, ui::kOkOnly + ui::kIconInformation, " HUOMAUTUS"});
    }
    return batch;
}

// The callback words a failure by `kept`: when false, the text says that the selection stays for
// another try; when true, it ends with what keptForNextDayClose says. The result decides the
// deletion, since removing the selection after a failed append would leave nothing to export
// again.
void appendReferencePayments(core::Till& till, const ExportBatch& batch, ExportAppender& appender) {
    const bool appended =
        appendExportBatch(till, batch, appender, [&](const platform::FileError& error, bool kept) {
            const std::string what = std::string(error.what()) + ".\r\n";
            if (!kept) return what + notExported(till, batch.path);
            return what + "Päivän viitesuorituksia ei voitu viedä tiedostoon "_w + batch.path +
                   ". " + keptForNextDayClose(till, batch.path);
        });
    // Kept or written, the payments no longer need the selection.
    if (appended) platform::deleteFile(selectionPath(till));
}

}  // namespace dayclose
