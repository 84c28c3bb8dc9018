#include "search/calling_field.h"

#include "core/till.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace search {
namespace {

// The customer and supplier frames: their normal height, and the height while a list hangs below.
constexpr int kPartyFrameHeight = 1150;
constexpr int kEnlargedFrameHeight = 6330;

void setArrow(const core::Till& till, const char* form, int arrow, bool open) {
    if (arrow < 0) return;
    if (auto* label = dynamic_cast<ui::Label*>(controlOf(till, form, "Nuoli", arrow))) {
        label->setCaption(open ? "<" : ">");
        label->setVisible(open);
    }
}

void setColours(ui::Control* field, bool open) {
    if (field == nullptr) return;
    field->setBackColor(open ? ui::kBlack : ui::kWhite);
    field->setForeColor(open ? ui::kWhite : ui::kBlack);
}

}  // namespace

CallingField callingFieldOf(char module, std::string_view kind) {
    switch (module) {
        case '0':
            if (kind == "A") return {"cfmyy", "akoodi0", -1, 10, "Asframe", "Asiakashaku"};
            if (kind == "C") return {"cfmyy", "aryhma", 11, 22, nullptr, "Asiakasryhmähaku"};
            return {"cfmyy", "Tkoodi0", -1, 12, nullptr, "Tuotehaku"};
        case '1':
            if (kind == "R") return {"cftuo", "tryh", 0, 2, nullptr, "Tuoteryhmähaku"};
            if (kind == "S") return {"cftuo", "tryh", 1, 4, nullptr, "Tuoteluokkahaku"};
            return {"cftuo", "Tkoodi1", -1, 0, nullptr, "Tuotehaku"};
        case '2':
            if (kind == "H") return {"cfost", "akoodi2", -1, 10, "toFrame", "Toimittajahaku"};
            if (kind == "G") return {"cfost", "tryhma", 11, 22, nullptr, "Toimittajaryhmähaku"};
            if (kind == "N") return {"cfost", "torek", 0, -1, nullptr, "Osoitehaku"};
            return {"cfost", "Tkoodi2", -1, 9, nullptr, "Tuotehaku"};
        case '3':
            return {"cfrap", "akoodi3", -1, 15};
        case '4':
            return {"cfase", "akoodi4", -1, 19, nullptr, "Asiakasetuhaku"};
        case '5':
            return {"cfmja", "Tkoodi5", -1, 17, nullptr, "Henkilöhaku"};
        case '9':
            return {"cfkor", "Tkoodi9", -1, 21, nullptr, "Korttihaku"};
        default:
            return {};
    }
}

ui::Control* controlOf(const core::Till& till, const char* form, const char* name, int index) {
    if (till.app == nullptr || form == nullptr || name == nullptr) return nullptr;
    const ui::Form* window = till.app->findForm(form);
    return window == nullptr ? nullptr : window->findControl(name, index);
}

ui::TextBox* textBoxOf(const core::Till& till, const char* form, const char* name, int index) {
    return dynamic_cast<ui::TextBox*>(controlOf(till, form, name, index));
}

void markCallingField(const core::Till& till, const CallingField& calling) {
    if (calling.form == nullptr) return;
    setColours(controlOf(till, calling.form, calling.field, calling.fieldIndex), true);
    setArrow(till, calling.form, calling.arrow, true);
    if (calling.enlargedFrame != nullptr) {
        if (ui::Control* frame = controlOf(till, calling.form, calling.enlargedFrame))
            frame->setHeight(kEnlargedFrameHeight);
    }
    if (calling.caption == nullptr) return;
    if (auto* frame = dynamic_cast<ui::Frame*>(controlOf(till, calling.form, "piFrame"))) {
        frame->setTag(frame->caption());
        frame->setCaption(platform::w(calling.caption));
    }
}

void unmarkCallingField(const core::Till& till, const CallingField& calling) {
    if (calling.form == nullptr) return;
    setArrow(till, calling.form, calling.arrow, false);
    setColours(controlOf(till, calling.form, calling.field, calling.fieldIndex), false);
    if (calling.enlargedFrame != nullptr) {
        if (ui::Control* frame = controlOf(till, calling.form, calling.enlargedFrame))
            frame->setHeight(kPartyFrameHeight);
    }
    // The receipt frame shows the list's name while a list has the focus, its own caption kept
    // in its tag meanwhile.
    auto* frame = dynamic_cast<ui::Frame*>(controlOf(till, calling.form, "piFrame"));
    if (frame != nullptr && !frame->tag().empty()) frame->setCaption(frame->tag());
}

}  // namespace search
