/*
 * Answers each request for the printer object with null, unconditionally.
 */
#include "platform/ing_printer.h"

namespace platform {

std::unique_ptr<IngPrinter> MachineIngPrinters::make() {
    return nullptr;
}

}  // namespace platform
