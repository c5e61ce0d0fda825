// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The bands command's description and its frequency list.
#include "cli/jobs/band_list.h"

#include <algorithm>

#include "cli/command_line/option_number.h"
#include "cli/jobs/pi_job.h"
#include "platform/field_text.h"
#include "text/blanks.h"
#include "text/escaped_text.h"
#include "text/number_text.h"

namespace tavilo::cli {

namespace {

// The pi job's inputs, with only the frequency field replaced by a list-kind field read from freqs
// or freq_mhz. Every other column stays as the pi job's.
std::array<InputField, kPiInputCount> BandsInputs() {
    std::array<InputField, kPiInputCount> inputs{};
    std::copy(PiJobLayout().inputs.begin(), PiJobLayout().inputs.end(), inputs.begin());
    inputs[kPiFreq] = {"freqs", "freq_mhz", "Frequency", "MHz", InputKind::FieldTextList};
    return inputs;
}

}  // namespace

const JobLayout& BandsJobLayout() {
    static const std::array<InputField, kPiInputCount> inputs = BandsInputs();
    // The braces give an empty section list.
    static const JobLayout layout{"bands", "Pi network across the bands",
                                  inputs,  PiJobLayout().results,
                                  true,    true,
                                  {},      false,
                                  true,    false,
                                  true};
    return layout;
}

const JobLayout& BandEdgesJobLayout() {
    static constexpr std::array<SectionId, 2> kSections{SectionId::BandEdges,
                                                        SectionId::BandSummary};
    // A copy of the bands layout with only the sections swapped, so both layouts stay in step on
    // inputs and results.
    static const JobLayout layout = [] {
        JobLayout edges = BandsJobLayout();
        edges.sections = kSections;
        return edges;
    }();
    return layout;
}

// The list is walked one entry at a time, and place counts entries from 1. An empty list, or a
// trailing comma as in "7.1,", yields an empty entry at that place and a problem. An entry is kept
// exactly as written, blanks included.
std::variant<std::vector<std::string>, FrequencyListProblem> SplitFrequencyList(
    std::string_view list) {
    std::vector<std::string> entries;
    std::size_t place = 0;
    while (true) {
        ++place;
        const std::size_t comma = list.find(',');
        // With no comma left, npos takes the rest of the list as the last entry.
        const std::string_view entry = list.substr(0, comma);
        if (std::all_of(entry.begin(), entry.end(), text::IsBlank)) {
            return FrequencyListProblem{"entry " + std::to_string(place) +
                                        " is empty; give MHz values separated by commas, as "
                                        "in 7.1,14.175"};
        }
        // A parsed length of zero means no number begins the entry. Text after a leading number is
        // left for the field to read.
        if (platform::ParsedLength(entry) == 0) {
            return FrequencyListProblem{"entry " + std::to_string(place) + " \"" +
                                        std::string(entry) + "\" is not a number of MHz"};
        }
        entries.emplace_back(entry);
        if (comma == std::string_view::npos) break;
        // Drops the entry together with its comma.
        list.remove_prefix(comma + 1);
    }
    return entries;
}

// Each entry is checked in four steps: blank, no dash, an edge that is not a positive number, and
// edges out of order. The first failure ends the walk with a problem.
std::variant<std::vector<BandEntry>, FrequencyListProblem> SplitBandList(std::string_view list) {
    std::vector<BandEntry> entries;
    std::size_t place = 0;
    while (true) {
        ++place;
        const std::size_t comma = list.find(',');
        const std::string_view entry = list.substr(0, comma);
        const std::string where = "entry " + std::to_string(place);
        if (std::all_of(entry.begin(), entry.end(), text::IsBlank)) {
            return FrequencyListProblem{where +
                                        " is empty; with --edges give each band as LOW-HIGH in "
                                        "MHz, separated by commas, as in 7.0-7.3,14.0-14.35"};
        }
        // The dash between the edges: not a sign at the start, nor an
        // exponent's ("1e-3").
        std::size_t dash = entry.find('-', 1);
        // Starting the search at 1 keeps dash - 1 in range. For example, in "1e-3-2" the dash at 2
        // follows 'e' and is skipped, so the dash at 4 splits the entry into "1e-3" and "2".
        while (dash != std::string_view::npos && (entry[dash - 1] == 'e' || entry[dash - 1] == 'E'))
            dash = entry.find('-', dash + 1);
        const std::string quoted = text::QuotedForMessage(entry);
        if (dash == std::string_view::npos) {
            return FrequencyListProblem{where + " " + quoted +
                                        " is not LOW-HIGH; with --edges give each band's lower "
                                        "and upper edge in MHz, as in 7.0-7.3"};
        }
        const std::string_view lowText = entry.substr(0, dash);
        const std::string_view highText = entry.substr(dash + 1);
        const std::optional<double> low = WholePositiveNumber(lowText);
        const std::optional<double> high = WholePositiveNumber(highText);
        // The low edge is checked before the high one, so only the first bad edge is named.
        for (const auto& [value, edgeText] : {std::pair{low, lowText}, std::pair{high, highText}}) {
            if (!value) {
                return FrequencyListProblem{where + " " + quoted + ": " +
                                            text::QuotedForMessage(edgeText) +
                                            " is not a number of MHz above 0"};
            }
        }
        // Written as a negated less-than, so equal edges are also rejected.
        if (!(*low < *high)) {
            return FrequencyListProblem{where + " " + quoted +
                                        ": the lower edge is not below the upper one"};
        }
        // The centre is the midpoint, given as the field text the design reads. For example, 50-54
        // gives the text for 52.
        entries.push_back({text::ShortestText(*low + (*high - *low) / 2.0), {*low, *high}});
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return entries;
}

}  // namespace tavilo::cli
