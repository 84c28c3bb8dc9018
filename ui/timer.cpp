/*
 * Stores the tick at which the count began and works out the due time from it on demand. Restarts
 * and ticks both move that start and tell the application.
 */
#include "ui/timer.h"

#include "ui/application.h"
#include "ui/form.h"

namespace ui {

Timer::Timer(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlKind::Timer) {}

void Timer::resetOwn() {
    interval_ = 0;
    startedAt_ = 0;
}

void Timer::setInterval(int milliseconds) {
    interval_ = milliseconds < 0 ? 0 : milliseconds;
    changed(Property::Interval);
    restart();
}

void Timer::enabledChanged() {
    restart();
}

std::optional<int64_t> Timer::dueAtMs() const {
    if (!enabled() || interval_ <= 0 || !form().isLoaded()) return std::nullopt;
    return startedAt_ + interval_;
}

void Timer::restart() {
    startedAt_ = app().clock().tickMs();
    app().timersChanged();
}

void Timer::fire() {
    // The new count begins before the handler runs, so a handler that disables the timer or sets
    // its interval has the last word.
    startedAt_ = app().clock().tickMs();
    app().timersChanged();
    if (!eventsLive()) return;
    if (onTimer) {
        onTimer();
    } else if (arrayEvents() != nullptr && arrayEvents()->onTimer) {
        arrayEvents()->onTimer(index());
    }
}

}  // namespace ui
