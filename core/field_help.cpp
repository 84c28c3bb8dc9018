#include "core/field_help.h"

#include <optional>
#include <string>

#include "core/help_texts.h"
#include "core/kassa_window.h"
#include "core/named_window.h"
#include "core/till.h"
#include "ui/application.h"
#include "ui/label.h"

namespace core {
namespace {

constexpr int16_t kPaymentHintHelp = 8;

ui::Control* loadedControl(const Till& till, const char* form, const char* control) {
    const ui::Form* window = till.app->findForm(form);
    if (window == nullptr || !window->isLoaded()) return nullptr;
    return window->findControl(control);
}

std::string missingHelpText(int16_t helpNumber) {
    // The number as the classic Str$ writes it: a blank where a minus sign would stand.
    const std::string number = std::to_string(helpNumber);
    return (helpNumber < 0 ? number : " " + number) + " puuttuu";
}

// The text shown after "INFO : ".
std::string fieldHelpText(Till& till, int16_t helpNumber) {
    if (helpNumber == kPaymentHintHelp) {
        const ui::Control* frame = loadedControl(till, "cfmyy", "maframe");
        return frame == nullptr ? std::string() : frame->tag();
    }
    const std::optional<std::string> text = helpTableText(helpNumber);
    return text ? *text : missingHelpText(helpNumber);
}

}  // namespace

void showFieldHelp(Till& till, int16_t helpNumber) {
    till.lastFieldHelp = helpNumber;
    if (till.app == nullptr) return;
    const std::string line = "INFO : " + fieldHelpText(till, helpNumber);
    if (const char* window = moduleWindowName(till.currentModule)) {
        if (auto* label = dynamic_cast<ui::Label*>(loadedControl(till, window, "ohje")))
            label->setCaption("   " + line);
    } else {
        kassaWindow(till).ohje.setCaption(line);
    }
}

}  // namespace core
