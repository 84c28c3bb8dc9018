/*
 * Copies the listed card tables one after another from the resource folder into a test's program
 * folder, stopping with an exception at the first one absent.
 */
#include "tests/support/shipped_tables.h"

#include <filesystem>
#include <stdexcept>

#include "tests/support/till_fixture.h"

namespace testing_support {

void installShippedTables(const std::string& programFolder) {
    for (const char* name : kShippedTableNames) {
        const std::string source = resourceFolder() + name;
        if (!std::filesystem::is_regular_file(source)) {
            throw std::runtime_error(source + " is missing: build the target shipped_card_tables");
        }
        // The name is appended directly, so programFolder must already end in a slash.
        std::filesystem::copy_file(source, programFolder + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace testing_support
