/*
 * Reads and writes the payment term that a party's notes carry as a tagged line. Text functions
 * without access to the till find, remove and append that line, and showPaymentTerm and
 * storePaymentTerm apply them to the party's information record. The till's current payment term
 * links the two directions: showing fills it from the notes, and storing writes it back to them.
 */
#include "customers/payment_terms.h"

#include <stdexcept>

#include "core/key_register.h"
#include "core/till.h"
#include "core/window_service.h"
#include "core/window_views.h"
#include "customers/customers_state.h"
#include "customers/party_access.h"
#include "customers/party_fields.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace customers {

namespace {

using namespace platform::literals;

constexpr std::string_view kTermTag = "ME=";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kShownTermLength = 35;

// The tag is looked for in the upper case, which keeps every character where it was.
std::size_t termTagPosition(const std::string& notes) {
    return platform::upperCase(notes).find(kTermTag);
}

// The first "ME=" line taken out through the CR LF that ends it; the text before it stays.
std::string withoutFirstTermLine(const std::string& notes) {
    // "Soita\r\nME=14 pv\r\nMuu" becomes "Soita\r\nMuu". If no CR LF follows the tag, everything
    // from the tag onwards goes.
    const std::size_t tag = termTagPosition(notes);
    if (tag == std::string::npos) return notes;
    const std::size_t end = notes.find(kLineEnd, tag);
    return end == std::string::npos ? notes.substr(0, tag)
                                    : notes.substr(0, tag) + notes.substr(end + kLineEnd.size());
}

std::string withTermAppended(std::string notes, const std::string& term) {
    notes = platform::trimRight(notes);
    // A lone CR LF would put an empty line before the term. "Soita" with the term "14 pv" gives
    // "Soita\r\nME=14 pv", and empty notes give just "ME=14 pv".
    if (notes == kLineEnd) notes.clear();
    if (!notes.empty() && !notes.ends_with(kLineEnd)) notes += kLineEnd;
    return notes + std::string(kTermTag) + term;
}

void tellNotesFull(core::Till& till) {
    till.boxes.show("Muistiinpanot ovat täynnä: maksuehtoa ei tallennettu."_w,
                    ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
}

}  // namespace

std::string paymentTermOf(const std::string& notes) {
    const std::string upper = platform::upperCase(notes);
    const std::size_t tag = upper.find(kTermTag);
    if (tag == std::string::npos) return "";
    const std::size_t start = tag + kTermTag.size();
    const std::size_t end = upper.find(kLineEnd, start);
    const std::string line = upper.substr(start, end == std::string::npos ? end : end - start);
    // The cut comes before the trim, so a blank left at the end by the cut is removed too.
    return platform::trimRight(line.substr(0, kShownTermLength));
}

std::optional<std::string> notesWithTerm(const std::string& storedNotes, const std::string& term,
                                         bool customer) {
    const std::string trimmedTerm = platform::trimRight(term);
    if (!customer && trimmedTerm.empty()) return std::nullopt;
    const std::string kept = customer ? withoutFirstTermLine(storedNotes) : storedNotes;
    if (trimmedTerm.empty()) return kept;
    // The separator and the tag take room as well: 170 characters without a final CR LF leave 184
    // - 170 - 2 - 3 = 9 for the term.
    std::string notes = withTermAppended(kept, trimmedTerm);
    // A cut line would store a term that was never asked: the notes stay as they were.
    if (notes.size() > kNotesWidth) return std::nullopt;
    return notes;
}

void setCurrentPaymentTerm(core::Till& till, const std::string& term) {
    // A term of 30 characters is therefore held as 26, the last one blank. storePaymentTerm trims
    // that blank off again.
    till.customers.currentPaymentTerm =
        term.size() > kCurrentTermWidth ? term.substr(0, kCurrentTermWidth) + " " : term;
}

const std::string& currentPaymentTerm(const core::Till& till) {
    return till.customers.currentPaymentTerm;
}

bool isCashPurchaseTerm(const core::Till& till) {
    using namespace platform::literals;
    return platform::upperCase(currentPaymentTerm(till)).find("KÄTEI"_w) != std::string::npos;
}

void showPaymentTerm(core::Till& till) {
    // A default PartyKind is the customer, so the window in front plays no part here.
    const PartyKind customer;
    PartyFields* fields = partyFields(till, customer);
    if (fields == nullptr) return;
    const int32_t number = core::findOrCreateKeyRecord(till, partyKey(customer, *fields));
    const std::string notes = readKeyInfo(till, number).notesText.trimmed();
    fields->partyNotes().setText(notes);
    const std::string term = paymentTermOf(notes);
    setCurrentPaymentTerm(till, term);
    ui::Form* dialog = core::windowService(till).invoiceQuestions(till);
    // The term is passed on uncut, and the step is skipped when the questions window is not
    // loaded.
    if (auto* questions = core::loaded(core::windowView<PaymentTermView>(dialog)))
        questions->showStoredPaymentTerm(term);
}

void storePaymentTerm(core::Till& till) {
    // Checked before any lookup, because finding the key below may already create a record.
    if (till.writeModeDepth == 0)
        throw std::logic_error("a payment term is stored inside the caller's write-mode bracket");
    const PartyKind kind = partyKindInFront(till);
    PartyFields* fields = partyFields(till, kind);
    if (fields == nullptr) return;
    const std::string term = platform::trimRight(currentPaymentTerm(till));
    // Returning here means that a missing result from notesWithTerm below can only be a term that
    // did not fit, which is what the cashier is told.
    if (!kind.customer && term.empty()) return;
    const int32_t number = core::findOrCreateKeyRecord(till, partyKey(kind, *fields));
    // A reference, not a copy: the new notes must be set in this record before writeKeyInfo stores
    // it.
    KeyInfoRecord& info = readKeyInfo(till, number);
    const std::optional<std::string> notes =
        notesWithTerm(info.notesText.trimmed(), term, kind.customer);
    if (!notes) {
        tellNotesFull(till);
        return;
    }
    info.notesText = *notes;
    writeKeyInfo(till, number);
    if (!term.empty()) fields->partyNotes().setText(*notes);
}

}  // namespace customers
