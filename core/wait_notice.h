#pragma once
// The wait notice cdilm: a small window without buttons that tells the user why the till stands
// still (another till is storing its change) for as long as it waits, and goes away by itself
// when the wait ends. It never becomes the active window and has no control that takes the focus,
// so the focus stays where it was and no key is needed to go on.

#include <optional>
#include <string>

#include "ui/controls.h"

namespace core {

struct Till;

class WaitNotice : public ui::Form {
  public:
    explicit WaitNotice(ui::Application& app);

    ui::Label Label1{*this, "Label1"};

  protected:
    void design() override;
};

// The notice shown for a wait of the till: nothing is shown until tell(), and the notice is
// hidden when the object goes, however the wait ends. A till without windows is told nothing.
class WaitNoticeShown {
  public:
    explicit WaitNoticeShown(Till& till) : till_(till) {}
    ~WaitNoticeShown();
    WaitNoticeShown(const WaitNoticeShown&) = delete;
    WaitNoticeShown& operator=(const WaitNoticeShown&) = delete;

    // Shows the notice with the caption `title` and the text `text`, or changes what it says.
    void tell(const std::string& title, const std::string& text);

  private:
    Till& till_;
    bool shown_ = false;
};

// What the till's wait notice says while it is on the screen; nothing when it is not.
struct WaitNoticeText {
    std::string title;
    std::string text;
};
std::optional<WaitNoticeText> shownWaitNotice(const Till& till);

}  // namespace core
