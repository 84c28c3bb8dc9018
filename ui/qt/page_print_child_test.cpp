#include "ui/qt/page_print_child.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/page_print_request.h"
#include "platform/text.h"
#include "tests/support/bounded_child.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/temp_folder.h"

namespace ui::qt {
namespace {

using testing_support::PlantedKind;

// The printing program started on a request name where something else than a file stands, in a
// child that a hang would leave unended: the child says its exit status and its error output.
testing_support::ChildOutcome startOnRequest(const std::string& request,
                                             const std::string& errors) {
    return testing_support::runInChild([&] {
        const int told = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (told < 0 || ::dup2(told, STDERR_FILENO) < 0) return std::string("no error output");
        std::string option(platform::kPagePrintOption);
        std::string name = request;
        char program[] = "noxwin";
        char* argv[] = {program, option.data(), name.data(), nullptr};
        const int status = runPagePrint(3, argv);
        return std::to_string(status) + "|" + testing_support::readBytes(errors);
    });
}

// A pipe, a socket, a device, a folder or a link at the request's name neither holds the printing
// up nor is read: the program ends as for a request it cannot read (the till hears "not
// printed"), naming what stands there. A hard link is only read, which changes nothing.
TEST(PagePrintChild, AnythingButAFileAtTheRequestsNameIsNamedWithoutWaiting) {
    for (const PlantedKind kind : testing_support::plantableKinds()) {
        if (kind == PlantedKind::HardLink) continue;
        SCOPED_TRACE(testing_support::describe(kind));
        const testing_support::TempFolder folder;
        // Not a request either, should the link be followed.
        testing_support::writeBytes(folder.file("muualla"), "ei pyyntö");
        testing_support::plant(kind, folder.file("pyynto"), folder.file("muualla"));
        const auto outcome = startOnRequest(folder.file("pyynto"), folder.file("virheet"));
        ASSERT_TRUE(outcome.ended) << "the printing program hung at the request's name";
        ASSERT_TRUE(outcome.said.starts_with("2|")) << outcome.said;
        const std::string told = outcome.said.substr(2);
        EXPECT_NE(told.find(platform::toUtf8(testing_support::toldAs(kind))), std::string::npos)
            << told;
        EXPECT_NE(told.find(folder.file("pyynto")), std::string::npos) << told;
    }
}

}  // namespace
}  // namespace ui::qt
