// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The buffer shared by the writers, and the choice among them.
#include "cli/report/output_writer.h"

#include "cli/report/band_table_writer.h"
#include "cli/report/record_writers.h"

namespace tavilo::cli {

bool OutputWriter::Flush() {
    if (!buffer_.empty()) {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }
    out_.flush();
    return static_cast<bool>(out_);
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
