// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The record writers. Objects and rows are written directly rather than
// built as documents first: a batch of a million rows must not allocate a
// tree per row, and the numbers must be the shortest round-trip texts
// (std::to_chars), which JSON and CSV libraries do not promise.
#include "cli/report/record_writers.h"

#include "cli/report/sections.h"
#include "text/number_text.h"
#include "text/utf8_text.h"

namespace tavilo::cli::report {

namespace {

// Lines end in a line feed, as text on this system does; every RFC 4180
// reader accepts it.
constexpr char kLineEnd = '\n';

// True only for a strict descendant: "a/b" is under "a", but "ab" and "a" are not. An empty parent
// is never a parent, so nothing is skipped before a null has been written.
bool IsUnder(std::string_view path, std::string_view parent) {
    return !parent.empty() && path.size() > parent.size() && path.starts_with(parent) &&
           path[parent.size()] == '/';
}

}  // namespace

void AppendCsvCell(std::string& out, std::string_view text) {
    std::string safe;
    if (!text::IsPlainText(text)) {
        // CSV has no escapes: a control character that a terminal would obey
        // becomes U+FFFD; tabs and line breaks stay, quoted.
        std::string valid;
        // Invalid UTF-8 is made valid first, so the byte scan below sees only well-formed
        // sequences.
        text::AppendValidUtf8(valid, text);
        for (std::size_t i = 0; i < valid.size(); ++i) {
            const auto byte = static_cast<unsigned char>(valid[i]);
            // U+0080 to U+009F are encoded as 0xC2 followed by 0x80 to 0x9F. In valid UTF-8 the
            // second byte is at least 0x80, so checking <= 0x9F is enough. Both bytes become one
            // U+FFFD, hence the extra ++i.
            const bool c1 = byte == 0xC2 && i + 1 < valid.size() &&
                            static_cast<unsigned char>(valid[i + 1]) <= 0x9F;
            if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F ||
                c1) {
                safe += text::kReplacementCharacter;
                if (c1) ++i;
            } else {
                safe += valid[i];
            }
        }
        // text now views safe, which lives to the end of the function.
        text = safe;
    }
    // Quoting happens only when needed. Inside the quotes each quote is doubled, so a"b becomes
    // "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

CsvWriter::CsvWriter(const JobLayout& layout, std::ostream& out)
    : OutputWriter(layout, out), sections_(ReportSections(layout)) {}

// The header names the fields that have a CSV column, in section order. It uses the same filter as
// WriteLine, so the names line up with the cells.
void CsvWriter::Begin() {
    std::string& out = Buffer();
    bool first = true;
    for (const Section& section : sections_) {
        for (const Field& field : section.fields) {
            if (field.csv.empty()) continue;
            if (!first) out += ',';
            first = false;
            out += field.csv;
        }
    }
    out += kLineEnd;
    Commit();
}

void CsvWriter::Write(std::size_t row, std::span<const std::string> inputs,
                      const DesignRecord& record) {
    WriteLine(Source{Layout(), row, inputs, record}, false);
}

void CsvWriter::WriteSummary(const DesignRecord& record) {
    WriteLine(Source{Layout(), 0, {}, record}, true);
}

void CsvWriter::WriteLine(const Source& source, bool afterRows) {
    std::string& out = Buffer();
    bool first = true;
    for (const Section& section : sections_) {
        for (const Field& field : section.fields) {
            if (field.csv.empty()) continue;
            if (!first) out += ',';
            first = false;
            // The separator is written before this check, so a field of the other kind still takes
            // its column, left empty. Every line therefore has as many cells as the header.
            if (section.afterRows != afterRows) continue;
            const Value value = field.read(source, field.index);
            switch (value.kind) {
                // An absent value writes nothing, leaving an empty cell between the commas.
                case Value::Kind::Absent:
                    break;
                case Value::Kind::Number:
                    text::AppendShortest(out, value.number);
                    break;
                case Value::Kind::Count:
                    out += std::to_string(value.count);
                    break;
                case Value::Kind::Boolean:
                    out += value.boolean ? field.csvTrue : field.csvFalse;
                    break;
                case Value::Kind::Text:
                    AppendCsvCell(out, value.text);
                    break;
            }
        }
    }
    out += kLineEnd;
    Commit();
}

JsonWriter::JsonWriter(const JobLayout& layout, std::ostream& out)
    : OutputWriter(layout, out), sections_(ReportSections(layout)) {
    for (const Section& section : sections_) {
        for (const Field& field : section.fields) {
            if (field.json.empty()) continue;
            fields_.push_back({&field, JsonPath::Split(field.json),
                               field.nullAt.empty() ? JsonPath{} : JsonPath::Split(field.nullAt),
                               section.afterRows});
        }
    }
    // Pointers are taken only once fields_ is complete, because push_back into a vector that is
    // still growing could move its elements and leave earlier pointers dangling.
    std::vector<JsonPath*> paths;
    for (JsonField& json : fields_) {
        paths.push_back(&json.path);
        paths.push_back(&json.nullAt);
    }
    // The paths of every field, nullAt included, go to ShareEqualKeys together, so it sees them
    // all at once.
    ShareEqualKeys(paths);
}

void JsonWriter::Write(std::size_t row, std::span<const std::string> inputs,
                       const DesignRecord& record) {
    WriteObject(Source{Layout(), row, inputs, record}, false);
}

void JsonWriter::WriteSummary(const DesignRecord& record) {
    WriteObject(Source{Layout(), 0, {}, record}, true);
}

// The object is reused from row to row. When a field is absent and has a nullAt, null is written
// at that path, and later fields under it are skipped. For example, with fields "x/a" and "x/b"
// and nullAt "x", an absent "x/a" writes "x": null, and "x/b" is then left out.
void JsonWriter::WriteObject(const Source& source, bool afterRows) {
    JsonObject& object = object_;
    object.Open();
    // The last path written as null: what lies under it is left out.
    std::string_view nulled;
    for (const JsonField& json : fields_) {
        if (json.afterRows != afterRows) continue;
        const Field& field = *json.field;
        if (IsUnder(field.json, nulled)) continue;
        const Value value = field.read(source, field.index);
        switch (value.kind) {
            case Value::Kind::Absent:
                // Nothing is written when the field has no nullAt, or when that path has already
                // been written as null or lies under one.
                if (field.nullAt.empty() || field.nullAt == nulled ||
                    IsUnder(field.nullAt, nulled)) {
                    break;
                }
                object.Null(json.nullAt);
                nulled = field.nullAt;
                break;
            case Value::Kind::Number:
                object.Number(json.path, value.number);
                break;
            case Value::Kind::Count:
                object.Count(json.path, value.count);
                break;
            case Value::Kind::Boolean:
                object.Boolean(json.path, value.boolean);
                break;
            case Value::Kind::Text:
                object.String(json.path, value.text);
                break;
        }
    }
    object.CloseInto(Buffer());
    // Each object ends its own line, so a batch is one JSON object per line.
    Buffer() += '\n';
    Commit();
}

TextWriter::TextWriter(const JobLayout& layout, std::ostream& out, bool rowHeadings)
    : OutputWriter(layout, out), sections_(ReportSections(layout)), rowHeadings_(rowHeadings) {}

void TextWriter::Write(std::size_t row, std::span<const std::string> inputs,
                       const DesignRecord& record) {
    std::string& out = Buffer();
    // A blank line separates records, with none before the first.
    if (!first_) out += '\n';
    first_ = false;
    const Source source{Layout(), row, inputs, record, rowHeadings_};
    for (const Section& section : sections_) {
        // Sections written after the rows are skipped here. A section's own text function is used
        // when it has one, otherwise the default field list.
        if (section.afterRows) continue;
        if (section.text != nullptr) {
            section.text(out, section, source);
        } else {
            AppendFieldList(out, section, source);
        }
    }
    Commit();
}

}  // namespace tavilo::cli::report
