#pragma once
// How a folder reaches a window of a folder built above it: the window implements an interface
// (a view) that the lower folder declares, and the lower folder takes the window from the window
// service (core/window_service.h) and sees it as that view (windowView). A module window is taken
// by its letter (core/module_window.h, moduleView, frontModuleView) only where any module window
// will do: the one in front, or the one of a letter the caller names. The search among the run's
// windows by a view (existingViews) is only for the kinds of window that the frame itself declares
// and several subsystems' windows are: the module windows and the windows with period date fields.
// A window that the run has not created is not there: the look-ups give null, as they do in a till
// without windows.

#include <vector>

#include "core/module_window.h"
#include "core/till.h"
#include "ui/application.h"

namespace core {

// The run's window of the type when it has been created, not loaded.
template <class Window>
Window* existingWindow(const Till& till) {
    return till.app == nullptr ? nullptr : till.app->existingForm<Window>();
}

// Every created window that implements View.
template <class View>
std::vector<View*> existingViews(const Till& till) {
    return till.app == nullptr ? std::vector<View*>{} : till.app->formsWith<View>();
}

// The window (core/window_service.h) as View; null when it is null or no View.
template <class View>
View* windowView(ui::Form* window) {
    return dynamic_cast<View*>(window);
}

// The created module window of the letter, not loaded; null for a letter without one.
ui::Form* moduleWindow(const Till& till, char module);

// The module window of the letter as View; null when it has not been created or is no View.
template <class View>
View* moduleView(const Till& till, char module) {
    return dynamic_cast<View*>(moduleWindow(till, module));
}

// The module window in front (Till::currentModule) as View.
template <class View>
View* frontModuleView(const Till& till) {
    return moduleView<View>(till, till.currentModule);
}

// The view's window, loaded first when it has been unloaded, as the classic reference to a window
// loads it; null stays null.
template <class View>
View* loaded(View* view) {
    if (view != nullptr) dynamic_cast<ui::Form&>(*view).load();
    return view;
}

// Whether the view's window is loaded now.
template <class View>
bool isLoaded(const View& view) {
    return dynamic_cast<const ui::Form&>(view).isLoaded();
}

}  // namespace core
