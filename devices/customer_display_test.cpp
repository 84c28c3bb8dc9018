/*
 * Checks the customer display by the bytes that reach a pseudo-terminal standing in for COM2,
 * together with the buffer and state left in the till. The Display fixture holds the settings and
 * the terminal, and receiptPrinterOn adds a receipt printer on the same or another port.
 * Expectations on received() cover only what came since the previous call, so the order of the
 * steps within a test matters. The cases run from buffer editing through code page and missing
 * port to sharing a port with the printer.
 */
#include "devices/customer_display.h"

#include <gtest/gtest.h>

#include <string>

#include "core/program_end.h"
#include "core/program_exit.h"
#include "devices/devices_state.h"
#include "devices/receipt_printing.h"
#include "platform/text.h"
#include "tests/support/device_till.h"
#include "tests/support/pseudo_terminal.h"

namespace devices {
namespace {

using namespace platform::literals;
using core::CustomerDisplayOperation;
using Op = CustomerDisplayOperation;
using testing_support::DeviceTill;
using testing_support::PseudoTerminal;

// Takes at most 40 characters, since the unsigned subtraction would wrap for a longer text.
std::string filled(const std::string& text) {
    return text + std::string(40 - text.size(), ' ');
}

// A display on a pseudo-terminal of its own (COM2), with clear codes and the Windows code page.
struct Display : DeviceTill {
    // The clear code 012 is the \x0c byte that starts the expected outputs. With WIN the text goes
    // out unconverted, so it can be compared directly with the buffer.
    Display() {
        set("DisplayPortti", "COM2");
        set("DisplayClear", "012/");
        set("DisplayMerkistö"_w, "WIN");
        device("COM2", display.devicePath());
        // The program exit reaches the display through this service, not by calling the device
        // functions directly.
        t->services.customerDisplay = &customerDisplayService();
    }
    // The receipt printer on a port, with no rest time and a cutter, "KUITTI" in its buffer, and
    // the display's On and Off codes set.
    void receiptPrinterOn(const std::string& port) {
        set("Portti", port);
        set("Viive", "0");
        set("Leikkuri", "027/105");
        set("DisplayOn", "027/061/001");
        set("DisplayOff", "027/061/002");
        fillBuffer({"KUITTI"});
    }
    PseudoTerminal display;
};

TEST(CustomerDisplay, Buffer) {
    struct Case {
        std::string name;
        Op op;
        std::string text;
        std::string buffer;
    };
    // Five characters longer than a display line: it runs on from the upper line, does not fit
    // right-aligned there, and is cut after 20 on the lower one.
    const std::string abc = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 characters
    // Dots show which columns an operation left alone; blanks would hide a wrongly cleared column.
    const std::string dots(40, '.');
    const std::vector<Case> cases = {
        {"blank", Op::Blank, "X", filled("")},
        {"upper", Op::Upper, "HINTA", "HINTA" + dots.substr(5)},
        {"upper runs into the lower line", Op::Upper, abc, abc + dots.substr(25)},
        {"upper right", Op::UpperRight, "12.50", dots.substr(0, 15) + "12.50" + dots.substr(20)},
        {"too long for the upper line", Op::UpperRight, abc, dots},
        {"lower", Op::Lower, "YHT", dots.substr(0, 20) + "YHT" + dots.substr(23)},
        {"lower right", Op::LowerRight, "99.00", dots.substr(0, 35) + "99.00"},
        {"lower right, whole", Op::LowerRight, dots + "X", dots},
        {"lower stops at column 40", Op::Lower, abc, dots.substr(0, 20) + abc.substr(0, 20)},
        {"reset keeps the text", Op::Reset, "X", dots},
        {"welcome", Op::Welcome, "X", "  SEURAAVA ASIAKAS  *    TERVETULOA    *"},
        {"closed", Op::TillClosed, "X", filled("   KASSA SULJETTU")},
        {"cancelled", Op::Cancelled, "X", filled("TAPAHTUMA PERUUTETTU")},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps state, buffer and received bytes from carrying over.
        Display d;
        d->devices.customerDisplayBuffer = dots;
        devices::setCustomerDisplayText(*d, c.op, c.text);
        EXPECT_EQ(d->devices.customerDisplayBuffer, c.buffer) << c.name;
        // Only the fixed texts go out at once.
        const std::string sent = d.display.received();
        EXPECT_EQ(sent, c.op >= Op::Welcome ? "\x0c" + c.buffer : "") << c.name;
    }
}

TEST(CustomerDisplay, SendsClearCodesAndTheTextInDosByDefault) {
    Display d;
    // Removing the setting, rather than setting it to DOS, is what tests the default.
    d->registry.remove("Kuitit", "DisplayMerkistö"_w);
    devices::setCustomerDisplayText(*d, Op::Blank, "");
    devices::setCustomerDisplayText(*d, Op::Upper, "Äijä"_w);
    devices::sendCustomerDisplay(*d);
    // In the DOS code page Ä is 8e and ä is 84. The four letters and 36 blanks make up the 40
    // characters.
    EXPECT_EQ(d.display.received(), "\x0c\x8eij\x84" + std::string(36, ' '));
    EXPECT_EQ(d->devices.customerDisplayState, 1);
    EXPECT_EQ(d.display.speed(), B9600);
    // The port stays open between texts.
    EXPECT_TRUE(d->devices.serialControl.port.isOpen());
}

TEST(CustomerDisplay, WithoutAPortDigitThereIsNoDisplayUntilRestart) {
    Display d;
    d.set("DisplayPortti", "");
    devices::setCustomerDisplayText(*d, Op::Welcome, "");
    EXPECT_EQ(d->devices.customerDisplayState, -1);
    // The port is valid again from here on, yet neither Reset nor Welcome may revive a display
    // once found absent.
    d.set("DisplayPortti", "COM2");
    devices::setCustomerDisplayText(*d, Op::Reset, "");
    devices::setCustomerDisplayText(*d, Op::Upper, "X");
    devices::setCustomerDisplayText(*d, Op::Welcome, "");
    EXPECT_EQ(d->devices.customerDisplayState, -1);
    EXPECT_EQ(d.display.received(), "");
    // The first Welcome filled the buffer before its send found no port; the later "X" was
    // ignored, so that text is still there.
    EXPECT_EQ(d->devices.customerDisplayBuffer, "  SEURAAVA ASIAKAS  *    TERVETULOA    *");
}

TEST(CustomerDisplay, OnThePrintersPortOnAndOffCodesFrameEverySerialReceipt) {
    Display d;
    // Lower case on purpose: it must count as the same port as the display's "COM2".
    d.receiptPrinterOn("com2");

    devices::setCustomerDisplayText(*d, Op::Welcome, "");
    const std::string welcome = "\x0c  SEURAAVA ASIAKAS  *    TERVETULOA    *";
    // The On codes 027/061/001 are the bytes 1b, "=" and 01, sent once as the port opens and ahead
    // of the clear code.
    EXPECT_EQ(d.display.received(), "\x1b=\x01" + welcome);
    printReceiptBuffer(*d, "");
    // Off codes first, so that the receipt goes to the printer, then the line and the cutter codes
    // 027/105.
    EXPECT_EQ(d.display.received(), "\x1b=\x02KUITTI\r\n\x1bi");
    // Printing puts the display back to state 0, so the next text initialises it again and repeats
    // the On codes.
    EXPECT_EQ(d->devices.customerDisplayState, 0);
    devices::setCustomerDisplayText(*d, Op::Welcome, "");
    EXPECT_EQ(d.display.received(), "\x1b=\x01" + welcome);

    // At the end of the program the display is told the till is closed and switched off.
    EXPECT_THROW(core::exitProgram(*d), core::ProgramExit);
    // The port is still open from the last welcome, so no On codes come before the closing text.
    EXPECT_EQ(d.display.received(), "\x0c" + filled("   KASSA SULJETTU") + "\x1b=\x02");
    EXPECT_FALSE(d->devices.serialControl.port.isOpen());
}

TEST(CustomerDisplay, OnItsOwnPortNoOnOrOffCodesAndItReopensItsPortAfterAPrint) {
    Display d;
    PseudoTerminal printer;
    d.device("COM1", printer.devicePath());
    // On and Off codes are set here too, but with the printer on COM1 none of them may show up in
    // the display's output.
    d.receiptPrinterOn("COM1");

    devices::setCustomerDisplayText(*d, Op::Cancelled, "");
    EXPECT_EQ(d.display.received(), "\x0c" + filled("TAPAHTUMA PERUUTETTU"));
    printReceiptBuffer(*d, "");
    EXPECT_EQ(printer.received(), "KUITTI\r\n\x1bi");
    // The same text arrives whole a second time, although the print in between used the serial
    // control for COM1.
    devices::setCustomerDisplayText(*d, Op::Cancelled, "");
    EXPECT_EQ(d.display.received(), "\x0c" + filled("TAPAHTUMA PERUUTETTU"));
    devices::closeCustomerDisplay(*d);
    // Closing sends nothing, because the Off codes were dropped when the two ports were found to
    // differ.
    EXPECT_EQ(d.display.received(), "");
    EXPECT_FALSE(d->devices.serialControl.port.isOpen());
}

}  // namespace
}  // namespace devices
