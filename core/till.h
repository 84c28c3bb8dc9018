#pragma once
// The run-wide state of one running till. Everything a procedure needs beyond its arguments is
// here and reached through the Till passed to it; two Till objects on one data folder behave as
// two tills sharing it. Till holds what the program frame and the record store own; each
// subsystem with run-wide values has its part, a member named after the subsystem, declared in
// that subsystem's folder.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bracket_journals.h"
#include "core/card_slip_texts.h"
#include "core/card_tables.h"
#include "core/control_record.h"
#include "core/customer_display.h"
#include "core/file_table.h"
#include "core/finished_change.h"
#include "core/index_entry.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/period_dates.h"
#include "core/print_after_commit.h"
#include "core/print_told_by_caller.h"
#include "core/settings_records.h"
#include "core/sign_in.h"
#include "core/till_pointer.h"
#include "core/till_services.h"
#include "core/type_over.h"
#include "customers/key_info_record.h"
#include "platform/clock.h"
#include "platform/currency.h"
#include "platform/fixed_string.h"
#include "platform/instance_lock.h"
#include "platform/mount_table.h"
#include "platform/registry.h"
#include "products/product_record.h"
#include "ui/message_box.h"
#include "users/person_record.h"

// The parts of the subsystems, each declared in its folder's *_state.h: a source that uses a part
// includes its header, so that a change of one part compiles again only what uses it.
namespace cards {
struct CardsState;
}
namespace customers {
struct CustomersState;
}
namespace dayclose {
struct DaycloseState;
}
namespace devices {
struct DevicesState;
}
namespace goodsin {
struct GoodsInState;
}
namespace products {
struct ProductsState;
}
namespace reports {
struct ReportsState;
}
namespace reports::engine {
struct ReportEngineState;
}
namespace sale {
struct SaleState;
}
namespace search {
struct SearchState;
}
namespace users {
struct UsersState;
}

namespace ui {
class Application;
class ListBox;
}  // namespace ui

namespace platform {
class InternetConnection;
class ProcessLauncher;
}  // namespace platform

namespace core {

struct Till;
// Opens the read set again where a file of it was closed by a failed bracket, when a slot of it
// is asked for outside a bracket (record_files.cpp).
void reopenReadSetOnDemand(Till& till, int slot);

struct TillParts;

struct Till {
    Till(platform::Registry& registry, platform::Clock& clock, ui::MessageBoxes& boxes);
    ~Till();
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
    // The mount table the data folder's mount is looked up in (core/startup_check.h): the
    // system's own, or a table a test gives.
    std::string mountTable = platform::kOwnMountTable;

    // Open files and the write-mode bracket, whose changes the rollback journal makes all or
    // nothing.
    BracketJournals rollbackJournal;
    FileTable files;
    int16_t writeModeDepth = 0;
    // An inner bracket was left half made: the outermost one cannot store the change.
    bool writeModeUnfinished = false;
    double transactionTime = 0;
    // Files left for programs outside the system (label jobs, mail files), which they may take
    // away at any moment and so cannot be rolled back: written in order once the outermost
    // bracket has committed, dropped when it is rolled back (runAfterCommit).
    std::vector<std::function<void(Till&)>> afterCommit;
    bool dataFilesClosed = false;
    // Stored changes a stopped run (this till's or another's) left unfinished, as the brackets and
    // reads of this run finished them before its own first commit: the start names them once the
    // user is signed in.
    std::vector<FinishedChange> finishedAfterStop;
    // What stands stored behind the documents printed now (core/print_after_commit.h).
    StoredBehindPrint storedBehindPrint;
    // The spool writes of a print whose caller tells their failure (core/print_told_by_caller.h).
    SpoolWritesToCaller spoolWritesToCaller;

    // Memory copies of the system records of DALMO.000 and of the till's pointer record.
    ControlRecord controlRecord;
    StoreRecord storeRecord;
    ReceiptSettingsRecord receiptSettings;
    BankSettingsRecord bankSettings;
    InvoiceSettingsRecord invoiceSettings;
    TillPointerRecord tillPointers;

    // The card slip's texts of the card payment being made (core/card_slip_texts.h).
    CardSlipTexts cardSlip;
    // The payment card tables as read from their files (core/card_tables.h).
    CardTables cardTables;

    // The item in front of the registers' windows and the sale, held between the search that
    // found it and the steps that show, edit, save or sell it later (core::holdFoundItem): the
    // index entry read last, itemFoundState (0 not found, 1 found, 2 found and changed so that the
    // save archives a version) and the item's buffer as its key calls for, a person or a product.
    // A look-up that only uses what it finds takes core::findItemByCode's value instead.
    IndexEntryRecord indexEntry;
    int16_t itemFoundState = 0;
    users::PersonRecord currentPerson;
    products::ProductRecord currentProduct;
    // The information record of DALMO.014 read last: a party's address block and notes, which
    // the parties' windows load and save and the search lists and reports search by
    // (core/key_info_search_text.h).
    customers::KeyInfoRecord keyInfo;

    // Who is signed in and who is selling.
    SignIn signIn;

    // Number formats: unit prices show three decimals (set at start when "Desimaalit" of section
    // "Asiakas" is not "2").
    bool threeDecimalPrices = false;
    // The desktop's decimal sign, for the texts formatted in the system's number format (the
    // customer display, the margin warning, the bookkeeping entries that outside programs read);
    // every other amount text uses ".". Finnish desktops write ",".
    char systemDecimalSeparator = ',';
    // The desktop's date separator, between the year and the month of the inventory lists' due
    // month; "." on a Finnish desktop.
    char systemDateSeparator = '.';

    // The windows of the run, reached by their types or, from a folder below a window's own, by
    // an interface the window implements (core/window_views.h); null in a till without windows.
    ui::Application* app = nullptr;
    // The report, benefit and purge dates with their journal limits (stepPeriodDate), and the
    // help number shown last (showFieldHelp).
    PeriodDates periodDates;
    int16_t lastFieldHelp = 0;
    // The entry fields of the module windows: what the first key typed into the field with the
    // focus does to its content, and -1 while a modal dialog of a module window is open.
    TypeOver replaceOnFirstKey = TypeOver::None;
    int16_t dialogOpenFlag = 0;

    // The key found or created last, with its number in DALMO.005 and its position in DALMO.006,
    // and the record the last key index search read.
    KeyRecord keyRecord;
    int32_t lastKeyRecordNumber = 0;
    int32_t lastKeyIndexPosition = 0;
    KeyRecord keyProbe;

    // Program start and end. The installation options of section "Asiakas" read at start:
    // installationVariant ("Sovitus", upper-cased), the VAT registration label ("AlvRek") with
    // the default VAT percent of new products that it implies, and frameColour ("Väri"), the
    // classic palette's number for the frame captions. Then the line separator, the module in
    // front ('M' the menu) and the lock that keeps a second copy of the program from running.
    std::string installationVariant;
    std::string vatRegistrationText;
    std::string defaultVatRateText;
    int16_t frameColour = 0;
    std::string lineSeparator = "\r\n";
    char currentModule = 'M';
    std::optional<platform::InstanceLock> instanceLock;
    // Login initialisations run so far, when this till last reloaded the shared settings of the
    // system records (0: never), and the shop's three header lines as the settings pages set them.
    int32_t loginRunCount = 0;
    double settingsLoadedTime = 0;
    std::string shopHeader1;
    std::string shopHeader2;
    std::string shopHeader3;

    // The launcher starts the companion programs (core/companion_start.h).
    platform::ProcessLauncher* launcher = nullptr;
    // Whether the computer is online (core/internet_dial_up.h); null: the system's own answer.
    platform::InternetConnection* internetConnection = nullptr;
    // The longest wait for the chain's information service to answer a lookup, in seconds.
    double chainLookupSeconds = 10;
    // How long a wait on a companion runs before the user is asked whether to wait on
    // (core/companion_wait.h).
    double companionWaitSeconds = 60;
    // While the till waits for a list companion's release file (core/companion_wait.h): Esc in
    // the field with the focus asks the wait to end without a list.
    bool awaitingCompanionRelease = false;
    bool companionReleaseCancelled = false;
    // Module switches running (one may run another: the menu from goods receipt, for example).
    // The menu's idle return waits while one runs, as its user may be answering its question.
    int16_t moduleSwitchDepth = 0;

    // The services through which the folders call the folders built above them, set by the
    // program start (core/till_services.h).
    TillServices services;

    // The parts of the subsystems, owned here and made with the Till (core/till.cpp).
  private:
    std::unique_ptr<TillParts> parts_;

  public:
    users::UsersState& users;
    search::SearchState& search;
    sale::SaleState& sale;
    products::ProductsState& products;
    devices::DevicesState& devices;
    cards::CardsState& cards;
    customers::CustomersState& customers;
    goodsin::GoodsInState& goodsin;
    reports::ReportsState& reports;
    reports::engine::ReportEngineState& reportEngine;
    dayclose::DaycloseState& dayclose;
};

}  // namespace core
