#pragma once
// The cash drawer, opened with the installation's drawer settings; nothing happens when no drawer
// is configured.
//
// STAND-IN until the devices are built: records its call ("openCashDrawer") in
// Till::standInCalls and reads no setting and opens nothing.

namespace core {
struct Till;
}  // namespace core

namespace devices {

void openCashDrawer(core::Till& till);

}  // namespace devices
