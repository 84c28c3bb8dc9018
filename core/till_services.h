#pragma once
// The services through which a folder calls a folder built above it. Each is an interface
// declared in the lowest folder whose callers all may include it, implemented in the folder that
// owns the work, and set once by the program start (app/program_start.cpp), which checks that
// every one is set before the first window opens. A call through a service that is not set is a
// programming error (std::logic_error naming the service), never a silent skip.

#include <string>

namespace core {

class ProgramFrame;
class CustomerDisplay;
class PrintService;
class ReportService;
class DayCloseService;
class CardService;
class ChainRegister;
class CreditReceipts;
class WindowService;

struct TillServices {
    // The module switch, the login initialisation and the responsible-seller dialog (app/).
    const ProgramFrame* frame = nullptr;
    // The customer display of the devices.
    const CustomerDisplay* customerDisplay = nullptr;
    // The print dispatcher of the devices.
    const PrintService* printing = nullptr;
    // The report window's runs and views, and the record sort of the reports.
    const ReportService* reports = nullptr;
    // The cash settlement and the account table of the day close.
    const DayCloseService* dayClose = nullptr;
    // The card terms update and the card tables report of the payment cards.
    const CardService* cards = nullptr;
    // The chain's central register of the settings (admin/).
    const ChainRegister* chainRegister = nullptr;
    // The sale's credit receipt, which the receipt composer of the devices makes.
    const CreditReceipts* creditReceipts = nullptr;
    // The windows of the subsystems that the folders below them work on.
    const WindowService* windows = nullptr;
};

// The name of the first service not set; empty when every one is.
std::string missingService(const TillServices& services);
// std::logic_error naming the first service not set.
void requireServices(const TillServices& services);

[[noreturn]] void throwMissingService(const char* name);

// The service, or std::logic_error naming it when it is not set.
template <class Service>
const Service& requiredService(const Service* service, const char* name) {
    if (service == nullptr) throwMissingService(name);
    return *service;
}

}  // namespace core
