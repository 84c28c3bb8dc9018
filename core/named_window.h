#pragma once
// A window of the run reached by its name (cfmyy, cftuo, cfost ...) and its controls by theirs,
// for the shared code that writes into the windows of subsystems built above it. A window created
// but unloaded is loaded again by the reference, as the classic forms were; a window the run never
// created is not there.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ui/controls.h"

namespace core {

struct Till;

class NamedWindow {
  public:
    explicit NamedWindow(ui::Form& form) : form_(&form) {}

    ui::Form& form() const { return *form_; }

    // A control the window lacks is a fault of this program, not of the user: std::logic_error.
    template <class C>
    C& control(std::string_view name, int index = -1) const {
        auto* found = dynamic_cast<C*>(form_->findControl(name, index));
        if (found == nullptr) {
            throw std::logic_error(form_->name() + " has no control " + std::string(name) +
                                   (index < 0 ? "" : "(" + std::to_string(index) + ")"));
        }
        return *found;
    }
    ui::TextBox& text(std::string_view name, int index = -1) const {
        return control<ui::TextBox>(name, index);
    }
    ui::Label& label(std::string_view name, int index = -1) const {
        return control<ui::Label>(name, index);
    }
    ui::CheckBox& box(std::string_view name, int index) const {
        return control<ui::CheckBox>(name, index);
    }
    ui::Frame& frame(std::string_view name, int index = -1) const {
        return control<ui::Frame>(name, index);
    }
    ui::ListBox& list(std::string_view name) const { return control<ui::ListBox>(name); }

    void emptyTexts(std::string_view array, int first, int last) const {
        for (int index = first; index <= last; ++index) text(array, index).setText("");
    }
    void enableTexts(std::string_view array, int first, int last, bool enabled) const {
        for (int index = first; index <= last; ++index) text(array, index).setEnabled(enabled);
    }

  private:
    ui::Form* form_;
};

// The module window of a module letter (Till::currentModule): "0" cfmyy, "1" cftuo, "2" cfost,
// "3" cfrap, "4" cfase, "5" cfmja, "6" kassa2, "7" cflku, "9" cfkor; null for the menu, the day
// close and any other letter.
const char* moduleWindowName(char module);

// The window, loaded when it has been unloaded; none when the run has no windows or never created
// this one.
std::optional<NamedWindow> namedWindow(const Till& till, std::string_view name);

}  // namespace core
