// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The three formats, each generated from the command's report sections: the
// CSV header and cells, the JSON object and the text block.
#pragma once

#include <string>
#include <vector>

#include "cli/report/field.h"
#include "cli/report/json_object.h"
#include "cli/report/output_writer.h"

namespace tavilo::cli::report {

class CsvWriter final : public OutputWriter {
  public:
    CsvWriter(const JobLayout& layout, std::ostream& out);
    void Begin() override;
    void Write(std::size_t row, std::span<const std::string> inputs,
               const DesignRecord& record) override;
    void WriteSummary(const DesignRecord& record) override;

  private:
    // One line: the cells of the sections of the rows, or of those after
    // them; the others' cells are left empty.
    void WriteLine(const Source& source, bool afterRows);
    std::vector<Section> sections_;
};

class JsonWriter final : public OutputWriter {
  public:
    JsonWriter(const JobLayout& layout, std::ostream& out);
    void Write(std::size_t row, std::span<const std::string> inputs,
               const DesignRecord& record) override;
    void WriteSummary(const DesignRecord& record) override;

  private:
    // One object: the fields of the rows, or of the sections after them.
    void WriteObject(const Source& source, bool afterRows);
    // A JSON field with its paths split once, for every row.
    struct JsonField {
        const Field* field;
        JsonPath path;
        JsonPath nullAt;
        bool afterRows;
    };
    std::vector<Section> sections_;
    std::vector<JsonField> fields_;
    JsonObject object_;  // kept from row to row, with its buffer
};

// One block per record, its sections one after another.
class TextWriter final : public OutputWriter {
  public:
    TextWriter(const JobLayout& layout, std::ostream& out, bool rowHeadings);
    void Write(std::size_t row, std::span<const std::string> inputs,
               const DesignRecord& record) override;

  private:
    std::vector<Section> sections_;
    bool rowHeadings_;
    bool first_ = true;
};

// A CSV cell: quoted when it holds a comma, a quote or a line break; bytes
// that are not UTF-8 become U+FFFD.
void AppendCsvCell(std::string& out, std::string_view text);

}  // namespace tavilo::cli::report
