/*
 * Asks, dials and hangs up through one connection layer, chosen anew for each call: the till's own
 * if it has one, otherwise a system object that lives just for that call. Dialling blocks the
 * caller until the settling time is over.
 */
#include "core/internet_dial_up.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "core/till.h"
#include "platform/internet_connection.h"
#include "ui/application.h"

namespace core {

namespace {

constexpr int64_t kLineSettleMs = 1000;
constexpr int kLineSettleStepMs = 50;

// The till's connection layer, or the system's own when the till has been given none.
template <class Use>
auto withConnection(Till& till, Use use) {
    if (till.internetConnection != nullptr) return use(*till.internetConnection);
    platform::SystemInternetConnection system;
    return use(system);
}

}  // namespace

bool isInternetConnected(Till& till) {
    return withConnection(till, [](platform::InternetConnection& c) { return c.connected(); });
}

bool connectInternet(Till& till) {
    const bool up = withConnection(till, [](platform::InternetConnection& c) {
        // The first success ends the chain; the last question catches a line that is up although
        // both dials reported failure.
        return c.autodial(platform::AutodialMode::Unattended) ||
               c.autodial(platform::AutodialMode::ForceOnline) || c.connected();
    });
    if (!up) return false;
    const int64_t start = till.clock.tickMs();
    // Waiting in steps of 50 ms lets the windows handle their events about 20 times during the
    // second.
    while (till.clock.tickMs() - start < kLineSettleMs) {
        if (till.app != nullptr) till.app->doEvents();
        till.clock.sleepMs(kLineSettleStepMs);
    }
    return true;
}

void hangUpDialUp(Till& till) {
    withConnection(till, [](platform::InternetConnection& c) {
        const std::optional<std::vector<int64_t>> listed = c.dialUpConnections();
        // No list means the listing failed, unlike an empty list, which merely gives the loop
        // nothing to do.
        if (!listed) return;
        for (const int64_t connection : *listed) c.hangUp(connection);
    });
}

}  // namespace core
