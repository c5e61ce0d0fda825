// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The sections of a command's report, each a table of fields: the design
// first, then the sections its job lists, then the message.
#pragma once

#include <vector>

#include "cli/jobs/job.h"
#include "cli/report/field.h"

namespace tavilo::cli::report {

std::vector<Section> ReportSections(const JobLayout& layout);

// The default text block: the heading, then every labelled field on a line
// of its own with its unit, absent fields left out.
void AppendFieldList(std::string& out, const Section& section, const Source& source);

// The tables of the sections that a job's layout lists after its design, for
// the Network Analysis window. A section without tables of its own shows its
// text block: its first line as the heading, the others as notes.
platform::TableContent ReportTables(const JobLayout& layout, const Source& source);

// A number as the field's text style shows it.
std::string FieldNumberText(const Field& field, double value);

}  // namespace tavilo::cli::report
