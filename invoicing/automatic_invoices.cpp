#include "invoicing/automatic_invoices.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/item_index.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/window_service.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "customers/key_info_record.h"
#include "customers/payment_terms.h"
#include "invoicing/automatic_invoice_sale.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_question_dialog.h"
#include "invoicing/owed_invoice.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace invoicing {

using namespace platform::literals;

namespace {

constexpr std::size_t kAutomaticCodeColumns = 13;
const char* const kAutomaticInvoiceTitle = " VIRHETILANNE";

void tellAutomaticInvoiceProblem(core::Till& till, const std::string& text) {
    till.boxes.show(text, ui::kOkOnly + ui::kIconExclamation, kAutomaticInvoiceTitle);
}

// The lines of a file, or nullopt when one of its product lines has no TAB (told to the user).
std::optional<std::vector<AutomaticInvoiceLine>> automaticInvoiceLines(core::Till& till,
                                                                       const std::string& name,
                                                                       const std::string& bytes) {
    std::vector<AutomaticInvoiceLine> lines;
    int number = 0;
    for (const std::string& text : core::splitTextLines(bytes)) {
        ++number;
        AutomaticInvoiceLine line;
        line.itemCode = platform::trim(platform::left(text, kAutomaticCodeColumns));
        const std::string rest = platform::mid(text, kAutomaticCodeColumns + 1);
        if (line.itemCode.empty()) {
            line.text = rest;
        } else {
            const std::size_t tab = rest.find('\t');
            if (tab == std::string::npos) {
                tellAutomaticInvoiceProblem(
                    till, "Automaattilaskun tiedoston " + name + " rivillä "_w +
                              std::to_string(number) +
                              " ei ole sarkainta tuotteen nimen ja määrän välissä. Tiedostoa ei "
                              "laskutettu: se jäi paikalleen."_w);
                return std::nullopt;
            }
            line.text = rest.substr(0, tab);
            line.quantity = rest.substr(tab + 1);
        }
        lines.push_back(line);
    }
    if (lines.empty()) {
        tellAutomaticInvoiceProblem(
            till, "Automaattilaskun tiedostossa " + name + " ei ole rivejä. Se jäi paikalleen."_w);
        return std::nullopt;
    }
    return lines;
}

// A quantity as the file gives it, blanks around it ignored: digits with one decimal comma or
// point, a minus in front for a credit. The sale window reads the start of a field as a number, so
// "2 kpl" or "kaksi" would be billed as something nobody ordered: such a line is refused instead.
std::optional<std::string> quantityForSale(const std::string& given) {
    const std::string text = platform::trim(given);
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && platform::isDigit(text[at])) ++at;
        return at > from;
    };
    if (!digits()) return std::nullopt;
    if (at < text.size() && (text[at] == ',' || text[at] == '.')) {
        ++at;
        if (!digits()) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    return core::commaToPoint(text);
}

// Why the file cannot be invoiced as it stands, checked before any of it enters the sale: a
// quantity that is no number or a product the register lacks. "" when every line can go.
std::string refusedAutomaticLine(core::Till& till, std::vector<AutomaticInvoiceLine>& lines) {
    for (std::size_t n = 0; n < lines.size(); ++n) {
        AutomaticInvoiceLine& line = lines[n];
        if (line.itemCode.empty()) continue;
        const std::string where = "rivillä "_w + std::to_string(n + 1) + " ";
        const std::optional<std::string> quantity = quantityForSale(line.quantity);
        if (!quantity) {
            return where + "määrä \""_w + line.quantity + "\" ei ole luku.";
        }
        line.quantity = *quantity;
        if (!core::findItemByCode(till, line.itemCode).found()) {
            return where + "tuotetta " + line.itemCode + " ei löydy tuoterekisteristä."_w;
        }
    }
    return {};
}

// The customer's reference: after "REF=" in the notes (any case) to the end of its line.
std::string automaticInvoiceReference(const std::string& notes) {
    const std::string upper = platform::upperCase(notes);
    const std::size_t at = upper.find("REF=");
    if (at == std::string::npos) return {};
    const std::size_t from = at + 4;
    const std::size_t end = upper.find_first_of("\r\n", from);
    return upper.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// A file that is not to be invoiced added to "<code>.bir", in one bracket with its delete, so
// that it is kept and not taken again; false when that could not be done (told so, naming it: a
// delete that fails at the commit is told with what the file left standing means).
bool moveToRejectedFile(core::Till& till, const std::string& name, const std::string& code,
                        const std::string& bytes) {
    const std::string path = till.dataFolder + name;
    const std::string rejected = till.dataFolder + code + ".bir";
    try {
        core::WriteModeScope bracket(till);
        core::appendWithBracket(till, rejected, bytes);
        core::deleteWithBracket(till, path,
                                "Automaattilaskun tiedostoa "_w + name +
                                    " ei laskutettu; sen rivit on lisätty tiedostoon "_w + code +
                                    ".bir.");
        bracket.commit();
    } catch (const platform::FileError& error) {
        tellAutomaticInvoiceProblem(till, "Automaattilaskun tiedostoa " + name +
                                              " ei voitu siirtää tiedostoon "_w + code + ".bir (" +
                                              error.what() + "). Sitä ei laskutettu."_w);
        return false;
    }
    return !platform::fileExists(path);
}

// A file of an unknown customer: the message, then the file to "<code>.bir".
bool setAsideAutomaticInvoice(core::Till& till, const std::string& name, const std::string& code,
                              const std::string& bytes) {
    till.boxes.show(" Asiakasta "_w + code + " ei löydy "_w, ui::kOkOnly + ui::kIconInformation,
                    "Virhe");
    return moveToRejectedFile(till, name, code, bytes);
}

// A file with a line that cannot be billed: nothing of it is invoiced, and it goes to
// "<code>.bir", named with the reason in one box.
bool refuseAutomaticInvoice(core::Till& till, const std::string& name, const std::string& code,
                            const std::string& bytes, const std::string& reason) {
    if (!moveToRejectedFile(till, name, code, bytes)) return false;
    tellAutomaticInvoiceProblem(
        till, "Automaattilaskun tiedostoa " + name + " ei laskutettu: " + reason +
                  " Tiedosto siirrettiin nimelle "_w + code + ".bir korjattavaksi.");
    return true;
}

// One file made an invoiced sale; false when the run must stop.
bool invoiceAutomaticFile(core::Till& till, AutomaticInvoiceSale& sale, const std::string& name) {
    const std::string path = till.dataFolder + name;
    const std::string code = name.substr(0, name.find('.'));
    std::string bytes;
    try {
        bytes = platform::File::openSharedRead(path).readAll();
    } catch (const platform::FileError& error) {
        tellAutomaticInvoiceProblem(till, "Automaattilaskun tiedostoa " + name +
                                              " ei voitu lukea (" + error.what() +
                                              "). Se jäi paikalleen."_w);
        return true;
    }
    if (core::findKeyIndexPosition(till, "A" + code) < 1) {
        return setAsideAutomaticInvoice(till, name, code, bytes);
    }
    auto lines = automaticInvoiceLines(till, name, bytes);
    if (!lines) return true;
    if (const std::string refused = refusedAutomaticLine(till, *lines); !refused.empty()) {
        return refuseAutomaticInvoice(till, name, code, bytes, refused);
    }

    const std::string notes = sale.takeAutomaticInvoiceCustomer(till, code);
    for (std::size_t n = 0; n < lines->size(); ++n) {
        if (sale.enterAutomaticInvoiceLine(till, (*lines)[n])) continue;
        // Billed without the line the shop would under-bill: none of the file is invoiced.
        sale.emptyAutomaticInvoiceSale(till);
        return refuseAutomaticInvoice(
            till, name, code, bytes,
            "myynti ei ottanut riviä "_w + std::to_string(n + 1) + " (syy näytettiin edellä)."_w);
    }
    customers::setCurrentPaymentTerm(till, "14 PÄIVÄÄ NETTO"_w);
    sale.prepareAutomaticInvoicePayment(till, code);
    invoiceQuestionDialog(till).kysytxt[InvoiceQuestionDialog::kReference].setText(
        automaticInvoiceReference(notes));
    core::WriteModeScope bracket(till);
    customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::storePaymentTerm);
    bracket.commit();
    if (!sale.commitAutomaticInvoice(till, path)) {
        sale.emptyAutomaticInvoiceSale(till);
        tellAutomaticInvoiceProblem(till, "Automaattilaskua " + name +
                                              " ei laskutettu. Tiedosto jäi paikalleen, ja "
                                              "automaattilaskujen teko keskeytettiin."_w);
        return false;
    }
    makeSaleInvoice(till);
    // A file whose delete failed at the commit was told with it; the run stops there.
    return !platform::fileExists(path);
}

}  // namespace

void makeAutomaticInvoices(core::Till& till) {
    if (platform::listFolder(till.dataFolder, "*.bil").empty()) return;
    auto* sale = core::windowView<AutomaticInvoiceSale>(core::windowService(till).saleWindow(till));
    if (sale != nullptr && sale->saleInProgress(till)) return;
    const int answer =
        till.boxes.show(" Tehdäänkö nyt automaattilaskut?  "_w,
                        ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2, " Kysymys");
    if (answer != ui::kAnswerYes) return;
    if (sale == nullptr) throw std::logic_error("the automatic invoices need the sale window");
    if (till.app != nullptr) till.app->doEvents();

    std::set<std::string> taken;
    bool wentThrough = true;
    while (wentThrough) {
        std::string next;
        for (const std::string& name : platform::listFolder(till.dataFolder, "*.bil")) {
            if (taken.insert(platform::upperCase(name)).second) {
                next = name;
                break;
            }
        }
        if (next.empty()) break;
        wentThrough = invoiceAutomaticFile(till, *sale, next);
    }
    if (wentThrough) {
        for (const std::string& name : platform::listFolder(till.dataFolder, "*.bix")) {
            if (!platform::deleteFile(till.dataFolder + name)) {
                tellAutomaticInvoiceProblem(
                    till, "Automaattilaskutuksen rivitiedostoa " + name + " ei voitu poistaa."_w);
            }
        }
    }
    sale->startSaleAfterAutomaticInvoices(till);
}

}  // namespace invoicing
