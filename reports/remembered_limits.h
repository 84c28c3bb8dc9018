#pragma once
// The remembered limits of the reports, rapo<NNN>.ini of the work folder (see report_window.h):
// what the start does with what a write of them cut short left.

namespace core {
struct Till;
}  // namespace core

namespace reports {

// At the start, before this run writes any of them: the work names of the remembered limits'
// files that a write cut short (a kill, a power cut) left in the work folder go
// (core::removeLeftWorkNameTold). Only this till writes there: a till whose work folder is the
// shared data folder (till 01) is the only one whose limits lie in it, and every other till keeps
// its own in a work folder of its own. Names of another making are left as they stand.
void removeLeftRememberedLimitsWork(const core::Till& till);

}  // namespace reports
