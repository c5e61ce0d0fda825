// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The coil formula's accuracy, written.
#include "cli/output_coil_accuracy.h"

#include "cli/number_text.h"
#include "cli/output_json.h"
#include "cli/readable_number.h"
#include "cli/text_table.h"

namespace tavilo::cli {

// Writes a table of the length-to-diameter ratio, Nagaoka's coefficient and the current-sheet
// inductance. Notes on comparability and a short-coil warning follow it.
void AppendCoilAccuracyText(std::string& out, const calc::CoilAccuracy& accuracy) {
    out += "\nThe formula against the current sheet (Nagaoka's coefficient)\n";
    TextTable table;
    table.LeftAlign(1);
    table.AddRow({"Length / diameter", Significant(accuracy.lengthToDiameter, 4)});
    table.AddRow({"Nagaoka's coefficient", Decimals(accuracy.nagaokaCoefficient, 4)});
    table.AddRow({"Current-sheet L", Significant(accuracy.currentSheetUh, 6) + " uH"});
    // The difference row appears only when the formula can be held against the current sheet.
    if (accuracy.comparable) {
        table.AddRow({"Formula's difference", Significant(accuracy.wheelerDifferencePercent, 3) +
                                                  " % (formula - current sheet)"});
    }
    table.AppendTo(out);
    // A non-empty notPhysical reason comes first; the "cannot be held against" note is written
    // only when there is no such reason.
    if (!accuracy.notPhysical.empty()) {
        out += "  Not a physical coil (" + accuracy.notPhysical + "): nothing to compare.\n";
    } else if (!accuracy.comparable) {
        out += "  The formula cannot be held against the current sheet for this winding.\n";
    }
    // The warning does not depend on the notes above and can follow either of them.
    if (accuracy.wheelerReadsLow) {
        out +=
            "  Warning: the coil is shorter than 0.4 x its diameter. The formula reads\n"
            "  more than 0.5 % low for so short a coil: trust the current-sheet L.\n";
    }
}

// Starts with a comma, so the caller must already have opened a JSON object and written at least
// one member into it. The "accuracy" object is closed here in both branches.
void AppendCoilAccuracyJson(std::string& out, const calc::CoilAccuracy& accuracy) {
    out += ",\"accuracy\":{\"length_to_diameter\":";
    AppendJsonNumber(out, accuracy.lengthToDiameter);
    out += ",\"nagaoka_k\":";
    AppendJsonNumber(out, accuracy.nagaokaCoefficient);
    out += ",\"current_sheet_uh\":";
    AppendJsonNumber(out, accuracy.currentSheetUh);
    out += ",\"wheeler_uh\":";
    AppendJsonNumber(out, accuracy.wheelerUh);
    out += ",\"wheeler_difference_percent\":";
    AppendJsonNumber(out, accuracy.wheelerDifferencePercent);
    // Writes a JSON boolean literal, not a number.
    out +=
        accuracy.wheelerReadsLow ? ",\"short_coil_warning\":true" : ",\"short_coil_warning\":false";
    out += ",\"not_physical\":";
    // An empty reason becomes JSON null, and a non-empty one becomes a JSON string.
    if (accuracy.notPhysical.empty()) {
        out += "null}";
    } else {
        AppendJsonString(out, accuracy.notPhysical);
        out += '}';
    }
}

// Five column names, each led by a comma so they follow columns already written. wheeler_uh is
// written in JSON but has no CSV column.
void AppendCoilAccuracyCsvHeader(std::string& out) {
    out +=
        ",length_to_diameter,nagaoka_k,current_sheet_uh,wheeler_difference_percent,"
        "short_coil_warning";
}

// Must write as many cells as the header has columns, which is five.
void AppendCoilAccuracyCsvCells(std::string& out, const calc::CoilAccuracy* accuracy) {
    if (accuracy == nullptr) {
        // With no accuracy data, five empty cells keep the later columns in place.
        out += ",,,,,";
        return;
    }
    // Four numbers in the header's order; the flag then makes the fifth cell.
    for (const double value : {accuracy->lengthToDiameter, accuracy->nagaokaCoefficient,
                               accuracy->currentSheetUh, accuracy->wheelerDifferencePercent}) {
        out += ',';
        AppendShortest(out, value);
    }
    out += accuracy->wheelerReadsLow ? ",true" : ",false";
}

}  // namespace tavilo::cli
