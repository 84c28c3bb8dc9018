/*
 * Runs payments and refunds on the till's card terminal and prints what the terminal sends
 * meanwhile. The payment and refund functions put their members on the shared component first,
 * then runTerminalCall starts the transaction with callbacks for window events, print text and
 * waiting on. An approved call leaves its receipt text in the work folder; a refused one shows a
 * message and writes nothing.
 */
#include "cards/emv_terminal.h"

#include <chrono>
#include <memory>

#include "cards/cards_state.h"
#include "core/main_window.h"
#include "core/menu_window.h"
#include "core/messages.h"
#include "core/print_service.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/till.h"
#include "platform/code_pages.h"
#include "platform/emv_terminal.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace cards {

using namespace platform::literals;
using platform::EmvMember;

namespace {

// A till without an application has no windows, so this and runWindowEvents then do nothing.
void setMainWindowEnabled(core::Till& till, bool enabled) {
    if (till.app == nullptr) return;
    core::mainWindow(till).setEnabled(enabled);
}

void runWindowEvents(core::Till& till) {
    if (till.app != nullptr) till.app->doEvents();
}

// The terminal's receipt text of the work folder, as it is spelt there.
std::string receiptTextPath(const core::Till& till) {
    return platform::resolvePath(till.workFolder + "kuitti.txt");
}

bool waitOnTerminal(core::Till& till) {
    return till.boxes.show(" Maksupääte ei vastaa. Odotetaanko edelleen ?"_w,
                           ui::kYesNo + ui::kIconQuestion, "Kysymys") == ui::kAnswerYes;
}

// Runs the transaction with MF disabled, the window events and the print events running.
bool runTerminalCall(core::Till& till, int16_t kind) {
    // Nothing in this function enables the window again: both callers do it themselves, on the
    // approved and on the refused path.
    setMainWindowEnabled(till, false);
    runWindowEvents(till);
    platform::EmvCallEvents events;
    events.runEvents = [&till] { runWindowEvents(till); };
    events.printText = [&till](const std::string& text) { printEmvTerminalText(till, text); };
    events.waitOn = [&till] { return waitOnTerminal(till); };
    // Seconds become whole milliseconds: 2.5 gives 2500, and any fraction of a millisecond is
    // dropped.
    events.patience =
        std::chrono::milliseconds(static_cast<int64_t>(till.companionWaitSeconds * 1000.0));
    int16_t transactionKind = kind;
    return emvTerminal(till).runTransaction(transactionKind, events);
}

}  // namespace

void keepTerminalReceipt(core::Till& till, const std::string& receiptText) {
    const std::string path = receiptTextPath(till);
    // Deleted before the write, so that a failed write does not leave an earlier transaction's
    // text to pass for this one's.
    core::deleteFileQuietly(till, path);
    try {
        core::replaceTextFile(till, path,
                              platform::withoutControlBytes(receiptText, true) + "\r\n");
    } catch (const platform::FileError&) {
        till.boxes.show("Maksupäätteen kuittitekstiä ei voitu tallentaa tiedostoon "_w + path +
                            ". Maksupäätteen tapahtuma on tehty, mutta kuitista puuttuu "
                            "maksupäätteen teksti."_w,
                        ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    }
}

void removeLeftTerminalReceiptWork(const core::Till& till) {
    core::removeLeftReplacementTold(till, receiptTextPath(till));
}

bool isEmvTerminalConfigured(core::Till& till, const std::string& setting) {
    (void)till;
    // A lookup that throws counts as no terminal, so callers get false and need no handler of
    // their own.
    try {
        if (!platform::isEmvFolderSetting(setting)) return setting.find('.') != std::string::npos;
        return !platform::findEmvCardProgram(setting).empty();
    } catch (const std::exception&) {
        return false;
    }
}

std::string emvTerminalSetting(const core::Till& till) {
    return till.registry.get("Asiakas", "EMV", till.programFolder);
}

platform::EmvTerminal& emvTerminal(core::Till& till) {
    // A component already in place is kept, which is how the tests supply a recording one. The
    // setting is not read here, because each payment or refund puts TerminalSetting afresh.
    if (!till.cards.emvTerminal) {
        till.cards.emvTerminal = std::make_shared<platform::EmvTerminalProgram>(till.programFolder);
    }
    return *till.cards.emvTerminal;
}

EmvApproval runEmvPayment(core::Till& till, int16_t kind, int32_t cents,
                          core::Message refusalMessage, const EmvApprovalKeeper& keep) {
    platform::EmvTerminal& terminal = emvTerminal(till);
    terminal.put(EmvMember::TerminalSetting, emvTerminalSetting(till));
    terminal.put(EmvMember::AmountInCents, cents);
    const std::string port = platform::upperCase(till.registry.get("Kuitit", "Portti", ""));
    // Compared in upper case, so "ing1" counts as ING. For such a port FlagB is not put at all,
    // rather than put as False; an unset port gets it.
    if (!port.starts_with("ING")) terminal.put(EmvMember::FlagB, true);
    terminal.put(EmvMember::FlagA, true);
    terminal.put(EmvMember::AmountInCents, cents);
    if (!runTerminalCall(till, kind)) {
        runWindowEvents(till);
        // The main window is still disabled while this message is up, so the cashier must answer
        // it before starting anything else.
        core::showMessage(till, refusalMessage, ui::kSystemModal);
        setMainWindowEnabled(till, true);
        return {};
    }
    // Copied into strings of its own before window events run again, so later use of the shared
    // component cannot change what is kept and returned.
    const EmvApproval approval{true, terminal.get(EmvMember::CardReference),
                               terminal.get(EmvMember::ResultText),
                               terminal.get(EmvMember::ReceiptText)};
    if (keep) keep(approval);
    setMainWindowEnabled(till, true);
    runWindowEvents(till);
    keepTerminalReceipt(till, approval.receiptText);
    return approval;
}

bool runEmvRefund(core::Till& till, int32_t cents, const std::string& cardReference) {
    platform::EmvTerminal& terminal = emvTerminal(till);
    // Disabled here already, before the members are put; runTerminalCall's own disabling then
    // changes nothing.
    setMainWindowEnabled(till, false);
    runWindowEvents(till);
    terminal.put(EmvMember::TerminalSetting, emvTerminalSetting(till));
    terminal.put(EmvMember::AmountInCents, cents);
    terminal.put(EmvMember::RefundReference, cardReference);
    if (!runTerminalCall(till, emv_kind::kRefund)) {
        core::showMessage(till, core::Message::terminalRefundFailed, ui::kSystemModal);
        setMainWindowEnabled(till, true);
        return false;
    }
    keepTerminalReceipt(till, terminal.get(EmvMember::ReceiptText));
    setMainWindowEnabled(till, true);
    return true;
}

void printEmvTerminalText(core::Till& till, const std::string& text) {
    if (till.app == nullptr) return;
    ui::ListBox& buffer = core::printBufferList(till);
    buffer.clear();
    const std::string windowsText = platform::sevenBitToAnsi(text);
    std::size_t start = 0;
    // "A\r\n\r\nB" is cut at 1, giving "A", and at 3, giving an empty line; start is then 5 and
    // "B" is left for the step after the loop.
    for (;;) {
        const std::size_t end = windowsText.find("\r\n", start);
        if (end == std::string::npos) break;
        buffer.addItem(windowsText.substr(start, end - start));
        start = end + 2;
    }
    // The terminal's last words are printed even when it left out the final line end.
    if (start < windowsText.size()) buffer.addItem(windowsText.substr(start));
    // Dispatched even when the text was empty and the buffer holds no lines.
    core::printService(till).dispatchPrintList(till, core::DocumentKind::preparedBuffer, nullptr);
    buffer.clear();
}

}  // namespace cards
