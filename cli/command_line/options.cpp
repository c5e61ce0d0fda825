// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The command line, read with CLI11.
#include "cli/command_line/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <variant>

#include "calc/operating_point.h"
#include "cli/command_line/analysis_options.h"
#include "cli/command_line/help_text.h"
#include "cli/command_line/option_number.h"
#include "cli/jobs/band_list.h"
#include "text/blanks.h"
#include "text/escaped_text.h"
#include "text/number_text.h"
#include "text/readable_number.h"

#ifndef TAVILO_VERSION
#error "TAVILO_VERSION must be defined by the build"
#endif

namespace tavilo::cli {

namespace {

// CLI11's help with tavilo-cli's own synopsis lines.
class HelpFormatter final : public CLI::Formatter {
  public:
    // The root app gets the whole program's synopsis. A subcommand is matched by name against each
    // layout and gets a "Usage:" line plus an "or:" batch line when its layout takes one, the form
    // help2man reads. A subcommand whose name matches no layout gets no usage text.
    std::string make_usage(const CLI::App* app, std::string) const override {
        if (app->get_parent() == nullptr) return ProgramUsage();
        for (const Command command : kCommands) {
            const JobLayout& layout = LayoutOf(command);
            if (app->get_name() != layout.command) continue;
            std::string usage = "Usage: " + CommandUsage(layout) + "\n";
            if (layout.takesBatch) usage += "   or: " + BatchUsage(layout) + "\n";
            return usage;
        }
        return {};
    }
};

// One of these per command, in the order of kCommands. texts and textOptions are index-aligned
// with the layout's inputs: texts receive the raw values, and textOptions let the checks after
// parsing see whether each input was given.
struct CommandOptions {
    Command command = Command::Pi;
    CLI::App* app = nullptr;
    std::vector<std::string> texts;
    std::vector<CLI::Option*> textOptions;  // null for the input that is not a field text
};

// For where "tavilo-cli pi" and message "missing --q0" this yields "tavilo-cli pi: missing --q0",
// then a line "Run 'tavilo-cli pi --help' for more information.", ending in a newline.
std::string UsageError(std::string_view where, std::string_view message) {
    return std::string(where) + ": " + std::string(message) + "\nRun '" + std::string(where) +
           " --help' for more information.\n";
}

// The option is one of the command's and was given.
bool Given(const CLI::App& app, const std::string& name) {
    // get_option_no_throw gives null when this command has no such option, so asking about another
    // command's option answers false instead of throwing.
    const CLI::Option* option = app.get_option_no_throw(name);
    return option != nullptr && option->count() > 0;
}

// "pi, analyze, bands, turns and inductance".
std::string CommandNames() {
    std::string names;
    for (std::size_t c = 0; c < kCommands.size(); ++c) {
        // The first name gets no separator, the last gets " and ", and every other one gets ", ".
        // With five commands, indices 1 to 3 take ", " and index 4 takes " and ".
        if (c > 0) names += c + 1 == kCommands.size() ? " and " : ", ";
        names += LayoutOf(kCommands[c]).command;
    }
    return names;
}

// A validator whose message says what the option takes and quotes what it
// was given. It has no name, so that the help shows the type name only.
CLI::Validator TakesOnly(bool (*accepts)(const std::string&), std::string takes) {
    // CLI11 treats an empty string from a validator as acceptance and any other string as the
    // error message. The empty second argument is the validator's name, which keeps it out of the
    // help.
    return CLI::Validator(
        [accepts, takes = std::move(takes)](const std::string& text) {
            // A refused --format xml, for example, reads "takes text, csv or json, not " followed
            // by the given text as QuotedForMessage renders it.
            return accepts(text) ? std::string{}
                                 : "takes " + takes + ", not " + text::QuotedForMessage(text);
        },
        "");
}

}  // namespace

// Builds one CLI11 subcommand per command layout and parses args, with args[0] as the program
// name. It then checks the rules between options that CLI11 cannot express. The result carries
// help or version text in out, or a Usage status with a message in err, or the Options of the one
// parsed command.
CommandLine ParseCommandLine(std::span<const std::string> args) {
    CLI::App app{ProgramDescription(), "tavilo-cli"};
    app.formatter(std::make_shared<HelpFormatter>());
    // Sets the width of the help's column of option names and type names.
    app.get_formatter()->column_width(28);
    // Not "Options": help2man would put everything after that heading into
    // the man page's OPTIONS section.
    app.set_help_flag("-h,--help", "Print this help and exit")->group("General options");
    app.set_version_flag("--version", std::string("tavilo-cli ") + TAVILO_VERSION,
                         "Print the version and exit")
        ->group("General options");
    // Exactly one command must be given; the loop after parsing relies on that.
    app.require_subcommand(1);

    // One set of targets serves every command: only one of them is parsed.
    std::string batch;
    std::string format;
    std::string caps;
    bool raiseQ = false;
    std::string frequencies;
    bool edges = false;
    std::string power;
    std::string spuriousLimit;
    std::string coilQ;
    std::string capQ;
    bool rematch = false;
    bool comparePiL = false;
    std::string comparisonRm;
    std::string plot;
    std::string netlist;
    std::string touchstone;
    std::string touchstoneVersion;

    // Each validator is built once and shared by every subcommand that checks the same kind of
    // value.
    const CLI::Validator capsCheck =
        TakesOnly([](const std::string& text) { return ParseCapsChoice(text).has_value(); },
                  "air, vacuum or a number of pF (0 or more)");
    const CLI::Validator formatCheck = TakesOnly(
        [](const std::string& text) { return text == "text" || text == "csv" || text == "json"; },
        "text, csv or json");
    const CLI::Validator powerCheck =
        TakesOnly([](const std::string& text) { return ParsePowerWatts(text).has_value(); },
                  "a power in watts above 0");
    const CLI::Validator limitCheck =
        TakesOnly([](const std::string& text) { return ParseSpuriousLimit(text).has_value(); },
                  "auto, fcc or a number of dB (0 or more)");

    // Serves Number inputs marked mustBePositive, as well as --coil-q, --cap-q and --rm.
    const CLI::Validator positiveCheck =
        TakesOnly([](const std::string& text) { return WholePositiveNumber(text).has_value(); },
                  "a number above 0");
    const CLI::Validator nonNegativeCheck =
        TakesOnly([](const std::string& text) { return WholeNonNegativeNumber(text).has_value(); },
                  "a number, 0 or more");
    const CLI::Validator classCheck = TakesOnly(
        [](const std::string& text) {
            // Blanks around the class are allowed because the text is trimmed before it is parsed.
            return calc::ParseTubeClass(text::TrimBlanks(text)).has_value();
        },
        "A, AB, B or C");
    const CLI::Validator versionCheck =
        TakesOnly([](const std::string& text) { return ParseTouchstoneVersion(text).has_value(); },
                  "1 (1.1, every port at 50 ohms) or 2 (2.0)");

    // Indexed like kCommands. A std::array never moves its elements, so the addresses that CLI11
    // binds into each entry stay put.
    std::array<CommandOptions, kCommands.size()> commands;
    for (std::size_t c = 0; c < kCommands.size(); ++c) {
        CommandOptions& command = commands[c];
        command.command = kCommands[c];
        const JobLayout& layout = LayoutOf(command.command);
        command.app =
            app.add_subcommand(std::string(layout.command), CommandDescription(command.command));
        // Both vectors are sized before any option binds to them and are never resized afterwards,
        // so the references CLI11 keeps to texts[i] stay valid through parsing.
        command.texts.resize(layout.inputs.size());
        command.textOptions.resize(layout.inputs.size(), nullptr);

        for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
            const InputField& input = layout.inputs[i];
            const std::string name = "--" + std::string(input.option);
            // FieldText, Number and TubeClass inputs record their option so the checks after
            // parsing can find it. The capacitor choice and the frequency list bind to the shared
            // caps and frequencies strings and leave a null entry.
            switch (input.kind) {
                case InputKind::FieldText:
                    // A field text gets no validator here; its value is kept exactly as given.
                    command.textOptions[i] =
                        command.app->add_option(name, command.texts[i], InputHelp(input))
                            ->type_name("T");
                    break;
                case InputKind::CapsChoice:
                    command.app->add_option(name, caps, InputHelp(input))
                        ->type_name("air|vacuum|PF")
                        ->check(capsCheck);
                    break;
                case InputKind::FieldTextList:
                    command.app->add_option(name, frequencies, InputHelp(input))->type_name("LIST");
                    break;
                case InputKind::Number:
                    command.textOptions[i] =
                        command.app->add_option(name, command.texts[i], InputHelp(input))
                            ->type_name(NumberName(input))
                            ->check(input.mustBePositive ? positiveCheck : nonNegativeCheck);
                    break;
                case InputKind::TubeClass:
                    command.textOptions[i] =
                        command.app->add_option(name, command.texts[i], InputHelp(input))
                            ->type_name("A|AB|B|C")
                            ->check(classCheck);
                    break;
            }
        }
        // --raise-q exists only for layouts that have a Q0 bound.
        if (layout.hasQ0Bound) command.app->add_flag("--raise-q", raiseQ, std::string(kRaiseQHelp));
        // The analysis options, which come only with an Analysis section. The pi-L comparison and
        // --rm are added only when the layout also has a PiLComparison section.
        if (HasSection(layout, SectionId::Analysis)) {
            command.app->add_option("--power", power, std::string(kPowerHelp))
                ->type_name("W")
                ->check(powerCheck);
            command.app->add_option("--spurious-limit", spuriousLimit, std::string(kLimitHelp))
                ->type_name("DB|auto|fcc")
                ->check(limitCheck);
            command.app->add_option("--coil-q", coilQ, std::string(kCoilQHelp))
                ->type_name("QU")
                ->check(positiveCheck);
            command.app->add_option("--cap-q", capQ, std::string(kCapQHelp))
                ->type_name("QC")
                ->check(positiveCheck);
            command.app->add_flag("--rematch", rematch, std::string(kRematchHelp));
            if (HasSection(layout, SectionId::PiLComparison)) {
                command.app->add_flag("--compare-pil", comparePiL, std::string(kComparePiLHelp));
                command.app->add_option("--rm", comparisonRm, std::string(kCompareRmHelp))
                    ->type_name("OHMS")
                    ->check(positiveCheck);
            }
            command.app->add_option("--plot", plot, std::string(kPlotHelp))->type_name("FILE.svg");
        }
        // Commands that take edges get --power with help text about peak capacitor voltages, bound
        // to the same power string as the analysis --power.
        if (layout.takesEdges) {
            command.app->add_flag("--edges", edges, std::string(kEdgesHelp));
            command.app->add_option("--power", power, std::string(kEdgesPowerHelp))
                ->type_name("W")
                ->check(powerCheck);
        }
        // The network exports are offered only by layouts that export a network.
        if (layout.exportsNetwork) {
            command.app->add_option("--netlist", netlist, std::string(kNetlistHelp))
                ->type_name("FILE.cir");
            command.app->add_option("--touchstone", touchstone, std::string(kTouchstoneHelp))
                ->type_name("FILE.s2p");
            command.app
                ->add_option("--touchstone-version", touchstoneVersion,
                             std::string(kTouchstoneVersionHelp))
                ->type_name("1|2")
                ->check(versionCheck);
        }
        if (layout.takesBatch) {
            command.app->add_option("--batch", batch, std::string(kBatchHelp))->type_name("FILE");
        }
        // Every command takes --format, and the value is validated at parse time, so it is always
        // empty or one of the three names.
        command.app->add_option("--format", format, std::string(kFormatHelp))
            ->type_name("text|csv|json")
            ->check(formatCheck);
        command.app->footer(CommandFooter(layout));
    }
    app.footer(ProgramFooter());

    CommandLine result;
    // CLI11 would only say that a subcommand is required.
    if (args.size() > 1 && !args[1].starts_with('-') &&
        std::none_of(kCommands.begin(), kCommands.end(),
                     [&](Command c) { return LayoutOf(c).command == args[1]; })) {
        result.status = ExitStatus::Usage;
        result.err = UsageError("tavilo-cli", "unknown command " + text::QuotedForMessage(args[1]) +
                                                  "; the commands are " + CommandNames());
        return result;
    }
    // The pointers point into args, which outlives the parse call.
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        // Help and version leave result.status at CommandLine's default and return only the text
        // in out.
        result.out = app.help();
        return result;
    } catch (const CLI::CallForVersion& version) {
        result.out = std::string(version.what()) + "\n";
        return result;
    } catch (const CLI::ExtrasError& error) {
        // CLI11 names them last first and as they are; here an option comes
        // before its value, each quoted, so that a control character shows
        // as an escape.
        const std::vector<std::string> extras = app.remaining(true);
        // The plural matters: one leftover gives "unexpected argument", two or more give
        // "unexpected arguments", each quoted after it.
        std::string message = extras.size() == 1 ? "unexpected argument" : "unexpected arguments";
        for (const std::string& extra : extras) message += ' ' + text::QuotedForMessage(extra);
        result.status = ExitStatus::Usage;
        // If CLI11 reports extras but remaining yields none, its own message is used instead.
        result.err = UsageError("tavilo-cli", extras.empty() ? error.what() : message);
        return result;
    } catch (const CLI::ParseError& error) {
        result.status = ExitStatus::Usage;
        result.err = UsageError("tavilo-cli", error.what());
        return result;
    }

    // Because exactly one subcommand is required, only one entry passes this test, and its Options
    // end up in result.
    for (CommandOptions& command : commands) {
        if (!command.app->parsed()) continue;
        const JobLayout& layout = LayoutOf(command.command);
        const std::string where = "tavilo-cli " + std::string(layout.command);
        // With --batch the per-design values come from the file, so giving them here is an error,
        // and leaving them out is not one.
        const bool isBatch = Given(*command.app, "--batch");

        // A batch takes its values from the file; one design needs them all.
        std::string misplaced;
        std::string missing;
        for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
            const CLI::Option* option = command.textOptions[i];
            // The capacitor choice and the frequency list have no entry here, so they are never
            // reported as missing or misplaced.
            if (option == nullptr) continue;
            const bool given = option->count() > 0;
            // Given --batch together with --plate and --q0, for example, misplaced becomes
            // "--plate, --q0".
            if (isBatch && given) misplaced += (misplaced.empty() ? "" : ", ") + option->get_name();
            if (!isBatch && !given && !layout.inputs[i].optional) {
                missing += (missing.empty() ? "" : ", ") + option->get_name();
            }
            // An input another may stand in for (Q0, a coil); the plate
            // impedance and the operating point are looked at below.
            const std::optional<std::size_t> other = layout.inputs[i].orInput;
            if (!isBatch && !given && other && layout.inputs[i].option != "plate") {
                const std::string otherName = "--" + std::string(layout.inputs[*other].option);
                if (!Given(*command.app, otherName)) {
                    missing += (missing.empty() ? "" : ", ") + option->get_name() + " (or " +
                               otherName + ")";
                }
            }
        }
        // The lambda sets the usage status and message on result and returns a copy, so each
        // failed check ends parsing at once.
        const auto usage = [&](std::string_view message) {
            result.status = ExitStatus::Usage;
            result.err = UsageError(where, message);
            return result;
        };
        // The plate impedance, or the operating point in its place.
        if (!isBatch && Given(*command.app, "--plate-voltage") == Given(*command.app, "--plate") &&
            command.app->get_option_no_throw("--plate-voltage") != nullptr) {
            if (Given(*command.app, "--plate")) {
                return usage(
                    "give --plate or the operating point (--plate-voltage, --plate-current and "
                    "--class), not both");
            }
            missing = "--plate (or --plate-voltage, --plate-current and --class)" +
                      std::string(missing.empty() ? "" : ", ") + missing;
        }
        // Q0, or a coil in its place.
        if (!isBatch && Given(*command.app, "--l-uh") && Given(*command.app, "--q0")) {
            return usage("give --q0 or --l-uh, not both");
        }
        if (!misplaced.empty()) {
            return usage(misplaced +
                         " cannot be given with --batch, which takes the values from the file");
        }
        if (!missing.empty()) {
            // " (or --batch FILE)" is added only for commands that take a batch.
            return usage("missing " + missing + (layout.takesBatch ? " (or --batch FILE)" : ""));
        }
        const bool hasPower = Given(*command.app, "--power");
        const bool hasLimit = Given(*command.app, "--spurious-limit");
        const bool hasPlot = Given(*command.app, "--plot");
        std::optional<SpuriousLimitChoice> limit;
        if (hasLimit) limit = ParseSpuriousLimit(spuriousLimit);
        // auto chooses the Itu rule, whose limit depends on the carrier power, so it cannot be
        // resolved without --power.
        if (limit && limit->rule == calc::SpuriousRule::Itu && !hasPower) {
            return usage(
                "--spurious-limit auto needs --power W: the rule's limit is 43 + 10 log10(P) dB, "
                "or 50 dB below 30 MHz and 70 dB from 30 MHz if that is less");
        }
        // This applies only when the choice names a rule. The power text has already passed
        // powerCheck, so ParsePowerWatts gives a value here. The message quotes the smallest
        // carrier power for which the rule's limit stays at or above 0 dB.
        if (limit && limit->rule && hasPower &&
            !calc::RuleHoldsAtPower(*limit->rule, *ParsePowerWatts(power))) {
            // The power is given once for every design, so this is the
            // command line's error, not a row's.
            const std::string option = limit->rule == calc::SpuriousRule::Itu
                                           ? "--spurious-limit auto"
                                           : "--spurious-limit fcc";
            return usage("--power " + text::ShortestText(*ParsePowerWatts(power)) +
                         " W is too small for " + option + ": below " +
                         text::Scientific(calc::SmallestCarrierWatts(*limit->rule), 2) +
                         " W the rule's limit would be under 0 dB");
        }
        const bool hasCoilQ = Given(*command.app, "--coil-q");
        const bool hasCapQ = Given(*command.app, "--cap-q");
        // --rematch without a loss has nothing to solve, so it is refused.
        if (Given(*command.app, "--rematch") && !hasCoilQ && !hasCapQ) {
            return usage("--rematch needs --coil-q QU or --cap-q QC: without losses the design "
                         "is matched already");
        }
        const bool hasCompareRm =
            HasSection(layout, SectionId::PiLComparison) && Given(*command.app, "--rm");
        // hasCompareRm is false for layouts without the comparison, since those have no --rm.
        if (hasCompareRm && !Given(*command.app, "--compare-pil")) {
            return usage("--rm is the pi-L's: it needs --compare-pil");
        }
        // The files of one design: a batch would need a file per row.
        const struct {
            std::string_view option;
            const std::string& path;
            std::string_view what;
        } files[] = {{"--plot", plot, "a plot shows one design"},
                     {"--netlist", netlist, "a netlist holds one design"},
                     {"--touchstone", touchstone, "a Touchstone file holds one design"}};
        for (const auto& file : files) {
            if (!Given(*command.app, std::string(file.option))) continue;
            if (isBatch) {
                return usage(std::string(file.option) +
                             " cannot be given with --batch: " + std::string(file.what));
            }
            // An explicit empty value, as in --plot=, counts as given but names no file.
            if (file.path.empty()) return usage(std::string(file.option) + " needs a file name");
        }
        const bool hasTouchstone = Given(*command.app, "--touchstone");
        // --touchstone-version with no Touchstone file to apply it to is refused.
        if (Given(*command.app, "--touchstone-version") && !hasTouchstone) {
            return usage("--touchstone-version needs --touchstone FILE.s2p");
        }

        Options options;
        options.command = command.command;
        // Analysis values are set only for options that were given; the rest keep the Options
        // defaults.
        if (hasPower) options.analysis.antennaWatts = ParsePowerWatts(power);
        options.analysis.spuriousLimit = limit;
        if (hasCoilQ) options.analysis.coilQ = WholePositiveNumber(coilQ);
        if (hasCapQ) options.analysis.capacitorQ = WholePositiveNumber(capQ);
        options.analysis.rematch = rematch;
        options.analysis.comparePiL = comparePiL;
        if (hasCompareRm) options.analysis.comparisonMiddleOhms = WholePositiveNumber(comparisonRm);
        if (hasPlot) options.plotPath = plot;
        if (Given(*command.app, "--netlist")) options.netlistPath = netlist;
        if (hasTouchstone) {
            options.touchstonePath = touchstone;
            options.touchstoneVersion =
                ParseTouchstoneVersion(touchstoneVersion).value_or(report::TouchstoneVersion::V2);
        }
        // bands gives the capacitors' peak voltages at the band edges: --power
        // asks for the edges too.
        if (edges || (layout.takesEdges && hasPower)) {
            // The edges of every band, or of each LOW-HIGH entry of --freqs.
            options.edges = true;
            if (!Given(*command.app, "--freqs")) {
                // With no --freqs, the built-in band centres and edges are used, pairwise in
                // order.
                options.frequencies.assign(kBandCentresMhz.begin(), kBandCentresMhz.end());
                options.bandEdges.assign(kBandEdgesMhz.begin(), kBandEdgesMhz.end());
            } else {
                auto split = SplitBandList(frequencies);
                // A --freqs list that cannot be split ends parsing with its problem, prefixed
                // "--freqs: ".
                if (const auto* problem = std::get_if<FrequencyListProblem>(&split)) {
                    return usage("--freqs: " + problem->message);
                }
                // Each entry's centre and edges are pushed together, so frequencies[k] and
                // bandEdges[k] describe the same band.
                for (BandEntry& entry : std::get<std::vector<BandEntry>>(split)) {
                    options.frequencies.push_back(std::move(entry.centre));
                    options.bandEdges.push_back(entry.edges);
                }
            }
        } else if (command.command == Command::Bands) {
            if (!Given(*command.app, "--freqs")) {
                options.frequencies.assign(kBandCentresMhz.begin(), kBandCentresMhz.end());
            } else {
                auto split = SplitFrequencyList(frequencies);
                if (const auto* problem = std::get_if<FrequencyListProblem>(&split)) {
                    return usage("--freqs: " + problem->message);
                }
                options.frequencies = std::get<std::vector<std::string>>(std::move(split));
            }
        }
        options.raiseQ = raiseQ;
        // With no --caps, the default CapsChoice is used.
        options.caps = ParseCapsChoice(caps).value_or(CapsChoice{});
        if (!format.empty()) {
            // The validator has limited format to these three names, so at() always finds the key.
            static const std::map<std::string, OutputFormat> kFormats{{"text", OutputFormat::Text},
                                                                      {"csv", OutputFormat::Csv},
                                                                      {"json", OutputFormat::Json}};
            options.format = kFormats.at(format);
        }
        if (isBatch) {
            options.batch = batch;
        } else {
            // Inputs keep their layout order. A capacitor slot's text lands in the shared caps
            // string, so it is copied back into its place here.
            options.inputs = command.texts;
            // The capacitor choice is not a field text; a list stands in for
            // one field text at a time.
            for (std::size_t i = 0; i < layout.inputs.size(); ++i) {
                if (layout.inputs[i].kind == InputKind::CapsChoice) options.inputs[i] = caps;
            }
        }
        result.options = std::move(options);
    }
    return result;
}

}  // namespace tavilo::cli
