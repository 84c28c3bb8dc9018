#pragma once
// The toolbar of a main window: buttons numbered from 1, each with a caption, a tooltip and the
// key of its picture in an image list, or a separator. A click on an enabled, visible button fires
// ButtonClick with the button's number. The toolbar itself takes no focus.

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

inline constexpr int kButtonDefault = 0;
inline constexpr int kButtonSeparator = 3;

class Toolbar;

class ToolbarButton {
  public:
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    const std::string& toolTipText() const { return toolTipText_; }
    void setToolTipText(std::string text);
    const std::string& image() const { return image_; }
    void setImage(std::string key);
    int style() const { return style_; }
    void setStyle(int style);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

  private:
    friend class Toolbar;
    explicit ToolbarButton(Toolbar& toolbar) : toolbar_(&toolbar) {}
    void changed();

    Toolbar* toolbar_;
    std::string caption_;
    std::string toolTipText_;
    std::string image_;
    std::string tag_;
    int style_ = kButtonDefault;
    bool enabled_ = true;
    bool visible_ = true;
};

class Toolbar : public Control {
  public:
    Toolbar(Form& form, std::string name, int index = -1);

    // Adds a button at the end and returns it (design).
    ToolbarButton& addButton(std::string caption = {}, std::string toolTipText = {},
                             std::string image = {});
    ToolbarButton& addSeparator();
    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    // Button 1 to buttonCount() (std::out_of_range otherwise).
    ToolbarButton& button(int number);
    const ToolbarButton& button(int number) const;
    // The image list whose keys the buttons name.
    const std::string& imageList() const { return imageList_; }
    void setImageList(std::string name) { imageList_ = std::move(name); }

    std::function<void(int button)> onButtonClick;

  protected:
    Color defaultBackColor() const override { return kColorButtonFace; }
    void resetOwn() override;

  private:
    friend class Application;
    friend class ToolbarButton;
    // A user's click on a button; false when the button cannot be clicked.
    bool clickButton(int number);

    std::vector<ToolbarButton> buttons_;
    std::string imageList_;
};

}  // namespace ui
