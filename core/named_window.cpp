#include "core/named_window.h"

#include "core/till.h"

namespace core {

std::optional<NamedWindow> namedWindow(const Till& till, std::string_view name) {
    if (till.app == nullptr) return std::nullopt;
    ui::Form* form = till.app->findForm(name);
    if (form == nullptr) return std::nullopt;
    form->load();
    return NamedWindow(*form);
}

}  // namespace core
