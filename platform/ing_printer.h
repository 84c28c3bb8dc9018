#pragma once
// The ING receipt printer's own programming object: four calls open its port, send a printer
// command, print a text and close. Nothing of it exists on this platform, so an installation
// finds it missing; the calls are kept so that a machine that provides it can plug it in. Each
// call tells whether it went through.

#include <memory>
#include <string>

namespace platform {

class IngPrinter {
  public:
    virtual ~IngPrinter() = default;
    virtual bool openPort(const std::string& port) = 0;
    virtual bool printerCommand(const std::string& command) = 0;
    virtual bool printText(const std::string& text) = 0;
    virtual bool close() = 0;
};

// Makes the object for one print, on a machine that provides it.
class IngPrinterMaker {
  public:
    virtual ~IngPrinterMaker() = default;
    // Null when the object cannot be made.
    virtual std::unique_ptr<IngPrinter> make() = 0;
};

// The maker of this machine, which the program sets: no machine of this platform provides the
// object, so it makes none and the receipt goes through the desktop's printing.
class MachineIngPrinters final : public IngPrinterMaker {
  public:
    std::unique_ptr<IngPrinter> make() override;
};

}  // namespace platform
