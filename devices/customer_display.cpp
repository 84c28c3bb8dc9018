/*
 * Keeps a 40-character text for the customer display and sends it over the serial control.
 * setCustomerDisplayText edits the buffer, and sendCustomerDisplay reads the settings on first
 * use, opens the port when needed and writes the whole text. customerDisplayState steers both: 0
 * means the settings must be read at the next send, 1 ready, -1 no display. Timeouts are kept
 * apart from that state, as the login count at which the display was given up. The class at the
 * end passes the core's calls on to these functions.
 */
#include "devices/customer_display.h"

#include "core/till.h"
#include "devices/device_settings.h"
#include "devices/devices_state.h"
#include "devices/serial_control.h"
#include "platform/code_pages.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace devices {
namespace {

using namespace platform::literals;
using core::CustomerDisplayOperation;

constexpr int kWidth = 40;
constexpr int kLineWidth = 20;

// Cuts or pads to exactly 40 characters, the length writeAt relies on when it computes the room
// left after the start.
std::string filled(const std::string& text) {
    std::string line = text.substr(0, kWidth);
    line.resize(kWidth, ' ');
    return line;
}

// Overwrites the buffer from a 1-based column with as much of the text as fits up to column 40;
// a start before column 1 changes nothing.
void writeAt(std::string& buffer, long column, const std::string& text) {
    if (column < 1 || column > kWidth) return;
    const std::size_t start = static_cast<std::size_t>(column - 1);
    // As many characters are replaced as are written, so the buffer keeps its length. From column
    // 21 there is room for 20, so a 25-character text loses its last five.
    buffer.replace(start, std::min(text.size(), buffer.size() - start), text, 0,
                   std::min(text.size(), buffer.size() - start));
}

void initialise(core::Till& till) {
    DevicesState& devices = till.devices;
    const std::string displayPort = deviceSetting(till, "DisplayPortti");
    devices.customerDisplayPort = static_cast<int16_t>(portDigit(displayPort));
    if (devices.customerDisplayPort == 0) {
        devices.customerDisplayState = -1;
        return;
    }
    // An open port must be closed before the number changes; otherwise sendCustomerDisplay would
    // find it open and write to the old port.
    closeSerialPort(till);
    devices.serialControl.commPort = devices.customerDisplayPort;
    devices.customerDisplayClearCodes = codeListBytes(deviceSetting(till, "DisplayClear"));
    devices.customerDisplayOnCodes = codeListBytes(deviceSetting(till, "DisplayOn"));
    devices.customerDisplayOffCodes = codeListBytes(deviceSetting(till, "DisplayOff"));
    // The port names are compared without regard to case. Emptied lists are what later tells the
    // send and close functions to leave the On and Off codes out.
    if (platform::upperCase(displayPort) != platform::upperCase(deviceSetting(till, "Portti"))) {
        devices.customerDisplayOnCodes.clear();
        devices.customerDisplayOffCodes.clear();
    }
    devices.customerDisplayState = 1;
}

bool displayGivenUp(const core::Till& till) {
    // No reset is needed: the mark stops matching once loginRunCount has moved on.
    return till.devices.customerDisplayGivenUpAtLogin == till.loginRunCount;
}

// Each sale would otherwise wait the whole limit on it: it rests until the next login, and the
// cashier learns why it stands still.
void giveUpDisplay(core::Till& till) {
    till.devices.customerDisplayGivenUpAtLogin = till.loginRunCount;
    till.boxes.show(
        "Asiakasnäyttö (COM"_w + std::to_string(till.devices.customerDisplayPort) +
            ") ei vastannut ajoissa.\r\nSitä ei käytetä ennen seuraavaa kirjautumista."_w,
        ui::kOkOnly + ui::kIconExclamation, " Asiakasnäyttö"_w);
}

}  // namespace

void sendCustomerDisplay(core::Till& till) {
    DevicesState& devices = till.devices;
    if (devices.customerDisplayState == -1) return;
    if (devices.customerDisplayState == 0) {
        initialise(till);
        if (devices.customerDisplayState == -1) return;
    }
    // A display that did not drain in time is not waited on again during this login.
    if (displayGivenUp(till)) return;
    // Only a timeout gives the display up; any other failure counts as drained, and the next step
    // is tried.
    const auto drained = [&](const platform::DeviceWrite& sent) {
        if (sent.timedOut) giveUpDisplay(till);
        return !sent.timedOut;
    };
    // A step that fails is passed over and the next one runs: the display never stops the till.
    if (!serialPortOpen(till)) {
        devices.serialControl.settings = "9600,n,8,1";
        // The serial control is not the display's alone, so port and settings are set again before
        // each opening.
        devices.serialControl.commPort = devices.customerDisplayPort;
        if (openSerialPort(till) && !devices.customerDisplayOnCodes.empty() &&
            !drained(serialOutput(till, devices.customerDisplayOnCodes))) {
            // After a timeout on the On codes the text is not tried, which would mean a second
            // wait.
            return;
        }
    }
    if (platform::upperCase(deviceSetting(till, "DisplayMerkistö"_w, "Dos")) == "DOS")
        devices.customerDisplayBuffer = platform::ansiToDos(devices.customerDisplayBuffer);
    drained(serialOutput(till, devices.customerDisplayClearCodes + devices.customerDisplayBuffer));
}

void setCustomerDisplayText(core::Till& till, CustomerDisplayOperation operation,
                            const std::string& text) {
    DevicesState& devices = till.devices;
    if (devices.customerDisplayState == -1) return;
    std::string& buffer = devices.customerDisplayBuffer;
    const long length = static_cast<long>(text.size());
    switch (operation) {
        case CustomerDisplayOperation::Reset:
            // State 0 makes the next send read the settings again, while the text in the buffer
            // stays. An absent display has already returned above, so Reset does not bring it
            // back.
            devices.customerDisplayState = 0;
            closeSerialPort(till);
            return;
        case CustomerDisplayOperation::Blank:
            buffer = filled("");
            return;
        case CustomerDisplayOperation::Upper:
            writeAt(buffer, 1, text);
            return;
        case CustomerDisplayOperation::UpperRight:
            // Five characters start at column 16 and end at 20. With 25 the column would be -4,
            // which writeAt ignores.
            writeAt(buffer, kLineWidth - length + 1, text);
            return;
        case CustomerDisplayOperation::Lower:
            writeAt(buffer, kLineWidth + 1, text);
            return;
        case CustomerDisplayOperation::LowerRight:
            writeAt(buffer, kWidth - length + 1, text);
            return;
        case CustomerDisplayOperation::Welcome:
            buffer = filled("  SEURAAVA ASIAKAS  *    TERVETULOA    *");
            break;
        case CustomerDisplayOperation::TillClosed:
            buffer = filled("   KASSA SULJETTU");
            break;
        case CustomerDisplayOperation::Cancelled:
            buffer = filled("TAPAHTUMA PERUUTETTU");
            break;
    }
    // The comparison relies on the enumeration order: buffer-only operations must stay below
    // Welcome.
    if (static_cast<int16_t>(operation) >= static_cast<int16_t>(CustomerDisplayOperation::Welcome))
        sendCustomerDisplay(till);
}

void closeCustomerDisplay(core::Till& till) {
    if (!serialPortOpen(till)) return;
    // A display that was given up gets no Off codes, which could cost another wait, but its port
    // is closed all the same.
    if (!till.devices.customerDisplayOffCodes.empty() && !displayGivenUp(till))
        serialOutput(till, till.devices.customerDisplayOffCodes);
    closeSerialPort(till);
}

namespace {

class DisplayOfTheDevices final : public core::CustomerDisplay {
  public:
    void setText(core::Till& till, CustomerDisplayOperation operation,
                 const std::string& text) const override {
        devices::setCustomerDisplayText(till, operation, text);
    }
    void close(core::Till& till) const override { devices::closeCustomerDisplay(till); }
    // The devices:: qualifier is needed: the bare name would find this method and call it without
    // end.
    void closeSerialPort(core::Till& till) const override { devices::closeSerialPort(till); }
};

}  // namespace

const core::CustomerDisplay& customerDisplayService() {
    // Built at the first call and kept until the program ends, so its address can be stored in the
    // till's services. It has no data of its own.
    static const DisplayOfTheDevices display;
    return display;
}

}  // namespace devices
