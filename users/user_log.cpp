#include "users/user_log.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "admin/receipt_end_text.h"
#include "cards/cards_state.h"
#include "cards/settlement_batch.h"
#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/file_table.h"
#include "core/item_index.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/print_after_commit.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "devices/print_dispatch.h"
#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "ui/message_box.h"
#include "users/login_window.h"
#include "users/person_record.h"
#include "users/users_state.h"

namespace users {

using core::LogRecordType;
using platform::Currency;
using namespace platform::literals;

namespace {

const std::string kBlankLine(38, ' ');
const std::string kRule = " ------------------------------------ ";
// Below this head the till has had no session event of its own since its pointer record was
// made: the key register's header keys may not exist yet.
constexpr int64_t kFirstOwnEvent = 3;

struct EventText {
    LogRecordType type;
    const char* text;
};
const std::array<EventText, 5> kEventTexts = {{
    {LogRecordType::SystemOpened, " Loki .. : Kassajärjestelmä on avattu "_utf8},
    {LogRecordType::TillTakenOver, " Loki .. : Kassa on otettu vastaan    "},
    {LogRecordType::TillHandedOver, " Loki .. : Kassa annettu seuraavalle  "},
    {LogRecordType::SystemClosed, " Loki .. : Kassajärjestelmä suljettu  "_utf8},
    {LogRecordType::SwitchedOff, " Loki .. : Lopetus sammuttamalla kone "},
}};

ui::ListBox& slip(core::Till& till) {
    return loginWindow(till).hlolista;
}

// The till's previous session ended without a log-out when its last event opened or took it.
bool sessionLeftOpen(const core::LogRecord& event) {
    switch (event.type()) {
        case LogRecordType::SystemOpened:
        case LogRecordType::TillTakenOver:
        case LogRecordType::TillHandedOver:
            return true;
        default:
            return false;
    }
}

int32_t baseLogRecord(core::Till& till) {
    return static_cast<int32_t>(core::readTillPointers(till).baseLogRecord.roundedUnits());
}

// The pointer record of a till that has none yet starts both chains at record 1, the data set's
// first record.
void ensureTillPointers(core::Till& till) {
    const bool empty = core::hasTillId(till) && till.files.at(core::kTillLockSlot).size() == 0;
    if (!empty) return;
    core::writeTillPointers(till, {Currency::fromUnits(1), Currency::fromUnits(1)});
}

// Restamps the person an event names; their name for the slip, one blank when nobody has the
// code.
std::string restampPerson(core::Till& till, const std::string& userCode) {
    const int32_t number = core::findItemByCode(till, personKeyOf(userCode)).recordNumber;
    if (number == 0) return " ";
    platform::File& items = till.files.at(core::kItemSlot);
    auto person = core::readRecord<PersonRecord>(items, number);
    if (!person) return " ";
    const double now = till.clock.now();
    person->validFrom = now;
    person->lastTouchedAt = now;
    core::writeRecord(items, number, *person);
    return person->personName.trimmed();
}

void composeSlip(core::Till& till, const std::string& name) {
    const core::LogRecord& event = till.users.userLogRecord;
    ui::ListBox& lines = slip(till);
    lines.clear();
    lines.addItem(" **********  KÄYTTÄJÄLOKI  ********** "_w);
    lines.addItem(kBlankLine);
    lines.addItem(core::centreReceiptLine(till.shopHeader1));
    for (const std::string* header : {&till.shopHeader2, &till.shopHeader3}) {
        if (!header->empty()) lines.addItem(core::centreReceiptLine(*header));
    }
    lines.addItem(kBlankLine);
    lines.addItem(kRule);
    addUserLogEventText(till, event.type());
    lines.addItem(" Aika .. : " + core::formatDateShort(event.eventTime) + "  klo " +
                  core::formatTime(event.eventTime));
    lines.addItem(" Kuka .. : " + name);
    for (const std::string& status : till.cards.blacklistStatusLines) {
        if (!status.empty()) lines.addItem(status);
    }
    lines.addItem(kRule);
}

// The lines of a text file of the data folder; nullopt when there is none, or when it cannot be
// read (named in a message): such a file is kept for another try.
std::optional<std::vector<std::string>> readDataFileLines(core::Till& till,
                                                          const std::string& path) {
    if (!platform::fileExists(path)) return std::nullopt;
    try {
        return core::splitTextLines(platform::File::openSharedRead(path).readAll());
    } catch (const platform::FileError& error) {
        till.boxes.show(error.what(), ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        return std::nullopt;
    }
}

// Whether the plain file at `path` ends with exactly `bytes`.
bool endsWith(const std::string& path, const std::string& bytes) {
    if (!platform::fileExists(path)) return false;
    const platform::File file = platform::File::openSharedRead(path);
    const int64_t size = file.size();
    const auto length = static_cast<int64_t>(bytes.size());
    if (size < length) return false;
    std::string tail(bytes.size(), '\0');
    return file.readAt(size - length, tail) == bytes.size() && tail == bytes;
}

// The lines of the last batch's summary wait in DALMO.P15 for the feedback reading to print them.
// Inside the login's bracket their append and DALMO.015's delete are recorded in its journal and
// made once it commits, by this till or by the next bracket or start: the summary moves exactly
// once across any failure and the next login's repeat, never twice into the file. Anything but a
// plain file at DALMO.P15 would never take them: the summary then stays, named.
void moveBatchSummary(core::Till& till) {
    const std::string summary = platform::resolvePath(till.dataFolder + "DALMO.015");
    const auto lines = readDataFileLines(till, summary);
    if (!lines) return;
    std::string content;
    for (const std::string& line : *lines) content += line + "\r\n";
    const std::string pending = platform::resolvePath(till.dataFolder + "DALMO.P15");
    if (const std::optional<platform::NotPlainFile> found = platform::notPlainFileAt(pending)) {
        till.boxes.show("Korttimaksujen erän yhteenvetoa "_w + summary +
                            " ei siirretty: nimellä "_w + pending + " on " +
                            platform::notPlainFileName(*found) +
                            ", ei tiedosto. Siirrä se pois tietokansiosta; yhteenveto siirretään "
                            "seuraavassa kirjautumisessa."_w,
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        return;
    }
    // A summary whose delete still waits (the disk refused it at the last commit) stands whole at
    // the file's end: only its delete is left to do.
    if (!endsWith(pending, content))
        core::appendAfterCommit(till, pending, content,
                                "Korttimaksujen erän yhteenvetoa tiedostoon "_w + pending);
    core::deleteWithBracket(
        till, summary,
        "Yhteenveto on siirretty tiedostoon "_w + pending + "; älä siirrä sitä itse uudelleen."_w);
}

// An unsent batch of card payments lies in the data folder.
bool cardBatchUnsent(core::Till& till) {
    if (!cards::cardSettlementInUse(till)) return false;
    const std::string batch = cards::composeBatchFileName(till);
    return !batch.empty() && platform::fileExists(platform::resolvePath(till.dataFolder + batch));
}

// The first login of a run: the till's previous session is closed in the log when it was left
// open, and the card settlement state is looked at.
void openSession(core::Till& till, double now) {
    ensureTillPointers(till);
    if (baseLogRecord(till) < kFirstOwnEvent) core::ensureHeaderKeys(till, 9);
    core::LogRecord& event = till.users.userLogRecord;
    const auto last =
        core::readRecord<core::LogRecord>(till.files.at(core::kJournalSlot), baseLogRecord(till));
    if (last) event = *last;
    if (last && sessionLeftOpen(event)) {
        event.setType(LogRecordType::SwitchedOff);
        event.lineNumber = event.userCode.view();
        writeUserLogEvent(till);
    }
    if (cards::cardSettlementInUse(till) && !cardBatchUnsent(till)) moveBatchSummary(till);
    event.setType(LogRecordType::SystemOpened);
    event.lineNumber = "";
    event.eventTime = now;
}

}  // namespace

void tellUnsentCardBatch(core::Till& till) {
    if (!cardBatchUnsent(till)) return;
    till.boxes.show(
        " Korttimaksuja ei ole vielä siirretty pankkiin \r\n - uudet maksutapahtumat lisätään erään "_w,
        ui::kOkOnly + ui::kIconExclamation, "HUOMAUTUS");
}

void logUserChange(core::Till& till) {
    core::WriteModeScope bracket(till);
    const core::SignIn& signIn = till.signIn;
    core::LogRecord& event = till.users.userLogRecord;
    if (signIn.loginCode.isBlank()) {
        openSession(till, till.clock.now());
    } else {
        event.setType(LogRecordType::TillHandedOver);
        event.lineNumber = signIn.loggedInUserCode.view();
        event.eventTime = till.clock.now();
        writeUserLogEvent(till);
        event.setType(LogRecordType::TillTakenOver);
    }
    const auto person =
        core::readRecord<PersonRecord>(till.files.at(core::kItemSlot), signIn.loggedInUserRecord);
    event.userCode = person ? person->code() : std::string();
    event.tillId = till.storeRecord.tillId.view();
    event.storeId = till.storeRecord.storeId.view();
    event.itemCode = personKeyOf(event.userCode.view());
    writeUserLogEvent(till);
    bracket.commit();
}

void writeUserLogEvent(core::Till& till) {
    core::WriteModeScope bracket(till);
    core::LogRecord& event = till.users.userLogRecord;
    const std::string name = restampPerson(till, event.userCode.str());
    admin::rebuildReceiptEndText(till);
    composeSlip(till, name);

    core::TillPointerRecord pointers = core::readTillPointers(till);
    event.keyRecordNumber = 0;
    // A session event is composed from the one before, which may be a log-out that ended a day:
    // that mark belongs to that record alone. The first of a till, or the first after a purge,
    // is composed from whatever record its pointer names: a session event keeps no money, link
    // or document text of it, so that the day close can tell its own records from others.
    event.attribute = 0;
    event.extra = 0;
    event.amount1 = event.amount2 = event.amount3 = event.amount4 = event.amount5 = Currency{};
    event.accountEventKind = 0;
    event.link = 0;
    event.documentText = "";
    event.productChainLink = static_cast<int32_t>(pointers.baseLogRecord.roundedUnits());
    // A copy: the append may move the time forward, and the next event of a hand-over takes the
    // time the slip shows.
    core::LogRecord stored = event;
    const int32_t number = core::appendLogRecord(till, stored);
    pointers = core::readTillPointers(till);
    pointers.baseLogRecord = Currency::fromUnits(number);
    core::writeTillPointers(till, pointers);
    bracket.commit();

    // Printed once the event is stored: a bracket around this one may still take it back (the
    // log-out of a till close), and a slip must not tell of an event that never was. The slip
    // is kept as composed now, since the same bracket may compose the next one before it ends.
    const LoginWindow* login = core::existingWindow<LoginWindow>(till);
    std::vector<std::string> lines;
    if (login != nullptr) {
        for (int row = 0; row < login->hlolista.listCount(); ++row)
            lines.push_back(login->hlolista.list(row));
    }
    core::runAfterCommit(till, [lines = std::move(lines)](core::Till& stored) {
        LoginWindow* window = core::existingWindow<LoginWindow>(stored);
        if (window != nullptr) {
            window->hlolista.clear();
            for (const std::string& line : lines) window->hlolista.addItem(line);
        }
        const core::PrintAfterCommit printing(
            stored, "Tapahtuma on tallennettu käyttäjälokiin."_w,
            "Älä tee tapahtumaa uudelleen tulosteen vuoksi: loki pitää sen."_w);
        devices::dispatchPrintList(stored, core::DocumentKind::userLog,
                                   window == nullptr ? nullptr : &window->hlolista);
    });
}

void addUserLogEventText(core::Till& till, LogRecordType type) {
    ui::ListBox& lines = slip(till);
    for (const EventText& event : kEventTexts) {
        if (event.type == type) lines.addItem(platform::w(event.text));
    }
    if (type != LogRecordType::SystemOpened) return;
    const std::string path = platform::resolvePath(till.dataFolder + "DALMO.YVI");
    const auto notes = readDataFileLines(till, path);
    if (!notes) return;
    for (std::size_t n = 1; n < notes->size(); ++n) lines.addItem((*notes)[n]);
    platform::deleteFile(path);
}

}  // namespace users
