#include "search/calling_field.h"

#include "platform/text.h"
#include "ui/controls.h"

namespace search {
namespace {

// The customer and supplier frames: their normal height, and the height while a list hangs below.
constexpr int kPartyFrameHeight = 1150;
constexpr int kEnlargedFrameHeight = 6330;

void setArrow(ui::Label* arrow, bool open) {
    if (arrow == nullptr) return;
    arrow->setCaption(open ? "<" : ">");
    arrow->setVisible(open);
}

void setColours(ui::Control* field, bool open) {
    if (field == nullptr) return;
    field->setBackColor(open ? ui::kBlack : ui::kWhite);
    field->setForeColor(open ? ui::kWhite : ui::kBlack);
}

}  // namespace

void markCallingField(const CallingField& calling, KeptFrameCaptions& kept) {
    setColours(calling.field, true);
    setArrow(calling.arrow, true);
    if (calling.enlargedFrame != nullptr) calling.enlargedFrame->setHeight(kEnlargedFrameHeight);
    if (calling.caption == nullptr || calling.receiptFrame == nullptr) return;
    kept[calling.receiptFrame] = calling.receiptFrame->caption();
    calling.receiptFrame->setCaption(platform::w(calling.caption));
}

void unmarkCallingField(const CallingField& calling, const KeptFrameCaptions& kept) {
    setArrow(calling.arrow, false);
    setColours(calling.field, false);
    if (calling.enlargedFrame != nullptr) calling.enlargedFrame->setHeight(kPartyFrameHeight);
    // The receipt frame shows the list's name while a list has the focus, its own caption kept
    // meanwhile.
    if (calling.receiptFrame == nullptr) return;
    const auto own = kept.find(calling.receiptFrame);
    if (own != kept.end() && !own->second.empty()) calling.receiptFrame->setCaption(own->second);
}

}  // namespace search
