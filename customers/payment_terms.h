#pragma once
// The payment term a party keeps in its notes as a line "ME=<term>". Invoicing and the tender step
// read a customer's term; the invoice questions and goods receipt store the term asked at the end
// of a document. A customer has one term, replaced at each store; a supplier's notes collect the
// terms in order.

#include <optional>
#include <string>

namespace core {
struct Till;
}

namespace customers {

// The notes field's width in DALMO.014.
inline constexpr std::size_t kNotesWidth = 184;

// The text after the first "ME=" of the upper-cased notes to the end of its line, upper-cased, cut
// to 35 characters and without trailing blanks; "" without a tag.
std::string paymentTermOf(const std::string& notes);

// The notes after storing `term` (without trailing blanks), or nullopt when the notes stay as they
// were: a supplier's empty term, or a "ME=" line that would not fit whole into the notes field.
// A customer's first "ME=" line goes first (through its CR LF), an empty term leaves it removed.
std::optional<std::string> notesWithTerm(const std::string& storedNotes, const std::string& term,
                                         bool customer);

// The current payment term holds 25 characters: a longer text keeps its first 25 and one blank.
inline constexpr std::size_t kCurrentTermWidth = 25;
void setCurrentPaymentTerm(core::Till& till, const std::string& term);
const std::string& currentPaymentTerm(const core::Till& till);
// A purchase on the current payment term is a cash purchase: the term holds "KÄTEI" in any letter
// case ("Käteinen").
bool isCashPurchaseTerm(const core::Till& till);

// Operation 3 for the sale window's customer: the notes into asrek(1), the term into the current
// payment term and, whole, into the invoice questions' stored term. The key is found or created.
void showPaymentTerm(core::Till& till);

// Operation 4 for the party of the window in front, inside the caller's write-mode bracket: the
// current payment term into the party's notes. A term that does not fit is not stored and the
// cashier is told so.
void storePaymentTerm(core::Till& till);

}  // namespace customers
