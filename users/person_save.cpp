#include "users/person_save.h"

#include <stdexcept>
#include <string>

#include "core/date_format.h"
#include "core/item_index.h"
#include "core/journal.h"
#include "core/kassa_window.h"
#include "core/print_told_by_caller.h"
#include "core/record_files.h"
#include "core/till.h"
#include "devices/kassa_slip_view.h"
#include "devices/print_dispatch.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/message_box.h"
#include "users/password_scramble.h"
#include "users/person_record.h"
#include "users/personnel_window.h"

namespace users {

using namespace platform::literals;

namespace {

constexpr std::size_t kCodeLength = 3;

PersonnelWindow& personnelWindow(core::Till& till) {
    if (till.app == nullptr) throw std::logic_error("the personnel register needs its window");
    return till.app->form<PersonnelWindow>(till);
}

int32_t recordsOf(const core::Till& till, int slot) {
    return core::recordCount(till.files.at(slot), PersonRecord::kSize);
}

PersonRecord readPerson(const core::Till& till, int32_t recordNumber) {
    auto person = core::readRecord<PersonRecord>(till.files.at(core::kItemSlot), recordNumber);
    if (!person) {
        throw std::runtime_error("DALMO.002: nimikehakemisto viittaa puuttuvaan tietueeseen " +
                                 std::to_string(recordNumber));
    }
    return *person;
}

// The person as the window shows it, on top of the stored version (or of zero bytes for a new
// person).
PersonRecord editedVersion(const core::Till& till, const PersonnelWindow& window, double now) {
    PersonRecord person = till.currentPerson;
    person.personKey = personKeyOf(window.Tkoodi5.text());
    person.personName = window.TNIMI5.text();
    person.scrambledPassword = window.scrambledPassword();
    for (int right = 0; right < kAccessRightCount; ++right) {
        person.rights.flags[static_cast<std::size_t>(right)] =
            window.heopt[right].value() != ui::kUnchecked ? 1 : 0;
    }
    person.validFrom = now;
    return person;
}

bool differsFromStored(const PersonRecord& edited, const PersonRecord& stored) {
    return edited.personName != stored.personName ||
           edited.scrambledPassword != stored.scrambledPassword ||
           edited.rights.flags != stored.rights.flags;
}

// The slip header first in the Kassa window's list, the time of the save after what it holds.
void noteSlipHeader(core::Till& till, const std::string& header, double now) {
    auto& list = core::kassaWindow(till).List2;
    if (list.listCount() == 0) {
        list.addItem(header);
    } else {
        list.setList(0, header);
    }
    list.addItem(" KIRJAUSAJANKOHTA   " + core::formatDateShort(now) + " " + core::formatTime(now));
}

void emptyCodeField(PersonnelWindow& window) {
    window.Tkoodi5.setText("");
    window.Tkoodi5.setFocus();
}

// A new person: the event, then the record after the last one and its index entry. The slip's
// header returned.
std::string storeNewPerson(core::Till& till, PersonRecord& edited, int32_t items, double now) {
    const auto type =
        items == 0 ? core::LogRecordType::DataSetCreated : core::LogRecordType::PersonCreated;
    const int32_t event = core::appendItemEvent(till, type, edited.personKey.view(), 0, now);
    edited.recordedBy = till.signIn.sellerCode;
    edited.storeId = till.storeRecord.storeId;
    edited.lastLogRecord = event;
    edited.previousVersion = 0;
    edited.lastTouchedAt = now;
    // The record goes first: an index entry never points past DALMO.002, and an insertion
    // cut short is repaired from DALMO.002 at the next start.
    const int32_t recordNumber = items + 1;
    core::writeRecord(till.files.at(core::kItemSlot), recordNumber, edited);
    core::insertItemIndexEntry(till, edited.personKey.view(), recordNumber);
    return " ******** UUSI KÄYTTÖOIKEUS ********* "_w;
}

// A changed person at record `storedAt`: the event, the stored version kept as version
// `versions` + 1, then the record overwritten. The slip's header returned.
std::string storeChangedPerson(core::Till& till, PersonRecord& edited, int32_t storedAt,
                               int32_t versions, double now) {
    PersonRecord stored = till.currentPerson;
    const int32_t event = core::appendItemEvent(till, core::LogRecordType::PersonChanged,
                                                edited.personKey.view(), stored.lastLogRecord, now);
    till.itemFoundState = 0;
    edited.recordedBy = till.signIn.sellerCode;
    edited.lastLogRecord = event;
    edited.previousVersion = versions + 1;
    edited.lastTouchedAt = now;
    stored.replacedAt = now;
    stored.lastTouchedAt = now;
    // The old version is kept before the current one is overwritten.
    core::writeRecord(till.files.at(core::kItemHistorySlot), versions + 1, stored);
    core::writeRecord(till.files.at(core::kItemSlot), storedAt, edited);
    return " ******  KÄYTTÖOIKEUDEN MUUTOS ****** "_w;
}

// The rights slip is the save's paper trace and goes with it: a slip that cannot be written into
// its spool takes the save back, told by the bracket, so that saving again prints it; one written
// whose hand-over cannot begin waits in its spool for the next print there, and is told so once
// the person stands.
void printRightsSlip(core::Till& till, PersonnelWindow& window) {
    const core::PrintToldByCaller told(till);
    devices::dispatchPrintList(till, core::DocumentKind::rightsSlip, &window.mjalista);
    if (!told.notWritten().empty()) {
        throw platform::FileError(
            "käyttöoikeuden kuittia ei voitu kirjoittaa tulostettavaksi: "_w + told.notWritten(),
            {});
    }
    if (told.waitingIn().empty()) return;
    const std::string text =
        "Käyttöoikeus on tallennettu, mutta sen kuitti jäi odottamaan "
        "tiedostoon "_w +
        told.waitingIn() + ": " + told.notHandedOver() +
        ".\r\nSe tulostuu seuraavan tulosteen edellä, kun kirjoitin ja levy "
        "toimivat. Älä tulosta sitä uudelleen."_w;
    core::runAfterCommit(till, [text](core::Till& stored) {
        stored.boxes.show(text, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    });
}

}  // namespace

int16_t isPasswordTaken(core::Till& till) {
    const PersonnelWindow& window = personnelWindow(till);
    const std::string code = platform::left(window.Tkoodi5.text() + "   ", kCodeLength);
    const std::string& password = window.sala.text();
    const platform::File& index = till.files.at(core::kItemIndexSlot);
    const int32_t entries = core::indexEntryCount(index);
    int16_t taken = 0;
    for (int32_t position = 1; position <= entries; ++position) {
        till.indexEntry = core::readRecord<core::IndexEntryRecord>(index, position).value();
        if (!isPersonKey(till.indexEntry.key.view())) break;
        till.currentPerson = readPerson(till, till.indexEntry.recordNumber);
        const bool otherPerson = till.indexEntry.key.view().substr(10, kCodeLength) != code;
        const bool samePassword =
            password ==
            scramblePassword(till.currentPerson.scrambledPassword.trimmed(), kUnscramble);
        // The scan goes on to the last person, so that currentPerson ends on it as callers expect.
        if (otherPerson && samePassword) taken = 1;
    }
    return taken;
}

void savePersonRecord(core::Till& till) {
    // Outside the bracket the journal append would still succeed and the person's own writes
    // then fail, leaving an event for a save that never happened.
    if (till.writeModeDepth < 1)
        throw std::logic_error("savePersonRecord needs the write-mode bracket");
    PersonnelWindow& window = personnelWindow(till);
    const double now = till.clock.now();
    const int32_t items = recordsOf(till, core::kItemSlot);
    const int32_t versions = recordsOf(till, core::kItemHistorySlot);

    const int32_t storedAt =
        core::holdFoundItem(till, core::findItemByCode(till, personKeyOf(window.Tkoodi5.text())));
    PersonRecord edited = editedVersion(till, window, now);
    if (till.itemFoundState == 1 && differsFromStored(edited, till.currentPerson)) {
        till.itemFoundState = 2;
    }
    if (till.itemFoundState == 1) {
        till.itemFoundState = 0;
        window.Tkoodi5.setFocus();
        return;
    }

    const std::string header = till.itemFoundState == 0
                                   ? storeNewPerson(till, edited, items, now)
                                   : storeChangedPerson(till, edited, storedAt, versions, now);

    window.mjatos();
    noteSlipHeader(till, header, now);
    till.currentPerson = edited;
    devices::redrawKassaSlipView(till, 0, 0);
    printRightsSlip(till, window);
    // The form is left for the next person only once the person stands: a save taken back
    // keeps what was typed for another try.
    core::runAfterCommit(till, [](core::Till& stored) { emptyCodeField(personnelWindow(stored)); });
}

}  // namespace users
