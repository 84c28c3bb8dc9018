#pragma once
// The base of every control: a name (and an index when it is an element of a control array),
// the properties all controls share, focus, and the events with by-reference arguments as the
// windows use them. Controls are members of their form, created in the form's constructor; their
// properties are set by the form's design() at every load (see form.h).
//
// Handlers are plain std::function members, wired once in the form's constructor:
//     Text1.onKeyDown = [this](int& key, int& shift) { if (key == kKeyEscape) Text1.setText(""); };
// Setting a key code or character to 0 in a handler swallows it.

#include <functional>
#include <string>

#include "ui/backend.h"
#include "ui/colors.h"

namespace ui {

class Application;
class Form;

enum class ControlKind {
    TextBox,
    Label,
    CommandButton,
    OptionButton,
    CheckBox,
    ListBox,
    ComboBox,
    Frame,
    PictureBox,
    ProgressBar,
    ScrollBar,
    Timer,
    Toolbar,
    ImageList,
};

// Handlers shared by the elements of a control array; each receives the element's index.
// An element's own handler, when set, runs instead.
struct ArrayEvents {
    std::function<void(int index)> onClick;
    std::function<void(int index)> onDblClick;
    std::function<void(int index)> onGotFocus;
    std::function<void(int index)> onLostFocus;
    std::function<void(int index)> onChange;
    std::function<void(int index)> onTimer;
    std::function<void(int index, int& keyCode, int& shift)> onKeyDown;
    std::function<void(int index, int& keyCode, int& shift)> onKeyUp;
    std::function<void(int index, int& keyAscii)> onKeyPress;
};

class Control {
  public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    // The element's index in its control array; -1 for a control that is not in one.
    int index() const { return index_; }
    Form& form() const { return form_; }
    Application& app() const;

    const std::string& tag() const { return common_.tag; }
    void setTag(std::string tag);
    bool enabled() const { return common_.enabled; }
    // Disabling or hiding the control that has the focus (or its frame) moves the focus on to
    // the next control by tab order, with LostFocus and GotFocus.
    void setEnabled(bool enabled);
    // The control's own Visible; a control on a hidden frame is not seen either (isShown()).
    bool visible() const { return common_.visible; }
    void setVisible(bool visible);
    bool isShown() const;
    Color foreColor() const { return common_.foreColor; }
    void setForeColor(Color color);
    Color backColor() const { return common_.backColor; }
    void setBackColor(Color color);

    // Position and size in twips, relative to the container.
    int left() const { return common_.left; }
    int top() const { return common_.top; }
    int width() const { return common_.width; }
    int height() const { return common_.height; }
    void setLeft(int left) { move(left, common_.top, common_.width, common_.height); }
    void setTop(int top) { move(common_.left, top, common_.width, common_.height); }
    void setWidth(int width) { move(common_.left, common_.top, width, common_.height); }
    void setHeight(int height) { move(common_.left, common_.top, common_.width, height); }
    void move(int left, int top, int width, int height);

    const std::string& fontName() const { return common_.fontName; }
    double fontSize() const { return common_.fontSize; }
    bool fontBold() const { return common_.fontBold; }
    void setFontName(std::string name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    const std::string& toolTipText() const { return common_.toolTipText; }
    void setToolTipText(std::string text);

    // Tab order: the indices of a form's controls are 0 to n-1 without gaps; giving a control an
    // index moves the others up or down, as the classic forms do (so "tab index 0 to X" makes X
    // the first). A new form's order is the order in which its controls were created.
    int tabIndex() const;
    void setTabIndex(int tabIndex);
    bool tabStop() const { return common_.tabStop; }
    void setTabStop(bool tabStop);

    // The frame or picture box the control sits in; null when it sits on the form itself.
    Control* container() const { return common_.container; }
    // Puts the control into a frame or picture box of the same form (std::invalid_argument
    // otherwise).
    void setContainer(Control& container);
    // Puts the control in front of the others of its form or container, as a list that opens
    // over the controls below it must be.
    void zOrder();

    // Whether SetFocus would succeed now: a control that takes the focus, enabled and visible,
    // in enabled and visible containers, on a loaded, visible and enabled form.
    bool canFocus() const;
    // Moves the keyboard focus here (LostFocus on the old control, then GotFocus here). Returns
    // false, changing nothing, when the control cannot take the focus (see canFocus()).
    bool setFocus();
    bool hasFocus() const;
    // Whether the user can see the control where it stands: shown, and its middle inside the
    // visible area of each container it sits in and of its form. A control placed below a
    // frame's visible height (a folded frame, a focus catcher under the fields) is there for the
    // code, not for the user: keys never take the focus there.
    bool inSight() const;

    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void()> onChange;
    std::function<void(int& keyCode, int& shift)> onKeyDown;
    std::function<void(int& keyCode, int& shift)> onKeyUp;
    std::function<void(int& keyAscii)> onKeyPress;

  protected:
    Control(Form& form, std::string name, int index, ControlKind kind);

    // What sets the kinds apart.
    virtual bool takesFocus() const { return false; }
    virtual bool isContainer() const { return false; }
    virtual Color defaultBackColor() const { return kColorWindow; }
    virtual Color defaultForeColor() const { return kColorWindowText; }
    // Back to the kind's own default properties (the common ones are reset by the base).
    virtual void resetOwn() {}
    // Enabled was switched.
    virtual void enabledChanged() {}
    // The control's own handling of a key that no handler swallowed. Returns true when the key
    // was used (it then goes no further).
    virtual bool defaultKeyDown(int /*keyCode*/, int /*shift*/) { return false; }
    // The control's own handling of a typed character that no handler swallowed.
    virtual void defaultKeyPress(char /*character*/) {}
    // A mouse click on the control, after the focus moved to it.
    virtual void mouseClick() { fireClick(); }
    // The focus arrived by the Tab key (text fields select their whole text then).
    virtual void enteredByTab() {}

    // Tells the back-end; nothing while the form is being designed.
    void changed(Property property);
    // Events run only on a loaded form outside its design().
    bool eventsLive() const;
    void fireClick();
    void fireDblClick();
    void fireChange();
    void fireGotFocus();
    void fireLostFocus();
    void fireKeyDown(int& keyCode, int& shift);
    void fireKeyUp(int& keyCode, int& shift);
    void fireKeyPress(int& keyAscii);
    const ArrayEvents* arrayEvents() const { return arrayEvents_; }

  private:
    friend class Application;
    friend class Form;
    template <class T>
    friend class ControlArray;

    struct Common {
        std::string tag;
        bool enabled = true;
        bool visible = true;
        Color foreColor = kColorWindowText;
        Color backColor = kColorWindow;
        int left = 0;
        int top = 0;
        int width = 1215;
        int height = 495;
        std::string fontName = "MS Sans Serif";
        double fontSize = 8.25;
        bool fontBold = false;
        bool tabStop = true;
        std::string toolTipText;
        Control* container = nullptr;
    };

    void resetProperties();
    void focusMayHaveMoved();

    Form& form_;
    std::string name_;
    int index_;
    ControlKind kind_;
    const ArrayEvents* arrayEvents_ = nullptr;
    Common common_;
};

}  // namespace ui
