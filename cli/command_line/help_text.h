// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The texts of --help. The man page is made from them by help2man, so they
// are laid out for it too: "Usage:" and "or:" lines, tagged lists, headings
// ending in a colon, and examples after "$ ".
#pragma once

#include <string>
#include <string_view>

#include "cli/command_line/command.h"

namespace tavilo::cli {

inline constexpr std::string_view kBatchHelp =
    "Design every row of a CSV file (- for standard input)";
inline constexpr std::string_view kFormatHelp =
    "Output: text (default for one design), csv (default for --batch) or json";
inline constexpr std::string_view kCapsHelp =
    "Capacitor for C1: air (45 pF), vacuum (35 pF) or its minimum in pF; default air";
inline constexpr std::string_view kRaiseQHelp =
    "Answer the Q0 prompt with OK: go on with the bound + 1";
inline constexpr std::string_view kFreqsHelp =
    "Frequencies in MHz, comma-separated field texts; default the middle of each HF band and "
    "of 6 m";
inline constexpr std::string_view kPowerHelp =
    "Power into the antenna in watts: adds the voltages and currents of C1, L and C2";
inline constexpr std::string_view kLimitHelp =
    "Hold the 2nd and 3rd harmonics to this many dB below the carrier, or to a rule's limit at "
    "the design's frequency: auto (the international rule; needs --power) or fcc (the US "
    "amateur rule)";
inline constexpr std::string_view kCoilQHelp =
    "The coil's unloaded Q: wL/QU in series with L; adds the tank efficiency and, with --power, "
    "the watts lost in each part; default lossless";
inline constexpr std::string_view kCapQHelp =
    "The capacitors' Q: 1/(wC QC) in series with C1 and with C2; default lossless";
inline constexpr std::string_view kRematchHelp =
    "Keep L and solve C1 and C2 again, so that the network with its losses presents the plate "
    "impedance exactly (needs --coil-q or --cap-q)";
inline constexpr std::string_view kComparePiLHelp =
    "Show beside the harmonics those of a pi-L from the same inputs (the pil command's design)";
inline constexpr std::string_view kCompareRmHelp =
    "With --compare-pil: the pi-L's intermediate resistance Rm, ohms; default 300";
inline constexpr std::string_view kNetlistHelp =
    "Write the network as a SPICE netlist that ngspice runs as it is (one design)";
inline constexpr std::string_view kTouchstoneHelp =
    "Write the network's S-parameters from 0.5 f to 5.5 f as a Touchstone file, port 1 the "
    "plate, port 2 the antenna (one design)";
inline constexpr std::string_view kTouchstoneVersionHelp =
    "Touchstone 2 (default: each port referred to its own impedance) or 1 (1.1: both ports "
    "referred to 50 ohms)";
inline constexpr std::string_view kEdgesHelp =
    "Also match the coil of each band's centre design at the band's lower and upper edge, and "
    "sum up the capacitors' ranges over every band; --freqs entries are then LOW-HIGH in MHz";
inline constexpr std::string_view kEdgesPowerHelp =
    "The peak voltage on C1 and C2 with W watts into the antenna at every centre and edge, "
    "and the largest over all; implies --edges";
inline constexpr std::string_view kPlotHelp =
    "Write the transfer from 0.5 f to 5.5 f, harmonics marked, as an SVG file (one design)";

std::string ProgramDescription();
std::string CommandDescription(Command command);
std::string InputHelp(const InputField& input);

// The name a number option's value goes by: its unit in capitals, or K for a
// number without one ("--stray PF", "--k K").
std::string NumberName(const InputField& input);

// The synopsis lines: of every command, or of one, for one design and for a
// batch (of a command that takes one). Each names exactly the options its
// form of the command takes.
std::string ProgramUsage();
std::string CommandUsage(const JobLayout& layout);
std::string BatchUsage(const JobLayout& layout);

// What follows the option lists in --help.
std::string ProgramFooter();
std::string CommandFooter(const JobLayout& layout);

}  // namespace tavilo::cli
