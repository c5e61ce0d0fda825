// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// A report is a list of sections; a section is a table of fields. One field
// row says where a value goes in every format (its JSON path, its CSV column,
// its text label and unit) and how to read it from a design record, so the
// formats are generated from the same rows and cannot drift apart.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/jobs/design_record.h"
#include "cli/jobs/job.h"
#include "platform/table_content.h"

namespace tavilo::cli::report {

// One value of one record, as a field reads it.
struct Value {
    enum class Kind { Absent, Number, Count, Boolean, Text };
    Kind kind = Kind::Absent;
    double number = 0.0;
    std::size_t count = 0;
    bool boolean = false;
    std::string_view text = {};  // into the record or the inputs, valid while they are

    static Value Absent() { return {}; }
    static Value Of(double v) { return {Kind::Number, v}; }
    static Value OfCount(std::size_t v) { return {Kind::Count, 0.0, v}; }
    static Value Of(bool v) { return {Kind::Boolean, 0.0, 0, v}; }
    static Value Of(std::string_view v) { return {Kind::Text, 0.0, 0, false, v}; }
};

// What a field reads from: the record, and the texts given for it.
struct Source {
    const JobLayout& layout;
    std::size_t row = 0;
    std::span<const std::string> inputs;
    const DesignRecord& record;
    bool rowHeading = false;  // the text format names the row (a batch)
};

// How the text format shows a number; the machine formats always write the
// shortest text that reads back as the same double.
enum class TextStyle {
    Shortest,     // 35, 0.1
    Decimals,     // fixed, `digits` decimals
    Significant,  // `digits` significant digits
};

struct Field {
    // Where the value sits in the record's JSON object: keys separated by
    // '/', a number being an index into an array ("analysis/harmonic_db/0").
    // Empty: not in JSON.
    std::string json = {};
    // Its CSV column. Empty only for a value that the CSV already holds under
    // another column, or that the column's own name says.
    std::string csv = {};
    // How the text format names it; empty when a section's own text layout
    // shows it.
    std::string_view label = {};
    std::string_view unit = {};
    Value (*read)(const Source&, std::size_t index) = nullptr;
    std::size_t index = 0;  // handed to read: the harmonic, the result...
    // When the value is absent, JSON writes null at this path (the field's own
    // or a parent object's, once), or leaves the value out when it is empty.
    std::string nullAt = {};
    TextStyle style = TextStyle::Shortest;
    int digits = 0;
    // How CSV writes a boolean: "true"/"false", or words such as pass/fail.
    std::string_view csvTrue = "true";
    std::string_view csvFalse = "false";
};

struct Section;

// Appends a section's block of the text format.
using TextLayout = void (*)(std::string& out, const Section& section, const Source& source);
// Appends a section's tables, as the desktop's Network Analysis window shows
// them: the same texts as the text block, in rows and columns.
using TableLayout = void (*)(platform::TableContent& out, const Section& section,
                             const Source& source);

struct Section {
    std::string_view name = {};
    std::vector<Field> fields = {};
    // The text block; the default lists each labelled field, one a line.
    TextLayout text = nullptr;
    // The text block's heading, for the default layout.
    std::string_view heading = {};
    // The tables; without them the window shows the text block's lines.
    TableLayout tables = nullptr;
    // Written once after every row, from a record of its own (WriteSummary),
    // not with each row: the bands' summary. It follows the message.
    bool afterRows = false;
};

}  // namespace tavilo::cli::report
