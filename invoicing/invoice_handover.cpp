#include "invoicing/invoice_handover.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <span>
#include <utility>
#include <vector>

#include "core/companion_start.h"
#include "core/mark_reader.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "invoicing/invoice_chain_copy.h"
#include "invoicing/invoice_document_record.h"
#include "invoicing/invoice_ledger_transfer.h"
#include "invoicing/invoice_print_job.h"
#include "invoicing/invoice_text_file.h"
#include "platform/file.h"
#include "platform/invoice_pages.h"
#include "platform/kept_printout.h"
#include "platform/page_printer.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace invoicing {

namespace {

using namespace platform::literals;

constexpr char kFolderSeparator = '\xFF';
constexpr int kMaxCopies = 999;
constexpr int kReprintCopies = 1;
// How long the till gives a companion just started to take its lock on DAL03.TEE, so that the
// next hand-over cannot delete the job it has not yet opened.
constexpr double kHoldWaitSeconds = 10;
constexpr int kHoldPollMs = 10;

// The hourglass for as long as the hand-over runs.
class HourglassPointer {
  public:
    explicit HourglassPointer(core::Till& till) : till_(till) { set(ui::kPointerHourglass); }
    ~HourglassPointer() { set(ui::kPointerDefault); }
    HourglassPointer(const HourglassPointer&) = delete;
    HourglassPointer& operator=(const HourglassPointer&) = delete;

  private:
    void set(int pointer) {
        if (till_.app != nullptr) till_.app->screen().setMousePointer(pointer);
    }
    core::Till& till_;
};

void tellOfHandOver(core::Till& till, const std::string& text) {
    till.boxes.show(text, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

std::string handedJobPath(const core::Till& till) {
    return till.workFolder + "DAL03.DAT";
}

std::string withDocumentExtension(const std::string& name, const std::string& extension) {
    const std::size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + extension;
}

// The files a hand-over stores: the document, and for an e-invoice its copy and its text.
std::vector<std::pair<std::string, std::string>> storedFiles(const core::Till& till,
                                                             const InvoiceHandOver& handOver,
                                                             const std::string& job) {
    std::vector<std::pair<std::string, std::string>> files;
    if (handOver.documentName.empty()) return files;
    files.emplace_back(till.dataFolder + handOver.documentName, job);
    if (handOver.eInvoice) {
        files.emplace_back(till.dataFolder + withDocumentExtension(handOver.documentName, ".lkx"),
                           job);
        files.emplace_back(till.dataFolder + withDocumentExtension(handOver.documentName, ".lky"),
                           handOver.owed
                               ? handOver.owed->invoiceText
                               : platform::File::openSharedRead(invoiceTextPath(till)).readAll());
    }
    return files;
}

// `madeBefore`: the owed invoice's document stands already as this build makes it (a store whose
// mark could not be deleted): only the mark goes.
enum class Storing { stored, nameInUse, failed, notStored, madeBefore };

// Stores the files that are not there yet, all of them or none: the bracket's journal takes back
// what a failure or a dead till left half done. A file already there stays as it is. With
// `handToCompanion` the job becomes DAL03.DAT with the store's commit, so that a stored invoice
// is always handed over, also when the till dies right after the store.
using StoredFiles = std::vector<std::pair<std::string, std::string>>;

// A folder that is not there fails before the bracket, which has then nothing to take back.
void requireStoredFolders(const StoredFiles& files) {
    for (const auto& [path, content] : files) {
        if (!platform::folderExists(path.substr(0, path.find_last_of('/') + 1))) {
            throw platform::FileError("no folder",
                                      {platform::OpenFailure::Kind::Missing, ENOENT, path});
        }
    }
}

// The files stored, the ledger's pair and the job handed over in one bracket; returns the files
// whose names were taken already, which are left as they are. `current` names the file at work.
std::vector<std::string> storeInBracket(core::Till& till, const InvoiceHandOver& handOver,
                                        const std::string& job, bool handToCompanion,
                                        const StoredFiles& files, std::string& current) {
    std::vector<std::string> inUse;
    core::enterWriteMode(till);
    if (handOver.owed)
        core::replaceWithBracket(till, handOver.owed->markPath, handOver.owed->storedMark);
    for (const auto& [path, content] : files) {
        current = path;
        if (platform::fileExists(path)) {
            inUse.push_back(path);
        } else {
            core::replaceWithBracket(till, path, content);
        }
    }
    // A pair refused has been told of; the invoice is stored all the same.
    if (handOver.ledger) transferInvoiceToLedger(till, *handOver.ledger);
    if (handToCompanion) {
        core::replaceAfterCommit(till, handedJobPath(till), job,
                                 "Tulostettavaa asiakirjaa "_w + handedJobPath(till));
        // The job's work file goes with the commit that hands the job over, so that no
        // stored invoice leaves it behind, also when the till dies right after the store. A job
        // held by its mark has none.
        if (!handOver.job) core::deleteWithBracket(till, printJobPath(till.workFolder));
    }
    core::leaveWriteMode(till);
    return inUse;
}

Storing storedWithNamesInUse(core::Till& till, const InvoiceHandOver& handOver,
                             const StoredFiles& files, const std::vector<std::string>& inUse) {
    if (handOver.tellNameInUse) {
        std::string names;
        for (const std::string& path : inUse) names += "\r\n" + path;
        tellOfHandOver(till,
                       "Tiedosto on jo olemassa:"_w + names +
                           "\r\nLasku tulostetaan, mutta sitä ei tallennettu tälle nimelle."_w);
    }
    // A receipt's second part finds the voucher's document there already: it is the same.
    const bool documentInUse = inUse.front() == files.front().first;
    return documentInUse && handOver.tellNameInUse ? Storing::nameInUse : Storing::stored;
}

// The store's bracket left without its changes. A disk that fails the rollback as well leaves
// the journal, which the next bracket or start carries out before anything else: said so, since
// the half-made store stands on the disk until then.
std::string takeBackStore(core::Till& till) {
    if (till.writeModeDepth == 0) return {};
    try {
        core::abandonWriteMode(till);
        return {};
    } catch (const platform::FileError&) {
        return "Kesken jäänyt tallennus perutaan, kun tietokansioon voi taas kirjoittaa. "_w;
    }
}

// Whether the document's file holds this job already: the owed invoice was stored by an earlier
// run whose mark could not go with it. Nothing is stored or posted again then.
bool documentStandsAs(const StoredFiles& files, const std::string& job) {
    const std::string& path = files.front().first;
    if (!platform::fileExists(path) || platform::notPlainFileAt(path)) return false;
    return platform::File::openSharedRead(path).readAll() == job;
}

void settleMarkAlone(core::Till& till, const OwedDocument& owed) {
    core::WriteModeScope bracket(till);
    if (owed.settledMark.empty()) {
        core::deleteWithBracket(till, owed.markPath);
    } else {
        core::replaceWithBracket(till, owed.markPath, owed.settledMark);
    }
    bracket.commit();
}

// The owed invoice is not stored: the mark stays and makes it again, so nothing is printed.
void tellOwedNotStored(core::Till& till, const OwedDocument& owed, const std::string& named,
                       const platform::FileError& error, const std::string& takenBack) {
    const std::string what =
        owed.notStoredWhat.empty() ? "Laskua "_w + owed.invoiceNumber : owed.notStoredWhat;
    const std::string then =
        owed.notStoredWhat.empty()
            ? "Laskua ei tulostettu: se tehdään, kun tietokansioon voi taas kirjoittaa."_w
            : owed.whenNotStored;
    tellOfHandOver(till, what + " ei voitu tallentaa tiedostoon "_w + named + ": "_w +
                             error.what() + ".\r\n"_w + takenBack + "Tosite "_w + owed.voucher +
                             " on tallennettu. "_w + then);
}

Storing storeDocument(core::Till& till, const InvoiceHandOver& handOver, const std::string& job,
                      bool handToCompanion) {
    // The ledger's pair goes with the document's store, or on its own when nothing is stored.
    const auto transferAlone = [&] {
        if (handOver.ledger) transferInvoiceToLedger(till, *handOver.ledger);
    };
    if (handOver.documentName.empty()) {
        transferAlone();
        return Storing::notStored;
    }
    std::string current;
    bool committed = false;
    const uint64_t commitsBefore = till.rollbackJournal.commitCount();
    try {
        const StoredFiles files = storedFiles(till, handOver, job);
        requireStoredFolders(files);
        if (handOver.owed && documentStandsAs(files, job)) {
            settleMarkAlone(till, *handOver.owed);
            return Storing::madeBefore;
        }
        const std::vector<std::string> inUse =
            storeInBracket(till, handOver, job, handToCompanion, files, current);
        committed = true;
        if (inUse.empty()) return Storing::stored;
        return storedWithNamesInUse(till, handOver, files, inUse);
    } catch (const platform::FileError& error) {
        const std::string named = error.failure().path.empty() ? current : error.failure().path;
        if (!committed && till.rollbackJournal.commitCount() != commitsBefore) {
            // Past the commit the document stands, whatever the disk did after it.
            tellOfHandOver(till, "Asiakirja on tallennettu tiedostoon "_w + named +
                                     ", mutta levy ei saanut tallennusta valmiiksi: "_w +
                                     error.what() + ".\r\nÄlä tee asiakirjaa uudelleen."_w);
            return Storing::stored;
        }
        if (handOver.owed) {
            tellOwedNotStored(till, *handOver.owed, named, error, takeBackStore(till));
            return Storing::failed;
        }
        tellOfHandOver(till, "Asiakirjaa ei voitu tallentaa tiedostoon "_w + named + ". " +
                                 takeBackStore(till) + "Asiakirja tulostetaan silti."_w);
        if (!committed) transferAlone();
        return Storing::failed;
    }
}

// DAL03.EXE prints the bank transfer form after each copy when the settings ask for it; DAL13.EXE,
// which a customer's "VAT=" text chooses, prints none.
bool printsBankTransfer(const core::Till& till, const std::string& printMode) {
    return printMode.size() <= 1 && till.invoiceSettings.printBankTransfer.str() == "X";
}

// A job the companion will not take is kept where the user is told, as the pages the companion
// would have printed, so that it prints from the desktop as it would have come out; one copy at
// least, also where the setting prints none, since the user is told of it.
void keepUnprintedJob(core::Till& till, const InvoiceHandOver& handOver, const std::string& job,
                      int copies, const std::string& reason) {
    const std::string& printMode = handOver.printMode;
    std::string text;
    for (const std::string& line : platform::invoicePages(documentRecords(job), std::max(copies, 1),
                                                          platform::kReportLinesWithoutPrinter,
                                                          printsBankTransfer(till, printMode)))
        text += line + "\r\n";
    std::string leftover;
    const std::string kept =
        platform::keepPrintout(till.workFolder, till.clock.now(), text, leftover);
    const std::string road = handOver.owed ? handOver.owed->whenUnprinted : std::string();
    // With a road of the till's own named after it, the kept pages are a second way to the same
    // document: the user who took both would have it twice.
    const std::string advice =
        road.empty() ? platform::toWindows1252(platform::keptPrintoutAdvice())
                     : "Tulosta asiakirja vain kerran: joko tiedostosta työpöydältä, kun "
                       "tulostin toimii, tai alla neuvotulla tavalla."_w;
    tellOfHandOver(
        till, reason +
                  (kept.empty() ? " Asiakirjaa ei voitu tallentaa tiedostoon."_w
                                : " Asiakirja on tallessa tiedostossa "_w + kept + ". " + advice) +
                  road);
    // Told, and the disk mended: the part of a printout that could not be kept goes.
    if (!leftover.empty()) platform::deleteFile(leftover);
}

// DAL03.DAT written under another name and renamed, so that a companion never reads half a job.
bool putJobForCompanion(core::Till& till, const std::string& job) {
    const std::string part = till.workFolder + "DAL03.DA~";
    try {
        {
            platform::File file =
                platform::File::open(part, platform::Access::ReadWrite, platform::Share::DenyWrite,
                                     platform::Create::IfMissing);
            file.truncate(0);
            file.writeAt(0, std::span(job.data(), job.size()));
            file.sync();
        }
        platform::renameFile(part, handedJobPath(till));
        platform::flushFolder(till.workFolder);
        return true;
    } catch (const platform::FileError&) {
        platform::deleteFile(part);
        return false;
    }
}

// Whether DAL03.DAT holds the job, as the store's commit left it.
bool handedJobHolds(const core::Till& till, const std::string& job) {
    try {
        return platform::File::openSharedRead(handedJobPath(till)).readAll() == job;
    } catch (const platform::FileError&) {
        return false;
    }
}

// Until the companion just started holds DAL03.TEE, or has ended, for at most 10 seconds.
void awaitCompanionHold(core::Till& till, const std::string& program) {
    const double start = till.clock.now();
    const std::string lock = till.workFolder + "DAL03.TEE";
    while ((till.clock.now() - start) * 86400.0 < kHoldWaitSeconds) {
        if (!core::companionRunning(till, program)) return;
        try {
            platform::File::openExclusive(lock);
        } catch (const platform::FileError&) {
            // Held, or not to be opened at all: nothing more to wait for either way.
            return;
        }
        if (till.app != nullptr) till.app->doEvents();
        till.clock.sleepMs(kHoldPollMs);
    }
}

// A companion that cannot be started is named in a message, unless the caller tells of it itself.
bool startInvoiceCompanion(core::Till& till, int copies, const std::string& printMode,
                           bool nameFailure = true) {
    const InvoiceCompanionCommand command = invoiceCompanionCommand(till, copies, printMode);
    till.files.closeAll();
    const auto start = nameFailure ? core::startCompanion : core::tryStartCompanion;
    const bool started =
        start(till, command.program, command.argument, platform::WindowStyle::MinimisedNoFocus);
    if (started) awaitCompanionHold(till, command.program);
    return started;
}

// The job as written for the companion; none when it cannot be read, which is told.
std::optional<std::string> readPrintJob(core::Till& till, const std::string& jobPath) {
    try {
        return platform::File::openSharedRead(jobPath).readAll();
    } catch (const platform::FileError&) {
        tellOfHandOver(till, "Tulostettavaa asiakirjaa "_w + jobPath + " ei voitu lukea."_w);
        return std::nullopt;
    }
}

// The wait of "Delay" in section "Asiakas", in seconds, before the hand-over.
void waitConfiguredDelay(core::Till& till) {
    if (const long delay = platform::leadingNumber(till.registry.get("Asiakas", "Delay", "0"));
        delay > 0) {
        till.clock.sleepMs(static_cast<int>(delay * 1000));
    }
}

// How the job goes to the companion once its store is decided.
struct Delivery {
    int copies = 0;
    std::string jobPath;
    bool released = false;
    bool withStore = false;
    Storing storing = Storing::notStored;
};

// The job given to the companion; true when it was started. Whatever stops it is told, and the
// job kept as its pages.
bool deliverJob(core::Till& till, const InvoiceHandOver& handOver, const std::string& job,
                const Delivery& delivery) {
    const int copies = delivery.copies;
    if (!delivery.released) {
        keepUnprintedJob(till, handOver, job, copies,
                         "Tulostusohjelma ei vapauttanut edellistä asiakirjaa, eikä tätä "
                         "asiakirjaa tulostettu."_w);
        return false;
    }
    const bool handed = delivery.withStore && delivery.storing != Storing::failed
                            ? handedJobHolds(till, job)
                            : putJobForCompanion(till, job);
    if (!handed) {
        keepUnprintedJob(till, handOver, job, copies,
                         "Asiakirjaa ei voitu siirtää tulostettavaksi tiedostoon "_w +
                             handedJobPath(till) + ", eikä sitä tulostettu."_w);
        return false;
    }
    // Gone already when the store's commit took it; a work file left is written anew by the next
    // build.
    if (!delivery.jobPath.empty() && platform::fileExists(delivery.jobPath))
        core::deleteFileQuietly(till, delivery.jobPath);
    till.files.closeAll();
    if (delivery.storing == Storing::stored &&
        platform::upperCase(till.registry.get("Asiakas", "Reskontra", "")) == "KETJU") {
        uploadInvoiceCopyToChain(till, till.dataFolder + handOver.documentName, handOver.title);
    }
    if (startInvoiceCompanion(till, copies, handOver.printMode, false)) return true;
    // The document is not left to wait in silence for a program that is not there.
    keepUnprintedJob(
        till, handOver, job, copies,
        "Tulostusohjelmaa "_w +
            platform::trim(invoiceCompanionCommand(till, copies, handOver.printMode).program) +
            " ei voitu käynnistää, eikä asiakirjaa tulostettu."_w);
    return false;
}

}  // namespace

int invoiceCopies(const core::Till& till, const std::string& title, bool eInvoice) {
    long copies = platform::leadingNumber(till.registry.get("Asiakas", "Laskuja kpl", "2"));
    if (eInvoice && copies > 0) --copies;
    const std::string upper = platform::upperCase(title);
    for (const std::string& word : {"KÄTEI"_w, "LÄHET"_w, "KORTT"_w}) {
        if (upper.find(word) != std::string::npos) copies = 1;
    }
    return static_cast<int>(std::clamp<long>(copies, 0, kMaxCopies));
}

InvoiceCompanionCommand invoiceCompanionCommand(const core::Till& till, int copies,
                                                const std::string& printMode) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", std::clamp(copies, 0, kMaxCopies));
    const std::string folders = digits + till.workFolder + kFolderSeparator + till.dataFolder;
    if (printMode.size() > 1) return {"DAL13.EXE", folders + printMode};
    const std::string bankTransfer = printsBankTransfer(till, printMode) ? "X" : " ";
    return {"DAL03.EXE", folders + kFolderSeparator + bankTransfer + printMode};
}

bool handOverInvoiceJob(core::Till& till, const InvoiceHandOver& handOver) {
    const HourglassPointer hourglass(till);
    Delivery delivery;
    delivery.copies = invoiceCopies(till, handOver.title, handOver.eInvoice);
    // A job held by its mark leaves no work file to read or delete.
    if (!handOver.job) delivery.jobPath = printJobPath(till.workFolder);
    const std::optional<std::string> read =
        handOver.job ? handOver.job : readPrintJob(till, delivery.jobPath);
    if (!read) return false;
    const std::string& job = *read;
    waitConfiguredDelay(till);
    // The companion has let go of the previous job before the store, so that the new one can be
    // handed over with it. A DAL03.DAT that is a folder cannot be replaced: tried at once below.
    delivery.released = core::waitForCompanionRelease(till);
    delivery.withStore = delivery.released && !handOver.documentName.empty() &&
                         !platform::folderExists(handedJobPath(till));
    delivery.storing = storeDocument(till, handOver, job, delivery.withStore);
    bool started = false;
    if (delivery.storing != Storing::madeBefore &&
        !(handOver.owed && delivery.storing == Storing::failed)) {
        started = deliverJob(till, handOver, job, delivery);
        // Handed over, or the cashier told why not: the invoice is owed no more.
        if (handOver.owed)
            settleOwedHandOver(till, *handOver.owed,
                               started ? OwedLeft::HandedOver : OwedLeft::Unprinted);
        // A job's work file whose delete failed with the disk goes once the cashier, told of
        // the mark, has let the disk mend.
        if (handOver.owed && delivery.storing == Storing::notStored && !delivery.jobPath.empty() &&
            platform::fileExists(delivery.jobPath))
            core::deleteFileQuietly(till, delivery.jobPath);
    }
    core::manageDataFiles(till, 0);
    return started;
}

namespace {

// The kept mark rewritten in `bytes`, which say why it is kept.
void recordWhyOwed(core::Till& till, const OwedDocument& owed, const std::string& bytes) {
    if (bytes.empty()) return;
    try {
        core::replaceTextFile(till, owed.markPath, bytes);
    } catch (const platform::FileError& error) {
        const bool inPlace = dynamic_cast<const core::ReplacedNotFlushed*>(&error) != nullptr;
        tellOfHandOver(till, owed.markOf +
                                 " tulostusmerkintään ei voitu kirjoittaa, miksi "
                                 "tulostus jäi tekemättä: "_w +
                                 error.what() +
                                 (inPlace ? ". Syy on merkitty, mutta levy ei vahvistanut sitä."_w
                                          : ". Merkintä on ennallaan, ja kassa kysyy tulostusta "
                                            "seuraavalla käynnistyksellä."_w));
    }
}

}  // namespace

void settleOwedHandOver(core::Till& till, const OwedDocument& owed, OwedLeft left) {
    for (;;) {
        try {
            if (owed.settledMark.empty()) {
                core::deleteMarkFile(owed.markPath, till.workFolder);
            } else {
                settleMarkAlone(till, owed);
            }
            return;
        } catch (const std::exception& error) {
            const int answer = till.boxes.show(
                owed.markOf + " tulostusmerkintää "_w + owed.markPath + " ei voitu poistaa: "_w +
                    error.what() + ".\r\n"_w + owed.whenGivenUp,
                ui::kRetryCancel + ui::kIconExclamation, " VIRHETILANNE");
            if (answer == ui::kAnswerRetry) continue;
            if (left != OwedLeft::AsItStands)
                recordWhyOwed(
                    till, owed,
                    left == OwedLeft::HandedOver ? owed.markHandedOver : owed.markUnprinted);
            return;
        }
    }
}

void markOwedUnprinted(core::Till& till, const OwedDocument& owed) {
    recordWhyOwed(till, owed, owed.markUnprinted);
}

bool printLastInvoiceJobAgain(core::Till& till, const std::string& printMode) {
    const HourglassPointer hourglass(till);
    if (!platform::fileExists(handedJobPath(till))) {
        tellOfHandOver(till, "Uudelleen tulostettavaa laskua ei ole: tiedostoa "_w +
                                 handedJobPath(till) + " ei löydy."_w);
        return false;
    }
    const bool started = startInvoiceCompanion(till, kReprintCopies, printMode);
    core::manageDataFiles(till, 0);
    return started;
}

InvoiceCopyPrint printStoredInvoiceCopy(core::Till& till, const std::string& documentPath,
                                        const std::string& printMode,
                                        const std::string& whenUnprinted) {
    const HourglassPointer hourglass(till);
    if (!platform::fileExists(documentPath)) return InvoiceCopyPrint::missing;
    std::string document;
    try {
        document = platform::File::openSharedRead(documentPath).readAll();
    } catch (const platform::FileError&) {
        if (!platform::fileExists(documentPath)) return InvoiceCopyPrint::missing;
        tellOfHandOver(till, "Laskua "_w + documentPath +
                                 " ei voitu lukea, eikä kopiota tulostettu."_w + whenUnprinted);
        return InvoiceCopyPrint::notPrinted;
    }
    return printInvoiceJobCopy(till, document,
                               {"laskun "_w + documentPath, "Laskua "_w + documentPath}, printMode,
                               whenUnprinted);
}

InvoiceCopyPrint printInvoiceJobCopy(core::Till& till, const std::string& job,
                                     const CopyNames& named, const std::string& printMode,
                                     const std::string& whenUnprinted) {
    const HourglassPointer hourglass(till);
    const auto endWithReadSet = [&](InvoiceCopyPrint result) {
        core::manageDataFiles(till, 0);
        return result;
    };
    if (!core::waitForCompanionRelease(till)) {
        tellOfHandOver(till, "Tulostusohjelma ei vapauttanut edellistä asiakirjaa, eikä "_w +
                                 named.of + " kopiota tulostettu."_w + whenUnprinted);
        return endWithReadSet(InvoiceCopyPrint::notPrinted);
    }
    if (!putJobForCompanion(till, job)) {
        tellOfHandOver(till, named.what + " ei voitu siirtää tulostettavaksi tiedostoon "_w +
                                 handedJobPath(till) + ", eikä kopiota tulostettu."_w +
                                 whenUnprinted);
        return endWithReadSet(InvoiceCopyPrint::notPrinted);
    }
    if (startInvoiceCompanion(till, kReprintCopies, printMode, false))
        return endWithReadSet(InvoiceCopyPrint::started);
    tellOfHandOver(
        till, "Tulostusohjelmaa "_w +
                  platform::trim(invoiceCompanionCommand(till, kReprintCopies, printMode).program) +
                  " ei voitu käynnistää, eikä "_w + named.of + " kopiota tulostettu."_w +
                  whenUnprinted);
    return endWithReadSet(InvoiceCopyPrint::notPrinted);
}

}  // namespace invoicing
