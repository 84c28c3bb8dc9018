#include "invoicing/reference_payments.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>

#include "core/data_subfolders.h"
#include "core/key_register.h"
#include "core/menu_window.h"
#include "core/print_service.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "invoicing/invoice_document_record.h"
#include "invoicing/reference_payment_lines.h"
#include "invoicing/reference_payment_posting.h"
#include "platform/confined_path.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/list_box.h"
#include "ui/message_box.h"

namespace invoicing {

using platform::Currency;
using namespace platform::literals;

namespace {

constexpr int32_t kCustomerCodeRecord = 13;
constexpr std::size_t kCustomerCodeLength = 25;
// An overpayment up to this passes.
constexpr Currency kOverpaymentAllowed = Currency::fromRaw(200);
const char* const kReferenceImportTitle = " VIRHETILANNE";

std::string documentRecordAt(const platform::File& file, int32_t number) {
    std::string record(kDocumentRecordSize, ' ');
    const std::size_t read =
        file.readAt(static_cast<int64_t>(number - 1) * static_cast<int64_t>(kDocumentRecordSize),
                    {record.data(), record.size()});
    record.resize(read);
    return documentRecord(record);
}

bool allDigits(std::string_view text) {
    for (const char c : text) {
        if (!platform::isDigit(c)) return false;
    }
    return !text.empty();
}

// The folder and the search pattern of the setting: a name with "." is one file, any other the
// start of the names.
struct BankFilePattern {
    std::string folder;
    std::string pattern;
};

BankFilePattern bankFilePattern(const core::Till& till, std::string setting) {
    for (char& c : setting) {
        if (c == '\\') c = '/';
    }
    BankFilePattern found{till.dataFolder, setting};
    const std::size_t slash = setting.rfind('/');
    if (slash != std::string::npos) {
        found.folder += setting.substr(0, slash + 1);
        found.pattern = setting.substr(slash + 1);
    }
    // "*.*" of the setting's stem takes names without an extension too.
    if (setting.find('.') == std::string::npos) found.pattern += "*";
    return found;
}

class ReferencePaymentImport {
  public:
    ReferencePaymentImport(core::Till& till, const BankNameLookup& bankName)
        : till_(till),
          bankName_(bankName),
          report_(core::printBufferList(till)),
          rejects_(core::scratchList(till)),
          invoicePrefix_(till.registry.get("Asiakas", "Laskusarja ulk", "")) {
        report_.clear();
        rejects_.clear();
    }

    // The next file of the pattern not yet taken in this run, or "". A file that is a symbolic
    // link is no bank file: it could lead anywhere.
    std::string nextFile(const BankFilePattern& where) {
        for (const std::string& name : platform::listFolder(where.folder, where.pattern)) {
            if (taken_.insert(platform::upperCase(name)).second &&
                platform::confinedPath(where.folder, name, {})) {
                return where.folder + name;
            }
        }
        return {};
    }

    void readBankFile(const std::string& path) {
        std::string bytes;
        try {
            bytes = platform::File::openSharedRead(path).readAll();
        } catch (const platform::FileError&) {
            run.notices.push_back("Pankin viitemaksutiedostoa " + path +
                                  " ei voitu avata. Se jäi paikalleen luettavaksi seuraavalla "
                                  "kirjautumisella."_w);
            return;
        }
        const std::vector<std::string> lines = core::splitTextLines(bytes);
        // However short, a file is read for every payment it holds; one without a single record
        // of a batch is kept aside for a person to look at, never deleted unread.
        if (std::none_of(lines.begin(), lines.end(), isBatchRecord)) {
            setAside(path);
            return;
        }
        for (const std::string& line : lines) readRecord(line);
        // Rejected lines of a batch cut short are printed with its report all the same.
        if (rejects_.listCount() > 0) moveRejects();
        printReport();
        core::deleteWithBracket(till_, path,
                                "Pankin viitemaksutiedoston maksut on jo kirjattu: poista "
                                "tiedosto, ettei seuraava kirjautuminen lue sitä uudelleen."_w);
    }

    ReferencePaymentRun run;

  private:
    static bool isBatchRecord(const std::string& line) {
        if (line.empty()) return false;
        return line[0] == reference_record::kBatchHeader ||
               line[0] == reference_record::kReferencePayment ||
               line[0] == reference_record::kDirectDebitPayment ||
               line[0] == reference_record::kBatchEnd;
    }

    // "Hyl_" before the name keeps the file out of the setting's pattern; a number is added
    // while an earlier file holds that name.
    void setAside(const std::string& path) {
        const std::size_t slash = path.rfind('/');
        const std::string folder = path.substr(0, slash + 1);
        const std::string name = path.substr(slash + 1);
        std::string aside = folder + "Hyl_" + name;
        for (int n = 2; platform::fileExists(aside); ++n) {
            aside = folder + "Hyl" + std::to_string(n) + "_" + name;
        }
        try {
            core::renameWithBracket(till_, path, aside);
        } catch (const platform::FileError&) {
            run.notices.push_back("Pankin viitemaksutiedostossa " + path +
                                  " ei ole yhtään maksuerän tietuetta, eikä sitä voitu siirtää "
                                  "sivuun. Se jäi paikalleen lukematta."_w);
            return;
        }
        run.notices.push_back("Pankin viitemaksutiedostossa " + path +
                              " ei ole yhtään maksuerän tietuetta. Se siirrettiin nimelle "_w +
                              aside + " tarkistettavaksi; mitään ei kirjattu."_w);
    }

    void readRecord(const std::string& line) {
        switch (line.empty() ? ' ' : line[0]) {
            case reference_record::kBatchHeader:
                startBatch(line);
                break;
            case reference_record::kReferencePayment:
            case reference_record::kDirectDebitPayment:
                takePayment(readBankPayment(line));
                break;
            case reference_record::kBatchEnd:
                endBatch();
                break;
            default:
                // Blank lines (the file's end) hold nothing; any other line may be a payment.
                if (!platform::trim(line).empty()) {
                    reject(readBankPayment(line), reference_reject::kUnknownRecord);
                }
                break;
        }
    }

    void startBatch(const std::string& line) {
        if (report_.listCount() > 0) {
            for (int n = 0; n < 7; ++n) report_.addItem("");
        }
        const std::string bankCode = referenceColumns(line, 12, 2);
        creationTime_ = referenceCreationTimeText(line);
        add(referenceBatchHeading(till_, bankCode, bankName_ ? bankName_(bankCode) : "",
                                  creationTime_));
        accepted_ = Currency();
        rejected_ = Currency();
        till_.transactionTime = till_.clock.now();
    }

    void takePayment(const BankPayment& payment) {
        if (!payment.numbersWhole) return reject(payment, reference_reject::kNumbersNotWhole);
        // Only "0" and "1" are defined: another flag settled as a payment could be a correction.
        if (!payment.correctionKnown()) {
            return reject(payment, reference_reject::kUnknownCorrection);
        }
        if (payment.feedback != '0') return reject(payment, reference_reject::kBankFeedback);
        const std::string document = invoicePrefix_ + payment.invoiceNumber();
        const std::string documentPath = till_.dataFolder + document + ".lku";
        // A reference whose invoice part is not a number names no invoice (nor any other file).
        if (!allDigits(payment.invoiceNumber()) || !inDataFolder(document + ".lku")) {
            return reject(payment, reference_reject::kUnknownInvoice);
        }
        std::string customerRecord;
        std::string totalRecord;
        try {
            const platform::File invoice = platform::File::openSharedRead(documentPath);
            customerRecord = documentRecordAt(invoice, kCustomerCodeRecord);
            totalRecord = documentRecordAt(invoice, document_record::kTotalText);
        } catch (const platform::FileError&) {
            return reject(payment, reference_reject::kUnknownInvoice);
        }
        const std::string customerKey = "A" + customerRecord.substr(0, kCustomerCodeLength);
        const int32_t indexPosition = core::findKeyIndexPosition(till_, customerKey);
        if (indexPosition < 1) {
            return reject(payment, reference_reject::kUnknownCustomer);
        }
        const Currency total =
            Currency::parse(platform::trim(platform::mid(totalRecord, 4))).value_or(Currency());
        if (platform::magnitude(payment.amount) - platform::magnitude(total) >
            kOverpaymentAllowed) {
            return reject(payment, reference_reject::kAmountDiffers);
        }

        report_.addItem(referencePaymentLineText(till_, payment));
        accepted_ += payment.amount;
        const PostedReferencePayment posted =
            postReferencePayment(till_, indexPosition, payment.shownReference(), payment.amount);
        if (posted.settled.newBalance == Currency()) {
            deleteFromDataFolder(pendingLinesFileName(posted.customerRecord));
        }
        for (const char* kind : {".lku", ".lkx", ".lky"}) deleteFromDataFolder(document + kind);
    }

    // A line that is no record of a known kind is rejected with its columns as delivered.
    void reject(const BankPayment& payment, int code) {
        const std::string line = referencePaymentLineText(till_, payment);
        for (const std::string& text :
             {std::string(), referenceRejectReason(code),
              std::string(" ------------------------------------ "), line}) {
            rejects_.addItem(text);
        }
        rejected_ += payment.amount;
        try {
            core::appendWithBracket(till_, till_.dataFolder + kReferenceRejectListName,
                                    creationTime_ + " / " + line.substr(1) + "\r\n");
        } catch (const platform::FileError&) {
            if (!rejectListFailed_) {
                run.notices.push_back(std::string("Hylättyjä viitemaksuja ei voitu kirjoittaa "
                                                  "tiedostoon "_w) +
                                      till_.dataFolder + kReferenceRejectListName +
                                      ". Ne ovat tulostetulla raportilla."_w);
            }
            rejectListFailed_ = true;
        }
    }

    void endBatch() {
        add(referenceAcceptedBlock(till_, accepted_));
        if (rejects_.listCount() > 0) moveRejects();
    }

    void moveRejects() {
        std::vector<std::string> lines;
        lines.reserve(static_cast<std::size_t>(rejects_.listCount()));
        for (int n = 0; n < rejects_.listCount(); ++n) lines.push_back(rejects_.items().at(n).text);
        rejects_.clear();
        add(referenceRejectedBlock(till_, lines, rejected_));
    }

    void printReport() {
        if (report_.listCount() == 0) return;
        core::printService(till_).dispatchPrintList(till_, core::DocumentKind::preparedBuffer,
                                                    nullptr);
        report_.clear();
    }

    // The data folder's names as the run found them, less those it has deleted: its deletes wait
    // for the bracket's commit, and a name looked up on the disk without regard to case costs a
    // pass over the folder whenever the file is missing.
    bool inDataFolder(const std::string& name) {
        if (!dataFolderNames_) {
            dataFolderNames_.emplace();
            for (const std::string& present : platform::listFolder(till_.dataFolder, "*")) {
                dataFolderNames_->insert(platform::upperCase(present));
            }
        }
        return dataFolderNames_->contains(platform::upperCase(name));
    }
    void deleteFromDataFolder(const std::string& name) {
        if (!inDataFolder(name)) return;
        core::deleteWithBracket(till_, till_.dataFolder + name);
        dataFolderNames_->erase(platform::upperCase(name));
    }

    void add(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) report_.addItem(line);
    }

    core::Till& till_;
    const BankNameLookup& bankName_;
    ui::ListBox& report_;
    ui::ListBox& rejects_;
    const std::string invoicePrefix_;
    Currency accepted_;
    Currency rejected_;
    std::string creationTime_;
    // Upper-cased names of the bank files taken in this run.
    std::set<std::string> taken_;
    std::optional<std::set<std::string>> dataFolderNames_;
    bool rejectListFailed_ = false;
};

}  // namespace

ReferencePaymentRun importReferencePayments(core::Till& till, const BankNameLookup& bankName) {
    const std::string setting = platform::trimRight(till.bankSettings.referencePaymentFile.view());
    if (setting.empty()) return {};
    if (setting.size() >= 3 && setting[2] == '-' &&
        setting.substr(0, 2) != till.storeRecord.tillId.view()) {
        return {};
    }
    ReferencePaymentImport import(till, bankName);
    const BankFilePattern where = bankFilePattern(till, setting);
    // The setting comes from a record of the shared folder: a name that leads out of it is
    // never read (nor deleted).
    if (!platform::confinedPath(till.dataFolder,
                                where.folder.substr(till.dataFolder.size()) + where.pattern,
                                core::kDataSubfolders)) {
        import.run.notices.push_back("Pankin viitemaksutiedostojen nimi "_w + setting +
                                     " ei ole tietokansion tiedoston nimi, joten viitemaksuja ei "
                                     "luettu. Korjaa nimi asetuksiin."_w);
        return std::move(import.run);
    }
    for (std::string path = import.nextFile(where); !path.empty(); path = import.nextFile(where)) {
        import.readBankFile(path);
    }
    return std::move(import.run);
}

void tellReferencePaymentRun(core::Till& till, const ReferencePaymentRun& run) {
    for (const std::string& notice : run.notices) {
        till.boxes.show(notice, ui::kOkOnly + ui::kIconExclamation, kReferenceImportTitle);
    }
}

}  // namespace invoicing
