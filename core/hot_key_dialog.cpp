/*
 * Raises the till's dialog flag for its lifetime; focus is held only if an application exists.
 */
#include "core/hot_key_dialog.h"

#include "core/till.h"

namespace core {

HotKeyDialog::HotKeyDialog(Till& till) : till_(till) {
    if (till_.app != nullptr) held_.emplace(*till_.app);
    till_.dialogOpenFlag = -1;
}

HotKeyDialog::~HotKeyDialog() {
    till_.dialogOpenFlag = 0;
}

}  // namespace core
