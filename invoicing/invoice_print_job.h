#pragma once
// The job being built, DAL03.DAX of the work folder: an invoice document held in memory while its
// header and print lines are written, then saved whole. It starts as the 30 empty header records
// with the write position at record 31; the print lines go one after the other from there. A
// write at a position ends the job at that record, so a part written again from an earlier
// record (a receipt in place of the body) leaves nothing of the old one behind it.

#include <cstdint>
#include <string>
#include <string_view>

namespace invoicing {

class InvoicePrintJob {
  public:
    InvoicePrintJob();

    // A header record (1 to 30); the position and the end stay.
    void setHeader(int32_t record, std::string_view text);
    // The next print line at the position; the job then ends with it.
    void write(std::string_view text);
    // A record written at `record` (1 on), the position then after it; the job ends with it.
    void writeAt(int32_t record, std::string_view text);

    // The record the next write goes to.
    int32_t nextRecord() const { return next_; }
    int32_t recordCount() const;
    // Record n (1 on), 84 characters; blanks past the end.
    std::string record(int32_t n) const;
    // The file's bytes.
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
    int32_t next_;
};

// DAL03.DAX of the work folder (a folder ending with "/").
std::string printJobPath(const std::string& workFolder);
// Writes the job as the file `path`, replacing what it held. Throws platform::FileError.
void saveInvoicePrintJob(const InvoicePrintJob& job, const std::string& path);

}  // namespace invoicing
