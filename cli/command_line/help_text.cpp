// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Help texts, built from the job descriptions so that option and column
// names are written in one place only.
#include "cli/command_line/help_text.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "cli/command_line/exit_status.h"
#include "cli/jobs/band_list.h"
#include "cli/runs/batch_reader.h"
#include "text/number_text.h"

namespace tavilo::cli {

namespace {

// Lines come out at most this wide, except a line holding a single word longer than the room after
// its indent, which Wrap places whole rather than splitting.
constexpr std::size_t kWidth = 79;
// Tags of up to 24 characters after the two-space indent are padded to this column; a longer tag
// gets two spaces and its description starts further right.
constexpr std::size_t kTagWidth = 28;  // where an option's description begins

// Wraps text into lines of at most kWidth, the first after `first`, the others
// indented by `indent` spaces.
std::string Wrap(std::string_view first, std::size_t indent, std::string_view text) {
    // Words are taken at single spaces and laid on the line while they fit; lineEmpty starts true,
    // so the first word follows `first` with no space and is never moved down, however long
    // `first` is. Two spaces in a row give an empty word, which still adds its separating space.
    std::string out(first);
    std::size_t column = out.size();
    // True before any word of the current line is placed; it decides both whether a space goes
    // before the word and whether a break is allowed.
    bool lineEmpty = true;
    while (!text.empty()) {
        // With no space left, find gives npos and the clamp makes the word the rest of the text.
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        // Drops the word and the space after it; for the last word end + 1 would pass the size, so
        // it is clamped.
        text.remove_prefix(std::min(end + 1, text.size()));
        // The word needs its separating space too: at column 75 a word of 5 letters would end at
        // 81 > 79, so it starts a new line at the indent. A line still empty takes the word
        // whatever its length, which keeps the loop from breaking forever.
        if (!lineEmpty && column + 1 + word.size() > kWidth) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    // Every result ends in a newline; an empty text gives `first` followed by one.
    return out + '\n';
}

// "  TAG  description", the description wrapped and aligned.
std::string Tagged(std::string_view tag, std::string_view description,
                   std::size_t tagWidth = kTagWidth) {
    // With the default width, "  --coil-q QU" (13 characters) is padded to column 28, while "
    // --spurious-limit DB|auto|fcc" (30) gets two spaces and its text begins at 32; wrapped lines
    // of both are indented to 28.
    std::string first = "  " + std::string(tag);
    // Two spaces are the least gap between tag and text: a first of 26 characters is padded to
    // exactly 28, one of 27 becomes 29.
    if (first.size() + 2 > tagWidth) {
        first += "  ";
    } else {
        first.append(tagWidth - first.size(), ' ');
    }
    // Continuation lines are indented to the tag width whether the first line was padded to it or
    // ran past it.
    return Wrap(first, tagWidth, description);
}

// The synopsis form of an input: its option with a placeholder or the words it accepts. A field
// text falls out of the switch and gets T, the word the Values section explains.
std::string OptionName(const InputField& input) {
    switch (input.kind) {
        case InputKind::CapsChoice:
            // Capacitor choice and tube class spell out the words they accept; a frequency list
            // shows LIST, a number its unit through NumberName.
            return "--" + std::string(input.option) + " air|vacuum|PF";
        case InputKind::FieldTextList:
            return "--" + std::string(input.option) + " LIST";
        case InputKind::Number:
            return "--" + std::string(input.option) + " " + NumberName(input);
        case InputKind::TubeClass:
            return "--" + std::string(input.option) + " A|AB|B|C";
        case InputKind::FieldText:
            break;
    }
    return "--" + std::string(input.option) + " T";
}

// Analyze's options beyond the design's, as the synopsis and the lists name them.
struct ExtraOption {
    std::string_view name;
    std::string_view help;
    // Options marked so are left out of BatchUsage's synopsis; the footer still lists them.
    bool oneDesignOnly = false;  // not with --batch
};

// The order of each of these arrays is the order the synopses and the footer show.
constexpr ExtraOption kAnalysisOptions[] = {
    {"--power W", kPowerHelp},
    {"--spurious-limit DB|auto|fcc", kLimitHelp},
    {"--coil-q QU", kCoilQHelp},
    {"--cap-q QC", kCapQHelp},
    {"--rematch", kRematchHelp},
    {"--plot FILE.svg", kPlotHelp, true},
};

constexpr ExtraOption kComparisonOptions[] = {
    {"--compare-pil", kComparePiLHelp},
    {"--rm OHMS", kCompareRmHelp},
};

// The edge options' --power carries its own help text, separate from the analysis one.
constexpr ExtraOption kEdgeOptions[] = {
    {"--edges", kEdgesHelp},
    {"--power W", kEdgesPowerHelp},
};

// All are marked one-design-only, so no batch synopsis names a network file.
constexpr ExtraOption kNetworkFileOptions[] = {
    {"--netlist FILE.cir", kNetlistHelp, true},
    {"--touchstone FILE.s2p", kTouchstoneHelp, true},
    {"--touchstone-version 1|2", kTouchstoneVersionHelp, true},
};

// The options a command takes beyond its inputs and --raise-q, in the order
// the help names them.
std::vector<ExtraOption> ExtraOptionsOf(const JobLayout& layout) {
    // Groups are appended in a fixed order (analysis, pi-L comparison, edges, network files)
    // whatever the layout; a layout with none of them gets an empty list.
    std::vector<ExtraOption> options;
    if (HasSection(layout, SectionId::Analysis)) {
        options.insert(options.end(), std::begin(kAnalysisOptions), std::end(kAnalysisOptions));
    }
    if (HasSection(layout, SectionId::PiLComparison)) {
        options.insert(options.end(), std::begin(kComparisonOptions),
                       std::end(kComparisonOptions));
    }
    // takesEdges and exportsNetwork are the layout's own flags, while the first two groups follow
    // its sections.
    if (layout.takesEdges) {
        options.insert(options.end(), std::begin(kEdgeOptions), std::end(kEdgeOptions));
    }
    if (layout.exportsNetwork) {
        options.insert(options.end(), std::begin(kNetworkFileOptions),
                       std::end(kNetworkFileOptions));
    }
    return options;
}

// The columns of a batch, those it may leave out in brackets after the others.
std::string ColumnList(const JobLayout& layout) {
    // Required columns are joined by a bare comma and the others by ", " inside brackets: required
    // a and b with optional c and d give "a,b [c, d]".
    std::string list;
    std::string optional;
    for (const InputField& input : layout.inputs) {
        // Only optional inputs that are not field texts go in brackets; an optional field text is
        // listed with the required columns.
        const bool bracketed = input.optional && input.kind != InputKind::FieldText;
        std::string& into = bracketed ? optional : list;
        // The columns a batch must have read as a header line; those it may
        // leave out are a list that may break between its names.
        if (!into.empty()) into += bracketed ? ", " : ",";
        into += input.column;
    }
    // With no bracketed column the list is the header line alone, without empty brackets.
    return optional.empty() ? list : list + " [" + optional + "]";
}

}  // namespace

std::string ProgramDescription() {
    return "Designs the pi-network tank of a tube transmitter, and the single-layer coil\n"
           "for its inductor, with the very commands of Tavilo's windows.\n";
}

// An empty string is returned for a value outside the enum, after the switch.
std::string CommandDescription(Command command) {
    switch (command) {
        case Command::Pi:
            return "Design a pi network (the main window's Calculate)";
        case Command::Analyze:
            return "Design as pi does and analyse the network";
        case Command::Pil:
            return "A pi down to Rm, then an L section to the antenna, analysed whole";
        case Command::Bands:
            return "One pi design for each band (or --freqs entry)";
        case Command::Turns:
            return "Turns for an inductance (the coil window's Calc. Turns)";
        case Command::Inductance:
            return "Inductance of a winding (the coil window's Calc. L)";
    }
    return {};
}

// The unit in upper case, ASCII letters only (c - 32 maps a..z to A..Z): "ohms" gives "OHMS"; an
// input with no unit gets K.
std::string NumberName(const InputField& input) {
    std::string name = input.unit.empty() ? std::string("K") : std::string(input.unit);
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return name;
}

// Takes the first that applies: the input's own help, the shared text for capacitor choices or
// frequency lists, or its label followed by ", " and its unit, or the label alone when there is no
// unit.
std::string InputHelp(const InputField& input) {
    if (!input.help.empty()) return std::string(input.help);
    if (input.kind == InputKind::CapsChoice) return std::string(kCapsHelp);
    if (input.kind == InputKind::FieldTextList) return std::string(kFreqsHelp);
    std::string help(input.label);
    if (!input.unit.empty()) help += ", " + std::string(input.unit);
    return help;
}

// Every input other than a field text is shown in brackets, as optional, and field texts bare;
// --raise-q, the extra options and --format follow in that order.
std::string CommandUsage(const JobLayout& layout) {
    std::string usage = "tavilo-cli " + std::string(layout.command);
    for (const InputField& input : layout.inputs) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on
        // "literal" + std::string at -O3.
        const bool optional = input.kind != InputKind::FieldText;
        usage += optional ? " [" : " ";
        usage += OptionName(input);
        if (optional) usage += "]";
    }
    if (layout.hasQ0Bound) usage += " [--raise-q]";
    for (const ExtraOption& option : ExtraOptionsOf(layout)) {
        // Every extra option of the layout is shown here, one-design-only ones included.
        usage += " [" + std::string(option.name) + "]";
    }
    return usage + " [--format text|csv|json]";
}

// Of the inputs only the capacitor choice is shown, and of the extra options only those a batch
// can take: --plot and the network files drop out.
std::string BatchUsage(const JobLayout& layout) {
    // The file gives the field texts; the options that are not field texts
    // hold for every row, except the plot of one design.
    std::string usage = "tavilo-cli " + std::string(layout.command) + " --batch FILE";
    for (const InputField& input : layout.inputs) {
        // The row's own values come from the file; a capacitor choice given
        // here holds for the rows that leave it empty.
        if (input.kind != InputKind::CapsChoice) continue;
        usage += " [";
        usage += OptionName(input);
        usage += "]";
    }
    if (layout.hasQ0Bound) usage += " [--raise-q]";
    for (const ExtraOption& option : ExtraOptionsOf(layout)) {
        if (!option.oneDesignOnly) usage += " [" + std::string(option.name) + "]";
    }
    return usage + " [--format text|csv|json]";
}

// "Usage: " and "   or: " are both seven characters, so the command lines align. Every command's
// single-design form comes first in kCommands order, then the batch forms of those that take a
// batch, then help and version.
std::string ProgramUsage() {
    std::string usage;
    for (const Command command : kCommands) {
        // usage.empty() holds only on the first pass, which gets the Usage: prefix.
        usage += (usage.empty() ? "Usage: " : "   or: ") + CommandUsage(LayoutOf(command)) + "\n";
    }
    for (const Command command : kCommands) {
        const JobLayout& layout = LayoutOf(command);
        if (layout.takesBatch) usage += "   or: " + BatchUsage(layout) + "\n";
    }
    usage += "   or: tavilo-cli [--help | --version]\n";
    return usage;
}

// Builds the long help: one section per command with its inputs, --raise-q when it has a Q0 bound
// and its extra options, each tagged and wrapped; then the sections shared by every command, in a
// fixed order.
std::string ProgramFooter() {
    std::string text;
    for (const Command command : kCommands) {
        const JobLayout& layout = LayoutOf(command);
        text += "Options of " + std::string(layout.command) + ":\n";
        for (const InputField& input : layout.inputs) {
            // Every input is listed here, field texts included, with InputHelp's text.
            text += Tagged(OptionName(input), InputHelp(input));
        }
        // --raise-q is listed only for layouts with a Q0 bound, the same test the synopses use.
        if (layout.hasQ0Bound) text += Tagged("--raise-q", kRaiseQHelp);
        for (const ExtraOption& option : ExtraOptionsOf(layout)) {
            text += Tagged(option.name, option.help);
        }
        text += '\n';
    }
    text += "Options of every command:\n";
    // --batch is listed once for all commands, its shared help extended to say that bands does not
    // take it.
    text += Tagged("--batch FILE", std::string(kBatchHelp) + "; not for bands");
    text += Tagged("--format text|csv|json", kFormatHelp);
    text += '\n';

    text += "Values:\n";
    // Prose sections are wrapped with two spaces of indent on every line.
    text += Wrap("  ", 2,
                 "Every value T is a field text, read exactly as the window reads it: the leading "
                 "number counts and the rest is ignored, so 5k reads as 5 and a text without a "
                 "number as 0. A warning on standard error names every value with characters "
                 "after its number. Impedances are in ohms, the frequency in MHz, inductance in "
                 "uH, coil dimensions in inches. The capacitor choices air and vacuum press the "
                 "window's capacitor buttons; a number sets the minimum C1 in pF.");
    text += '\n';

    text += "Batches:\n";
    text += Wrap("  ", 2,
                 "With --batch FILE every row of a CSV file (RFC 4180) is designed. The header "
                 "row names the columns, in any order:");
    text += '\n';
    // Only commands that take a batch get a column list here.
    for (const Command command : kCommands) {
        const JobLayout& layout = LayoutOf(command);
        // A tag width of 14 lines up every command's column list, so each list starts at the same
        // column.
        if (layout.takesBatch) text += Tagged(layout.command, ColumnList(layout), 14);
    }
    text += '\n';
    text += Wrap("  ", 2,
                 "A cell's text, blanks included, is the field text. cap_min_pf is air, vacuum "
                 "or a number of pF; empty means --caps. Blank lines, and lines of blanks "
                 "alone, are skipped. A row that cannot be read (not CSV, or the wrong number of "
                 "cells) is named on standard error by file, line and column and writes "
                 "nothing; every other row is still designed. A quote left open is named by the "
                 "line where it opens, with the lines its cell took in. A row may hold at most " +
                     ByteSizeText(kBatchRowLimit) +
                     " (the line breaks in its quoted cells included); a longer one is named "
                     "too and ends the batch: nothing after it is read. Records come out in "
                     "input order, numbered from 1 after the header.");
    text += '\n';

    text += "The tube and the wiring (pi, analyze, bands):\n";
    text += Wrap("  ", 2,
                 "--plate-voltage, --plate-current and --class (batch columns plate_v, plate_a, "
                 "class, k) give the plate impedance in place of --plate: R = V / (k x A), the DC "
                 "plate voltage over k times the DC plate current, with the customary k of 1.3 "
                 "(class A), 1.5 (AB), 1.57 (B) or 2.0 (C), or --k. The design goes on as if "
                 "that impedance had been typed; csv writes it in plate_ohms and json in "
                 "operating_point. --tube-cout and --stray (tube_cout_pf, stray_pf) are the "
                 "tube's output capacitance and the strays at the plate: they are part of C1, "
                 "so C1 is the total at the plate, the capacitor's own minimum holds its setting "
                 "(the minimum at the plate is the capacitor's plus both), and c1_setting_pf is "
                 "what the capacitor is set to: C1 less both. A batch may leave out the bracketed "
                 "columns, and plate_ohms when it has plate_v.");
    text += '\n';

    text += "The Q0 prompt:\n";
    text += Wrap("  ", 2,
                 "When Q0 does not exceed its bound, sqrt(plate/antenna - 1), the window asks "
                 "whether to go on with the bound + 1. --raise-q answers OK. Without it the "
                 "design is not made (Cancel): its status is q0-too-low and its message the "
                 "prompt's text. One design with a terminal on standard input and standard "
                 "error asks there instead; a batch never asks.");
    text += '\n';

    text += "Analysis (analyze):\n";
    text += Wrap("  ", 2,
                 "analyze designs as pi does, then analyses the network it designed (lossless "
                 "unless --coil-q or --cap-q is given), "
                 "with the true 2 pi: the impedance Zin that the plate sees, its relative error "
                 "against the plate impedance, the SWR at the plate, the attenuation of the "
                 "harmonics 2 to 5 in the antenna below the fundamental for equal plate current "
                 "(the network alone; the level on the air also depends on the tube's own "
                 "harmonic currents), the "
                 "half-power bandwidth and the operating Q (frequency / bandwidth). --power W "
                 "adds the RMS and peak voltage, current and reactive power of C1, L and C2 with "
                 "W watts into the antenna. --spurious-limit holds the 2nd and 3rd harmonics to "
                 "the limit: pass or fail, with the margin.");
    text += '\n';

    text += "Losses, a given coil and the pi-L (analyze, pil):\n";
    text += Wrap("  ", 2,
                 "--coil-q and --cap-q put a loss resistance in series with each part (wL/QU "
                 "with the coil, 1/(wC QC) with each capacitor, set at f) and analyse the "
                 "network with them: efficiency_percent, the power into the antenna over the "
                 "power from the plate, the match error the losses cause (design_match_error) "
                 "and, with --power, loss_w of C1, L and C2. --rematch keeps L and solves C1 "
                 "and C2 again, so that the lossy network presents the plate impedance "
                 "exactly: rematched_c1_pf and rematched_c2_pf; the design's own results stay "
                 "those of the lossless design. When no C1 and C2 can, the design is "
                 "not-designed. --l-uh (batch column given_l_uh) starts from a coil in place "
                 "of --q0: C1 and C2 are matched around it, the higher-Q of the two ways, and "
                 "Q0 follows. pil designs a pi from the plate impedance down to Rm (--rm, "
                 "default 300 ohms, between the two impedances) at Q0, then an L section from "
                 "Rm down to the antenna: its shunt capacitance joins C2, and L2 goes in series "
                 "toward the antenna. It analyses the four-element network as analyze does a "
                 "pi. analyze --compare-pil shows the harmonics of that pi-L beside the pi's.");
    text += '\n';

    text += "Network files (pi, analyze, pil):\n";
    text += Wrap("  ", 2,
                 "--netlist writes the designed network as a SPICE netlist: the plate as a 2 V AC "
                 "source behind the plate impedance, C1, L and C2 with the design's exact values "
                 "in F and H, and the antenna as its resistance. ngspice runs it as it is "
                 "(ngspice -b FILE.cir): it sweeps 0.5 f to 5.5 f and prints zin, the impedance "
                 "the plate sees, and z21, the antenna voltage per ampere into the network, at f "
                 "and its harmonics. --touchstone writes the S-parameters of the two-port (port "
                 "1 the plate, port 2 the antenna) from 0.5 f to 5.5 f, 0.01 f apart, f to 5 f "
                 "exactly among them: Touchstone 2.0 with port 1 referred to the plate impedance "
                 "and port 2 to the antenna's, so that S11 at f is the plate's mismatch, or with "
                 "--touchstone-version 1 Touchstone 1.1 with both ports referred to 50 ohms. "
                 "Both files are written like --plot: whole or not at all, and only for a "
                 "design that was made.");
    text += '\n';

    text += "Spurious limits (--spurious-limit):\n";
    // Tag width 8 fits the short words DB, auto and fcc. The powers quoted below, 5.01e-05 W and
    // 1e-05 W, are literal text matching SmallestCarrierWatts: 10^-4.3 ≈ 5.012e-05 for ITU and
    // 10e-6 for FCC; a change there is not carried here.
    text += Tagged("DB", "a number of dB below the carrier, 0 or more, for every design", 8);
    text += Tagged("auto",
                   "the international rule, ITU Radio Regulations Appendix 3: below 30 MHz "
                   "(amateur service) 43 + 10 log10(PEP) dB or 50 dB, whichever is less; from "
                   "30 MHz 43 + 10 log10(P) dB or 70 dB, whichever is less. P is --power, which "
                   "it needs; below 5.01e-05 W the rule means nothing and the power is refused",
                   8);
    text += Tagged("fcc",
                   "the US amateur rule, 47 CFR 97.307(d) and (e): 43 dB below 30 MHz; 60 dB "
                   "from 30 to 225 MHz, or for a --power of 25 W or less 40 dB with the spurious "
                   "emission at most 25 uW but not below 10 uW (a power under 1e-05 W is "
                   "refused). It sets no limit above 225 MHz: such a design is refused",
                   8);
    // The closing paragraph is wrapped at indent 2, not tagged, so it reads as prose under the
    // three entries.
    text += Wrap("  ", 2,
                 "A rule takes the row of each design's frequency; the outputs name the rule "
                 "and the row that gave the limit (rule and rule_text in json, spurious_rule and "
                 "spurious_rule_text in csv).");
    text += '\n';

    // Band centres are joined with ", " and a final " and ": entries a, b, c give "a, b and c"; a
    // single entry stands alone.
    std::string centres;
    for (std::size_t i = 0; i < kBandCentresMhz.size(); ++i) {
        if (i > 0) centres += i + 1 == kBandCentresMhz.size() ? " and " : ", ";
        centres += kBandCentresMhz[i];
    }
    std::string edgeList;
    // Each edge pair is written as low-high in shortest text, the pairs separated by ", ".
    for (std::size_t i = 0; i < kBandEdgesMhz.size(); ++i) {
        if (i > 0) edgeList += ", ";
        edgeList += text::ShortestText(kBandEdgesMhz[i].lowMhz) + "-" +
                    text::ShortestText(kBandEdgesMhz[i].highMhz);
    }
    text += "Bands (bands):\n";
    text +=
        Wrap("  ", 2,
             "bands designs the network at every frequency of --freqs with the command of "
             "pi; by default at " +
                 centres +
                 " MHz. A star after Q0 (c1_at_minimum in csv and json) marks a row whose C1 is "
                 "held at the capacitor's minimum: its Q0 is worked out again from it and is "
                 "higher than asked. Every row meets the same Q0 prompt; a terminal is asked "
                 "once. An empty --freqs entry, or one that does not begin with a number, is a "
                 "command-line error.");
    text += Wrap("  ", 2,
                 "--edges keeps the coil of each band's centre design and matches it at the "
                 "band's lower and upper edge (IARU Region 2, the widest of the regions: " +
                     edgeList +
                     " MHz), the same way as at the centre (the higher- or lower-Q branch), "
                     "giving C1, its setting (less --tube-cout and --stray), C2 and Q0 there. "
                     "With --edges every --freqs entry is LOW-HIGH in MHz (7.0-7.3); the design "
                     "is at its midpoint. An edge where the coil matches no pi says why (no "
                     "match: ...) and counts nowhere; a centre not designed has no edges. A "
                     "summary follows the rows: the smallest and largest C1 setting and C2 over "
                     "every centre and matched edge, and with --power W (which implies --edges) "
                     "the largest peak voltage on C1 and on C2. json adds to each row "
                     "c1_setting_pf, c1_peak_v, c2_peak_v, edges_message (why there are no edges) "
                     "and edges {low, high: freq_mhz, matched, q0, c1_pf, c1_setting_pf, c2_pf, "
                     "c1_peak_v, c2_peak_v, message}, and a last line {summary: bands, "
                     "bands_with_edges, edges_matched, edges_not_matched, c1_setting_min_pf, "
                     "c1_setting_max_pf, c2_min_pf, c2_max_pf, power_w, c1_peak_v, c2_peak_v}; "
                     "csv names them low_edge_mhz, low_edge_c1_pf, ..., high_edge_message and "
                     "summary_c1_setting_min_pf, ..., and writes the summary as a last line whose "
                     "other cells are empty.");
    text += '\n';

    text += "Coil accuracy (turns, inductance):\n";
    text += Wrap("  ", 2,
                 "Beside the window's results, which are unchanged, both coil commands compare "
                 "the coil formula (Wheeler's) with the inductance of the same winding as a "
                 "current sheet (Nagaoka's coefficient): the length-to-diameter ratio, the "
                 "current-sheet inductance and the formula's difference from it in percent. "
                 "Under a length of 0.4 x the diameter they warn that the formula reads more "
                 "than 0.5 % low. A winding with negative turns, diameter or length is named "
                 "as not a physical coil, and neither it nor one whose current-sheet inductance "
                 "is not a finite number gets a difference or a warning.");
    text += '\n';

    text += "Output formats:\n";
    text += Tagged("text", "readable and aligned, with units (the default for one design)", 8);
    text += Tagged(
        "json",
        "one object per line: row, status (designed; q0-too-low: the Q0 prompt "
        "stopped it; not-designed: a result is not a finite number), q0_bound (pi), "
        "the results as numbers (q0, q1, q2, c1_pf, c2_pf, l_uh; turns or l_uh, and "
        "spacing_in), c1_at_minimum (pi, analyze, bands), text: an object of the same "
        "keys holding the window's texts, and message: the Q0 prompt's text, or why a "
        "design has no finite result. bands adds freq_mhz (the entry's text). analyze "
        "adds an object analysis: analyzable, zin_ohms {re, im}, match_error, swr, return_loss_db, "
        "transfer_ohms {re, im}, harmonic_db and harmonic_hz (arrays from n = 2), "
        "bandwidth_hz, lower_edge_hz, upper_edge_hz, operating_q, power_w, "
        "plate_rms_v, plate_rms_a, plate_w, stress {c1, l, c2: rms_v, peak_v, rms_a, "
        "peak_a, reactive_va} and spurious {limit_db, rule (itu, fcc or given), "
        "rule_text, harmonics: [{n, attenuation_db, margin_db, pass}]}; what needs an "
        "option not given is null, and so is the analysis of a design not made. turns "
        "and inductance add an object accuracy: length_to_diameter, nagaoka_k, "
        "current_sheet_uh, wheeler_uh, wheeler_difference_percent (null when the "
        "winding cannot be compared), short_coil_warning, not_physical (null, or what "
        "is negative). Numbers are the shortest texts that read back as the same "
        "double; infinities and NaN are the strings \"inf\", \"-inf\" and \"nan\".",
        8);
    text += Tagged("csv",
                   "row, the input columns, then every value of json in the same order, one "
                   "column each, named as its key (text_q0 for text.q0, zin_re_ohms, h2_db, "
                   "h2_hz, c1_rms_v, spurious_limit_db, spurious_rule, h2_spurious: pass or "
                   "fail, h2_spurious_margin_db, length_to_diameter...); a value json leaves out "
                   "or writes as null is an empty cell (the default for --batch)",
                   8);
    text += '\n';

    text += "Exit status:\n";
    // One tagged line per exit status, its number at the left in a tag width of 5.
    for (const ExitStatusText& entry : kExitStatusTexts) {
        text += Tagged(std::to_string(ToInt(entry.status)), entry.meaning, 5);
    }
    text += '\n';

    // The examples are fixed text, not built from the layouts; an option renamed in a layout must
    // be changed here by hand.
    text +=
        "Examples:\n"
        "  $ tavilo-cli pi --plate 5000 --antenna 50 --q0 12 --freq 30 --caps vacuum\n"
        "  $ tavilo-cli turns --inductance 14 --diameter 2 --length 0.5 --format json\n"
        "  $ tavilo-cli analyze --plate 5000 --antenna 50 --q0 12 --freq 3.5 --power 1000 "
        "--spurious-limit auto --plot tank.svg\n"
        "  $ tavilo-cli pi --plate 5000 --antenna 50 --q0 12 --freq 3.5 --netlist tank.cir "
        "--touchstone tank.s2p\n"
        "  $ tavilo-cli bands --plate 5000 --antenna 50 --q0 12 --caps vacuum\n"
        "  $ tavilo-cli bands --plate 3000 --antenna 50 --q0 12 --edges --power 1000\n"
        "  $ tavilo-cli pi --batch bands.csv --format json > designs.jsonl\n";
    return text;
}

// The column line appears only for a command that takes a batch; the two lines after it are always
// there, and the last ends without a newline.
std::string CommandFooter(const JobLayout& layout) {
    return (layout.takesBatch ? "Batch columns: " + ColumnList(layout) + "\n" : std::string()) +
           "Every value T is a field text: 5k reads as 5, with a warning.\n"
           "'tavilo-cli --help' tells about formats, the Q0 prompt and exit statuses.";
}

}  // namespace tavilo::cli
