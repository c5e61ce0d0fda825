// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The coil accuracy section: a list of values and, for a short coil, advice.
#include "cli/report/coil_accuracy_section.h"

#include "cli/report/sections.h"

namespace tavilo::cli::report {

namespace {

// Null unless the design succeeded and an accuracy was worked out. Every field then reads absent
// and the text section writes nothing.
const calc::CoilAccuracy* AccuracyOf(const Source& source) {
    const DesignRecord& record = source.record;
    if (record.status != DesignStatus::Designed || !record.coilAccuracy) return nullptr;
    return &*record.coilAccuracy;
}

// Reads one plain number member of the accuracy, for the fields with no further condition.
template <double calc::CoilAccuracy::*Member>
Value Number(const Source& source, std::size_t) {
    const calc::CoilAccuracy* accuracy = AccuracyOf(source);
    return accuracy != nullptr ? Value::Of(accuracy->*Member) : Value::Absent();
}

// The formula's difference, when the comparison can be made.
Value ReadDifference(const Source& source, std::size_t) {
    const calc::CoilAccuracy* accuracy = AccuracyOf(source);
    // A winding the formula cannot be compared against has no difference to report.
    if (accuracy == nullptr || !accuracy->comparable) return Value::Absent();
    return Value::Of(accuracy->wheelerDifferencePercent);
}

// Why the winding is no coil: null for one that is.
Value ReadNotPhysical(const Source& source, std::size_t) {
    const calc::CoilAccuracy* accuracy = AccuracyOf(source);
    if (accuracy == nullptr || accuracy->notPhysical.empty()) return Value::Absent();
    return Value::Of(std::string_view(accuracy->notPhysical));
}

Value ReadShortCoil(const Source& source, std::size_t) {
    const calc::CoilAccuracy* accuracy = AccuracyOf(source);
    // The short-coil flag is reported, true or false, whenever an accuracy exists.
    return accuracy != nullptr ? Value::Of(accuracy->wheelerReadsLow) : Value::Absent();
}

// The field list comes first, then the notes. "Not physical" takes precedence over "not
// comparable", while the short-coil warning is added independently of both.
void AppendCoilAccuracyText(std::string& out, const Section& section, const Source& source) {
    const calc::CoilAccuracy* accuracy = AccuracyOf(source);
    if (accuracy == nullptr) return;
    AppendFieldList(out, section, source);
    if (!accuracy->notPhysical.empty()) {
        out += "  Not a physical coil (" + accuracy->notPhysical + "): nothing to compare.\n";
    } else if (!accuracy->comparable) {
        out += "  The formula cannot be held against the current sheet for this winding.\n";
    }
    if (accuracy->wheelerReadsLow) {
        out +=
            "  Warning: the coil is shorter than 0.4 x its diameter. The formula reads\n"
            "  more than 0.5 % low for so short a coil: trust the current-sheet L.\n";
    }
}

}  // namespace

Section CoilAccuracySection() {
    using A = calc::CoilAccuracy;
    Section section{"coil accuracy",
                    {},
                    AppendCoilAccuracyText,
                    "The formula against the current sheet (Nagaoka's coefficient)"};
    // Most fields share "accuracy" as their last member. The difference and not_physical fields,
    // which can be absent on their own, pass their own paths instead.
    const std::string null = "accuracy";
    section.fields = {
        {"accuracy/length_to_diameter", "length_to_diameter", "Length / diameter", "",
         Number<&A::lengthToDiameter>, 0, null, TextStyle::Significant, 4},
        {"accuracy/nagaoka_k", "nagaoka_k", "Nagaoka's coefficient", "",
         Number<&A::nagaokaCoefficient>, 0, null, TextStyle::Decimals, 4},
        {"accuracy/current_sheet_uh", "current_sheet_uh", "Current-sheet L", "uH",
         Number<&A::currentSheetUh>, 0, null, TextStyle::Significant, 6},
        {"accuracy/wheeler_uh", "wheeler_uh", "", "", Number<&A::wheelerUh>, 0, null},
        {"accuracy/wheeler_difference_percent", "wheeler_difference_percent",
         "Formula's difference", "% (formula - current sheet)", ReadDifference, 0,
         "accuracy/wheeler_difference_percent", TextStyle::Significant, 3},
        {"accuracy/short_coil_warning", "short_coil_warning", "", "", ReadShortCoil, 0, null},
        {"accuracy/not_physical", "not_physical", "", "", ReadNotPhysical, 0,
         "accuracy/not_physical"},
    };
    return section;
}

}  // namespace tavilo::cli::report
