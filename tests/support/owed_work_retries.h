#pragma once
// The two tries that follow work a commit could not do and the journal keeps owed: the next
// bracket (one that changes nothing of its own) and the next start. For tests that run each.
//
//     for (const auto& retry : testing_support::owedWorkRetries()) {
//         SCOPED_TRACE(retry.name);
//         ... the fault, then retry.run(*t) ...
//     }

#include <functional>
#include <vector>

#include "core/startup_check.h"
#include "core/till.h"
#include "core/write_mode_scope.h"

namespace testing_support {

struct OwedWorkRetry {
    const char* name;
    std::function<void(core::Till&)> run;
};

inline std::vector<OwedWorkRetry> owedWorkRetries() {
    return {{"the next bracket",
             [](core::Till& till) {
                 core::WriteModeScope bracket(till);
                 bracket.commit();
             }},
            {"the next start", [](core::Till& till) { core::checkDatabaseAtStart(till); }}};
}

}  // namespace testing_support
