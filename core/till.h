#pragma once
// The run-wide state of one running till. Everything a procedure needs beyond its arguments is
// here and reached through the Till passed to it; two Till objects on one data folder behave as
// two tills sharing it.

#include <string>

#include "core/control_record.h"
#include "core/file_table.h"
#include "core/settings_records.h"
#include "core/till_pointer.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "ui/message_box.h"

namespace core {

struct Till {
    Till(platform::Registry& registry, platform::Clock& clock, ui::MessageBoxes& boxes)
        : registry(registry), clock(clock), boxes(boxes) {}
    Till(const Till&) = delete;
    Till& operator=(const Till&) = delete;

    // Services of the operating system.
    platform::Registry& registry;
    platform::Clock& clock;
    ui::MessageBoxes& boxes;

    // Folders, each ending with "/": the shared data files, the chosen data set's own files, and
    // the program with its shipped files.
    std::string dataFolder;
    std::string workFolder;
    std::string programFolder;

    // Open files and the write-mode bracket.
    FileTable files;
    int16_t writeModeDepth = 0;
    double transactionTime = 0;
    bool dataFilesClosed = false;

    // Memory copies of the system records of DALMO.000 and of the till's pointer record.
    ControlRecord controlRecord;
    StoreRecord storeRecord;
    ReceiptSettingsRecord receiptSettings;
    BankSettingsRecord bankSettings;
    InvoiceSettingsRecord invoiceSettings;
    TillPointerRecord tillPointers;
};

}  // namespace core
