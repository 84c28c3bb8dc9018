#pragma once
// The run-wide state of the receipts and devices: the receipt printer's spool file and rest
// times, the one serial control that the receipt printer, the slip and label printers and the
// customer display share, the printer search results, the customer display, and the printing
// services of the machine.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/currency.h"
#include "platform/device_file.h"
#include "platform/ing_printer.h"
#include "platform/page_printer.h"
#include "platform/print_queues.h"
#include "platform/serial_port.h"

namespace core {
struct Till;
}  // namespace core

namespace devices {

// The sale window's serial communications control (cfmyy.MSC): each user sets the port number
// and the settings it needs, opens the port, sends and closes it. The port is open while
// `port` is.
struct SerialControl {
    platform::SerialPort port;
    int16_t commPort = 1;
    std::string settings = "9600,n,8,1";
};

// Where the raw or the driver back-end found the receipt printer among the installed queues; the
// search is repeated at each print until a queue matched.
struct PrinterSearch {
    bool found = false;
    int32_t position = 0;
};

// A job of a spool whose hand-over to a queue got no answer in time (devices/unanswered_job.h).
// `bytes` is how much of the spool's head that job carried.
struct UnansweredJob {
    std::string spool;
    std::string queue;
    int lastKnownJob = 0;
    std::size_t bytes = 0;
};

struct DevicesState {
    // The receipt spool file of the print or kick in hand ("DALMO.KPA" ...), in the program
    // folder; the device copies alternate between DALMO.KPA and DALMO.KPB.
    std::string currentSpoolFile;
    // When a receipt or drawer kick was last handed to a printer, and when a receipt was; day
    // numbers, 0 before the first.
    double lastPrintTime = 0;
    double lastReceiptTime = 0;
    // Running total of the inventory part of the goods receipt voucher, and of the product
    // window's inventory receipt: printed on them, started over by their print.
    platform::Currency inventoryVoucherTotal;

    SerialControl serialControl;

    // How long one write to a device, or one send of the customer display, may hold the till.
    int deviceTimeLimitMs = platform::kDeviceTimeLimitMs;
    // The login (Till::loginRunCount) during which the customer display did not drain in time:
    // it is left alone for the rest of that login and tried again at the next.
    std::optional<int32_t> customerDisplayGivenUpAtLogin;
    // The printers that made the till wait their whole limit, by device file or kPrintSystemKey,
    // with the login during which they did (devices/printer_health.h); the check they get while
    // so; and how many whole limits and checks the printers made the till wait in the run.
    std::map<std::string, int32_t> deadPrinters;
    int deadPrinterCheckMs = 1000;
    int limitsWaited = 0;
    int checksWaited = 0;
    // The login during which the cashier was told that the drawer's port names no device.
    std::optional<int32_t> kickWithoutDeviceToldAtLogin;
    // A drawer kick is being handed to its printer: a failure on the way is told as a drawer that
    // stayed shut, not as a document.
    bool kickInHand = false;
    // With kickInHand: the kick is in its spool. Before it is written there, a hand-over that
    // cannot begin leaves nothing of it to go out later.
    bool kickInSpool = false;
    // The spool files whose keeping the cashier was told of; told again for the next document.
    std::set<std::string> toldSpools;
    // The queues that hold their jobs without printing them, of which the cashier was told.
    std::set<std::string> pausedQueuesTold;
    // The spool files whose hand-over, answered inside the open write bracket, keeps its record
    // until the bracket commits (devices/print_handover.h); each held by the work queued for
    // after the commit, which a bracket taken back drops, and the entry with it.
    std::map<std::string, std::weak_ptr<const int>> handOversInBracket;
    // Hand-overs whose record could not be made to say what this run knows of them, by spool:
    // the digest of the bytes handed over, their count and how many the printer took (none for
    // one that never went, its record left by a failed removal). The run made again after a
    // bracket taken back drops what was taken without a question, and prints what never went.
    struct KnownHandOver {
        std::string digest;
        std::size_t bytes = 0;
        std::size_t taken = 0;
    };
    std::map<std::string, std::vector<KnownHandOver>> handOversKnownInRun;
    // The hand-over of each spool noted in this run and not yet answered, with how many of its
    // bytes the printer took so far: should its record outlive the answer, the run knows it.
    std::map<std::string, KnownHandOver> handOversInHand;
    // How many hand-overs a printer took inside write brackets in this run: a bracket taken back
    // after its count grew had handed its document to the printer.
    std::size_t handOversTakenInBrackets = 0;
    // The goods receipt's owed mark as the open write bracket found it before its first line
    // rewrote it (none: there was none, or it was not sealed), with the commit count then: every
    // line of that bracket seals it beside its own, since taking the bracket back puts it back.
    struct GoodsMarkBeforeBracket {
        uint64_t commits = 0;
        std::optional<std::string> bytes;
    };
    std::optional<GoodsMarkBeforeBracket> goodsMarkBeforeBracket;
    // The spools whose hand-over to the line-printer companion waits for the open write
    // bracket's commit (devices/spool_file.h), by spool: the hand-over's name, held as above.
    struct HandOverAtCommit {
        std::string name;
        std::weak_ptr<const int> held;
    };
    std::map<std::string, HandOverAtCommit> handOversAtCommit;
    // The last raw job number the print system gave, and a job left without an answer.
    std::optional<int> lastRawJob;
    std::optional<UnansweredJob> unansweredJob;
    // The A4 documents the voucher committed last composed in its bracket, in the owed mark's
    // layout (invoicing/owed_paid_documents.h); empty when it composed none. The after-sale copies
    // print these bytes: built again from the window, they would write the sale's mail file and
    // post its account lines once more.
    std::string saleA4Documents;

    // The printing of the machine: its queues (null: none can be reached), the text-page printer
    // of the desktop (null: none, as without a screen), and the maker of the ING printer object
    // (the program sets platform::MachineIngPrinters, which makes none on this platform; null, as
    // a maker that makes none: the object is not installed).
    platform::PrintQueues* printQueues = nullptr;
    platform::PagePrinter* pagePrinter = nullptr;
    platform::IngPrinterMaker* ingPrinterMaker = nullptr;
    // The application's current printer, which the raw and driver back-ends choose and the sheet
    // printer uses (empty: the default queue), and what their searches found.
    std::string currentPrinter;
    PrinterSearch rawPrinter;
    PrinterSearch driverPrinter;

    // The customer display: its 40 characters (columns 1-20 the upper line), its state (0 not
    // initialised, 1 initialised, -1 no display until the program restarts), its serial port
    // number and the byte codes built at initialisation (the On and Off codes only when it
    // shares the receipt printer's port).
    std::string customerDisplayBuffer = std::string(40, ' ');
    int16_t customerDisplayState = 0;
    int16_t customerDisplayPort = 0;
    std::string customerDisplayClearCodes;
    std::string customerDisplayOnCodes;
    std::string customerDisplayOffCodes;
};

}  // namespace devices
