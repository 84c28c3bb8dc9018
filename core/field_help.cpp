/*
 * Turns a help number into a line and writes it to the label of the window in front, or to a
 * window the caller names. Both entry points record the number before anything can stop them, so
 * the till knows the last help asked for even when no line was shown.
 */
#include "core/field_help.h"

#include <optional>
#include <string>

#include "core/help_texts.h"
#include "core/kassa_window.h"
#include "core/module_window.h"
#include "core/till.h"
#include "core/window_service.h"
#include "core/window_views.h"
#include "ui/label.h"

namespace core {
namespace {

constexpr int16_t kPaymentHintHelp = 8;

std::string missingHelpText(int16_t helpNumber) {
    // The number as the classic Str$ writes it: a blank where a minus sign would stand.
    const std::string number = std::to_string(helpNumber);
    // Gives " 119 puuttuu" for 119 and "-3 puuttuu" for -3; zero takes the blank too.
    return (helpNumber < 0 ? number : " " + number) + " puuttuu";
}

// The text shown after "INFO : ".
std::string fieldHelpText(Till& till, int16_t helpNumber) {
    if (helpNumber == kPaymentHintHelp) {
        // The hint is read from the sale window whichever window shows the line; if that window is
        // absent or not loaded, the line is left with its prefix alone.
        const auto* sale = windowView<PaymentHintView>(windowService(till).saleWindow(till));
        return sale == nullptr || !isLoaded(*sale) ? std::string() : sale->currentPaymentHint();
    }
    const std::optional<std::string> text = helpTableText(helpNumber);
    return text ? *text : missingHelpText(helpNumber);
}

}  // namespace

void showFieldHelp(Till& till, int16_t helpNumber) {
    till.lastFieldHelp = helpNumber;
    if (till.app == nullptr) return;
    const std::string line = "INFO : " + fieldHelpText(till, helpNumber);
    if (hasModuleWindow(till.currentModule)) {
        ModuleWindow* window = frontModuleView<ModuleWindow>(till);
        // An unloaded window is skipped rather than written to, and the line does not fall back to
        // the Kassa window.
        if (window != nullptr && isLoaded(*window)) window->helpLine().setCaption("   " + line);
    } else {
        kassaWindow(till).ohje.setCaption(line);
    }
}

void showFieldHelpIn(Till& till, ModuleWindow& window, int16_t helpNumber) {
    till.lastFieldHelp = helpNumber;
    if (till.app == nullptr || !isLoaded(window)) return;
    window.helpLine().setCaption("   INFO : " + fieldHelpText(till, helpNumber));
}

}  // namespace core
