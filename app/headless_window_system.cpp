/*
 * Carries a start without a screen to its end: the constructor hooks the modal show of "cfsala",
 * and the hook prints the notice and closes that form as a user would.
 */
#include "app/headless_window_system.h"

#include "platform/text.h"

namespace app {

using namespace platform::literals;

std::string noScreenNotice() {
    return "NoxWin: ikkunoita ei voi näyttää (ei näyttöä tai --headless); ohjelma kävi "
           "käynnistyksen kirjautumisikkunaan asti ja päättyy."_w;
}

int ConsoleMessageBoxes::showNow(const std::string& prompt, int32_t style,
                                 const std::string& title) {
    // The title loses its padding here, so " VIRHETILANNE" is written as "VIRHETILANNE: " before
    // the prompt.
    out_ << platform::toUtf8(platform::trim(title)) << ": " << platform::toUtf8(prompt) << '\n';
    return HeadlessMessageBoxes::showNow(prompt, style, title);
}

HeadlessWindowSystem::HeadlessWindowSystem(std::ostream& out, std::ostream& errors)
    : out_(out), boxes_(errors) {
    backend_.whenModal("cfsala", [this] {
        // Flushed before the close below, which sets the program's end going.
        out_ << platform::toUtf8(noScreenNotice()) << std::endl;
        if (ui::Form* login = windows_.findForm("cfsala")) windows_.closeByUser(*login);
    });
}

// Without a user there are no events to wait for.
int HeadlessWindowSystem::runEventLoop() {
    return 0;
}

}  // namespace app
