// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// A design job: one window command run on the in-memory window for a row of
// field texts. The command line, the batch reader and the writers know a job
// only by its description.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/jobs/design_record.h"

namespace tavilo::cli {

// How the command line gives an input.
enum class InputKind {
    FieldText,      // a text read as the window reads a field
    CapsChoice,     // air, vacuum or a number of pF
    FieldTextList,  // comma-separated field texts, one design each
    Number,         // a whole number, checked: not a window field
    TubeClass,      // the tube's class of operation: A, AB, B or C
};

// One input of a job: a command-line option and a batch column.
struct InputField {
    std::string_view option;  // long option, without the dashes
    std::string_view column;  // batch column name, and the output's name for it
    std::string_view label;   // readable name, for text output
    std::string_view unit;    // "" when it has none
    InputKind kind = InputKind::FieldText;
    // A value of 0 or below cannot be designed with: named as the cause when
    // the design has no finite result. For a Number: it must be above 0 (or
    // else 0 or more).
    bool mustBePositive = true;
    // May be left out: an option not given, a column a batch lacks, an
    // empty cell.
    bool optional = false;
    // The option's line in --help, when its label and unit do not say enough.
    std::string_view help = {};
    // An optional input that another may stand in for: a batch must have the
    // one column or the other (the plate impedance, or the operating point).
    std::optional<std::size_t> orInput = std::nullopt;
    // The optional input this one stands in for when given (the operating
    // point's inputs for the plate impedance, the coil for Q0).
    std::optional<std::size_t> standsInFor = std::nullopt;
};

// One result: its key in JSON (and in CSV, prefixed "text_") and how the text
// output names it.
struct ResultField {
    std::string_view key;
    std::string_view label;
    std::string_view unit;
};

// The report sections a command writes after its design, in order.
enum class SectionId {
    Tank,          // pi, analyze: the operating point and the C1 setting
    Analysis,      // analyze: match, harmonics, bandwidth
    Stress,        // analyze with --power: voltages and currents of the parts
    Spurious,      // analyze with --spurious-limit: the harmonics against it
    Losses,        // analyze with --coil-q or --cap-q: efficiency and the watts lost
    LSection,      // pil: the L section after the pi, and the stress of L2
    PiLComparison,  // analyze with --compare-pil: the harmonics of a pi-L beside
    CoilAccuracy,  // turns, inductance: the formula against the current sheet
    BandEdges,     // bands --edges: the centre's coil matched at the band's edges
    BandSummary,   // bands --edges: the capacitors' ranges over every band, once
};

struct JobLayout {
    std::string_view command;  // subcommand name
    std::string_view title;    // heading of the text output
    std::span<const InputField> inputs;
    std::span<const ResultField> results;
    bool hasQ0Bound = false;
    // Whether C1 was held at the capacitor's minimum (the pi network's
    // commands): a mark in the design.
    bool marksMinimumC1 = false;
    std::span<const SectionId> sections;
    bool takesBatch = true;  // --batch FILE
    // The text output lays every row out in one table (bands).
    bool textTable = false;
    // One design may be written as a netlist and a Touchstone file
    // (--netlist, --touchstone).
    bool exportsNetwork = false;
    // Takes --edges: the band's edges matched with the coil of its centre
    // (bands).
    bool takesEdges = false;
};

inline bool HasSection(const JobLayout& layout, SectionId section) {
    for (const SectionId id : layout.sections) {
        if (id == section) return true;
    }
    return false;
}

// A cell a job cannot use: which input, and why.
struct InputProblem {
    std::size_t input = 0;
    std::string message;
};

class Job {
  public:
    virtual ~Job() = default;
    virtual const JobLayout& Layout() const = 0;
    // Runs the command for the inputs, in the order of Layout().inputs, and
    // fills the record. Returns a problem, and designs nothing, when an input
    // that is not a field text is not one of its choices.
    virtual std::optional<InputProblem> Run(std::span<const std::string> inputs,
                                            DesignRecord& record) = 0;

  protected:
    Job() = default;
    Job(const Job&) = default;
    Job& operator=(const Job&) = default;
};

}  // namespace tavilo::cli
