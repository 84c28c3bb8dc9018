#include "invoicing/automatic_invoices.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/key_register.h"
#include "core/module_window.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "customers/key_info_record.h"
#include "customers/payment_terms.h"
#include "invoicing/automatic_invoice_sale.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_question_dialog.h"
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

// The customer's reference: after "REF=" in the notes (any case) to the end of its line.
std::string automaticInvoiceReference(const std::string& notes) {
    const std::string upper = platform::upperCase(notes);
    const std::size_t at = upper.find("REF=");
    if (at == std::string::npos) return {};
    const std::size_t from = at + 4;
    const std::size_t end = upper.find_first_of("\r\n", from);
    return upper.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// A file of an unknown customer added to "<code>.bir", in one bracket with its delete; false
// when that could not be done (the run stops, told so).
bool setAsideAutomaticInvoice(core::Till& till, const std::string& name, const std::string& code,
                              const std::string& bytes) {
    const std::string path = till.dataFolder + name;
    const std::string rejected = till.dataFolder + code + ".bir";
    till.boxes.show(" Asiakasta "_w + code + " ei löydy "_w, ui::kOkOnly + ui::kIconInformation,
                    "Virhe");
    try {
        core::WriteModeScope bracket(till);
        core::appendWithBracket(till, rejected, bytes);
        core::deleteWithBracket(till, path);
        bracket.leave();
    } catch (const platform::FileError& error) {
        tellAutomaticInvoiceProblem(till, "Automaattilaskun tiedostoa " + name +
                                              " ei voitu siirtää tiedostoon "_w + code + ".bir (" +
                                              error.what() + "). Sitä ei laskutettu."_w);
        return false;
    }
    if (!platform::fileExists(path)) return true;
    tellAutomaticInvoiceProblem(till, "Automaattilaskun tiedostoa " + name +
                                          " ei voitu poistaa. Sitä ei laskutettu; sen rivit on "
                                          "lisätty tiedostoon "_w +
                                          code + ".bir.");
    return false;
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
    const auto lines = automaticInvoiceLines(till, name, bytes);
    if (!lines) return true;

    const std::string notes = sale.takeAutomaticInvoiceCustomer(till, code);
    for (const AutomaticInvoiceLine& line : *lines) sale.enterAutomaticInvoiceLine(till, line);
    customers::setCurrentPaymentTerm(till, "14 PÄIVÄÄ NETTO"_w);
    sale.prepareAutomaticInvoicePayment(till, code);
    invoiceQuestionDialog(till).kysytxt[InvoiceQuestionDialog::kReference].setText(
        automaticInvoiceReference(notes));
    core::WriteModeScope bracket(till);
    customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::storePaymentTerm);
    bracket.leave();
    if (!sale.commitAutomaticInvoice(till, path)) {
        sale.emptyAutomaticInvoiceSale(till);
        tellAutomaticInvoiceProblem(till, "Automaattilaskua " + name +
                                              " ei laskutettu. Tiedosto jäi paikalleen, ja "
                                              "automaattilaskujen teko keskeytettiin."_w);
        return false;
    }
    printInvoiceDocument(till, invoice_document::kInvoice);
    if (!platform::fileExists(path)) return true;
    tellAutomaticInvoiceProblem(till, "Automaattilasku " + name +
                                          " on laskutettu, mutta tiedostoa ei voitu poistaa. "
                                          "Poista se, ettei sitä laskuteta uudelleen."_w);
    return false;
}

}  // namespace

void makeAutomaticInvoices(core::Till& till) {
    if (platform::listFolder(till.dataFolder, "*.bil").empty()) return;
    // Lines of a sale or money movement being entered would become part of the first customer's
    // invoice.
    if (till.sale.saleLineCount > 0 || till.sale.inMoneyMovement()) return;
    const int answer =
        till.boxes.show(" Tehdäänkö nyt automaattilaskut?  "_w,
                        ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2, " Kysymys");
    if (answer != ui::kAnswerYes) return;
    auto* sale = core::moduleView<AutomaticInvoiceSale>(till, core::kSaleModule);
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
