#pragma once
// The reports' work that folders built below them call (core/report_service.h): the program start
// sets it as Till::services.reports.

#include "core/report_service.h"

namespace reports {

const core::ReportService& reportServiceOfReports();

}  // namespace reports
