// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The buffer shared by the writers, and the choice among them.
#include "cli/report/output_writer.h"

#include <cerrno>
#include <cstring>

#include "cli/report/band_table_writer.h"
#include "cli/report/record_writers.h"

namespace tavilo::cli {

std::optional<int> WriteAndFlush(std::ostream& out, std::string_view text) {
    // The stream keeps no reason for a failure; the write that failed left
    // it in errno.
    errno = 0;
    if (!text.empty()) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (out) return std::nullopt;
    return errno;
}

std::string OutputFailedMessage(int error) {
    std::string message = "tavilo-cli: cannot write to standard output";
    if (error != 0) message += std::string(": ") + std::strerror(error);
    return message;
}

bool OutputWriter::Flush() {
    if (!failed_) {
        if (const auto error = WriteAndFlush(out_, buffer_)) {
            failed_ = true;
            failureError_ = *error;
        }
    }
    // After a failure records are dropped, not kept: nothing more goes out.
    buffer_.clear();
    return !failed_;
}

std::unique_ptr<OutputWriter> MakeOutputWriter(OutputFormat format, const JobLayout& layout,
                                               std::ostream& out, bool rowHeadings) {
    switch (format) {
        case OutputFormat::Csv:
            return std::make_unique<report::CsvWriter>(layout, out);
        case OutputFormat::Json:
            return std::make_unique<report::JsonWriter>(layout, out);
        case OutputFormat::Text:
            break;
    }
    if (layout.textTable) return std::make_unique<BandTableWriter>(layout, out);
    return std::make_unique<report::TextWriter>(layout, out, rowHeadings);
}

}  // namespace tavilo::cli
