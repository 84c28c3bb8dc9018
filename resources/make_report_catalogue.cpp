// make_report_catalogue <source> <output>: builds the report catalogue DALMO.rpt from its
// readable source. A fault in the source stops the build instead of shipping a wrong catalogue.

#include <iostream>

#include "resources/report_catalogue.h"
#include "resources/source_tool.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_report_catalogue <source> <output>\n";
        return 2;
    }
    return resources::convertSource(argv[1], argv[2], resources::buildReportCatalogue,
                                    "report catalogue");
}
