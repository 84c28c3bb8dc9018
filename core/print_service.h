#pragma once
// The print dispatcher of the devices (devices/print_dispatch.h) as the folders built below or
// beside it call it: the settings, the campaign, the card and the reference payment lists and the
// settlement reprint print through it. The program start sets it as Till::services.printing.

#include <cstdint>

namespace ui {
class ListBox;
}  // namespace ui

namespace core {

struct Till;

class PrintService {
  public:
    virtual ~PrintService() = default;
    // Prints the list of the kind (devices::print_list), read from `list` where the kind takes
    // the caller's list.
    virtual void dispatchPrintList(Till& till, int16_t kind, ui::ListBox* list) const = 0;

  protected:
    PrintService() = default;
    PrintService(const PrintService&) = default;
    PrintService& operator=(const PrintService&) = default;
};

// The till's print dispatcher; std::logic_error when none is set.
const PrintService& printService(const Till& till);

}  // namespace core
