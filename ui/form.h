#pragma once
// A window: a form with named controls, its properties and events.
//
// How a window is written:
//   - derive from Form; the constructor takes Application& (and whatever else the window needs)
//     and passes the window's name;
//   - declare the controls as public members, named as the window names them
//     (`TextBox Text1{*this, "Text1"};`, `ControlArray<TextBox> tryh{*this, "tryh", 0, 10};`):
//     their order of declaration is the creation order, and so the first tab order;
//   - wire the event handlers in the constructor; they are code and stay for the whole run;
//   - set every design-time property in design(): the captions, sizes, colours, MaxLength,
//     Sorted, the containers, hidden controls and timer intervals. Each load first puts every
//     property of the form and its controls back to the defaults and then runs design(), so a
//     reloaded form has its design values again and forgets what was typed, while the form
//     object itself (and its own member variables) lives on, as the classic forms' code did.
//
// A form is loaded by its first reference through Application::form<T>(), or by show(),
// showModal() or load(); it stays loaded until unload(). Reach a form through app.form<T>()
// whenever it may have been unloaded meanwhile: that is what reloads it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/backend.h"
#include "ui/colors.h"

namespace ui {

class Application;
class Control;

// Why a form is being unloaded (the unloadMode of QueryUnload).
inline constexpr int kUnloadFromControlMenu = 0;  // the user's close box or system menu
inline constexpr int kUnloadFromCode = 1;
inline constexpr int kUnloadWindowsSession = 2;
inline constexpr int kUnloadTaskManager = 3;
inline constexpr int kUnloadMdiParent = 4;  // a child whose main window is being closed

inline constexpr int kWindowNormal = 0;
inline constexpr int kWindowMinimized = 1;
inline constexpr int kWindowMaximized = 2;

inline constexpr int kBorderNone = 0;
inline constexpr int kBorderFixedSingle = 1;
inline constexpr int kBorderSizable = 2;
inline constexpr int kBorderFixedDialog = 3;

class Form {
  public:
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form() = default;

    const std::string& name() const { return name_; }
    Application& app() const { return app_; }

    bool isLoaded() const { return loaded_; }
    // Loads the form when it is not loaded: design values, then the Load event.
    void load();
    // QueryUnload and Unload, either of which may cancel; then the form is hidden and unloaded
    // (an MDI main window unloads its children first). Returns false when cancelled.
    bool unload(int unloadMode = kUnloadFromCode);
    // Loads when needed, makes visible and activates: the focus goes to the control that had
    // it last, or to the first control in tab order that can take it.
    void show();
    // Shows the form and runs the back-end's modal loop until the form is hidden or unloaded.
    // The headless back-end runs the script a test registered for this form instead of waiting
    // for a user (HeadlessBackend::whenModal in headless.h).
    void showModal();
    // Hiding the active form takes the focus from it (LostFocus, Deactivate) and activates the
    // form in front of the others that are shown. Unloading does the same without LostFocus and
    // Deactivate for the form going away.
    void hide();
    bool isModal() const { return modal_; }
    // Activates the form and gives the focus back to its active control (the classic
    // Form.SetFocus); false when the form is not loaded, visible and enabled.
    bool setFocus();
    // Puts the form first in the window order without activating it.
    void zOrder();
    // Asks the back-end to draw the form now.
    void refresh();

    const std::string& caption() const { return props_.caption; }
    void setCaption(std::string caption);
    bool visible() const { return props_.visible; }
    // true shows (as show()), false hides.
    void setVisible(bool visible);
    // Visible, and when it is an MDI child its main window is visible too.
    bool isShown() const;
    bool enabled() const { return props_.enabled; }
    void setEnabled(bool enabled);
    const std::string& tag() const { return props_.tag; }
    void setTag(std::string tag);
    Color backColor() const { return props_.backColor; }
    void setBackColor(Color color);

    int left() const { return props_.left; }
    int top() const { return props_.top; }
    int width() const { return props_.width; }
    int height() const { return props_.height; }
    void setLeft(int left) { move(left, props_.top, props_.width, props_.height); }
    void setTop(int top) { move(props_.left, top, props_.width, props_.height); }
    void setWidth(int width) { move(props_.left, props_.top, width, props_.height); }
    void setHeight(int height) { move(props_.left, props_.top, props_.width, height); }
    // A change of size fires Resize.
    void move(int left, int top, int width, int height);
    int windowState() const { return props_.windowState; }
    // Fires Resize when the state changes.
    void setWindowState(int state);

    // The inside of the window in twips (ScaleWidth/ScaleHeight): the size less border, caption,
    // menu bar and the toolbars on the form. A back-end that knows the real client area reports
    // it with setMeasuredClientSize.
    int scaleWidth() const;
    int scaleHeight() const;
    void setMeasuredClientSize(int width, int height);

    bool keyPreview() const { return props_.keyPreview; }
    void setKeyPreview(bool preview);
    // Whether a Tab that no handler took walks the tab order (the default) or stays where it is,
    // for windows whose fields give Tab no meaning of their own.
    bool tabWalks() const { return props_.tabWalks; }
    void setTabWalks(bool walks) { props_.tabWalks = walks; }
    int borderStyle() const { return props_.borderStyle; }
    void setBorderStyle(int style);
    bool controlBox() const { return props_.controlBox; }
    void setControlBox(bool present);
    bool minButton() const { return props_.minButton; }
    void setMinButton(bool present);
    bool maxButton() const { return props_.maxButton; }
    void setMaxButton(bool present);
    // Whether the window has a button of its own in the desktop's task bar (a top-level form).
    bool showInTaskbar() const { return props_.showInTaskbar; }
    void setShowInTaskbar(bool shown);
    bool hasMenuBar() const { return props_.menuBar; }
    void setMenuBar(bool present);
    bool topmost() const { return props_.topmost; }
    void setTopmost(bool topmost);
    // Whether showing the window activates it (the default). A window that only tells the user
    // something (a notice) does not: show() makes it visible and the focus stays where it is, and
    // neither a click on it nor another window's going away makes it the active one.
    bool activates() const { return props_.activates; }
    void setActivates(bool activates) { props_.activates = activates; }

    // MDI: the main window holds the others as children in its client area.
    bool isMdiContainer() const { return props_.mdiContainer; }
    void setMdiContainer(bool container);
    Form* mdiParent() const { return props_.mdiParent; }
    // Makes this form a child of an MDI main window (a design property).
    void setMdiParent(Form& parent);

    // The control that has, or last had, the focus on this form.
    Control* activeControl() const { return activeControl_; }

    // The controls in creation order, and in tab order.
    const std::vector<Control*>& controls() const { return controls_; }
    const std::vector<Control*>& tabOrder() const { return tabOrder_; }
    // A control by name (and element index for a control array element), or null.
    Control* findControl(std::string_view name, int index = -1) const;

    std::function<void()> onLoad;
    std::function<void(int& cancel)> onUnload;
    std::function<void(int& cancel, int unloadMode)> onQueryUnload;
    std::function<void()> onResize;
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;
    // The form's key events: with keyPreview they run before the focused control's and may
    // swallow the key; on a form without a control that can take the focus they get the keys.
    std::function<void(int& keyCode, int& shift)> onKeyDown;
    std::function<void(int& keyCode, int& shift)> onKeyUp;
    std::function<void(int& keyAscii)> onKeyPress;

  protected:
    Form(Application& app, std::string name);
    // Sets the design-time properties of the form and its controls; runs at every load.
    virtual void design() {}

  private:
    friend class Application;
    friend class Control;

    struct Properties {
        std::string caption;
        bool visible = false;
        bool enabled = true;
        std::string tag;
        Color backColor = kColorButtonFace;
        int left = 0;
        int top = 0;
        int width = 4800;
        int height = 3600;
        int windowState = kWindowNormal;
        bool keyPreview = false;
        bool tabWalks = true;
        int borderStyle = kBorderSizable;
        bool controlBox = true;
        bool minButton = true;
        bool maxButton = true;
        bool menuBar = false;
        bool showInTaskbar = true;
        bool topmost = false;
        bool activates = true;
        bool mdiContainer = false;
        Form* mdiParent = nullptr;
        std::optional<std::pair<int, int>> measuredClient;
    };

    void registerControl(Control& control);
    int tabIndexOf(const Control& control) const;
    void moveInTabOrder(Control& control, int tabIndex);
    bool designing() const { return designing_; }
    bool eventsLive() const { return loaded_ && !designing_; }
    void changed(Property property);
    void fireResize();
    bool finishUnload();

    Application& app_;
    std::string name_;
    Properties props_;
    std::vector<Control*> controls_;
    std::vector<Control*> tabOrder_;
    Control* activeControl_ = nullptr;
    bool loaded_ = false;
    bool designing_ = false;
    bool modal_ = false;
    bool shownSinceLoad_ = false;
};

}  // namespace ui
