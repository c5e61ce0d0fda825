// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The bands command: the pi job's design at each of a list of frequencies,
// by default the middle of every HF amateur band and 6 m.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/jobs/job.h"

namespace tavilo::cli {

// MHz, as field texts: 160 m to 10 m, then 6 m.
inline constexpr std::array<std::string_view, 10> kBandCentresMhz{
    "1.85", "3.65", "7.1", "10.125", "14.175", "18.118", "21.225", "24.94", "28.85", "50.5"};

// A band's lower and upper edge, MHz.
struct BandEdgesMhz {
    double lowMhz = 0.0;
    double highMhz = 0.0;
};

// The edges of the bands of kBandCentresMhz, in the same order: the amateur
// allocations of IARU Region 2 (the Americas). On every one of these bands
// Region 2's allocation is the widest of the three regions' (80 m 3.5-4.0
// against 3.5-3.8 and 3.5-3.9, 40 m 7.0-7.3 against 7.0-7.2, 6 m 50-54
// against 50-52), so a tank that reaches these edges reaches every region's.
// The centres above are kept as they were; each lies inside its band, though
// not always at its middle.
inline constexpr std::array<BandEdgesMhz, kBandCentresMhz.size()> kBandEdgesMhz{{
    {1.8, 2.0},
    {3.5, 4.0},
    {7.0, 7.3},
    {10.1, 10.15},
    {14.0, 14.35},
    {18.068, 18.168},
    {21.0, 21.45},
    {24.89, 24.99},
    {28.0, 29.7},
    {50.0, 54.0},
}};

// The pi job's inputs with the frequency given as a list, and its results;
// the rows mark whether C1 was held at the capacitor's minimum. Takes no
// batch.
const JobLayout& BandsJobLayout();

// The bands layout with the band-edge section and the summary (--edges).
const JobLayout& BandEdgesJobLayout();

// What is wrong with a --freqs list.
struct FrequencyListProblem {
    std::string message;
};

// The field texts of a comma-separated list, in order. Blanks around an entry
// are kept, as a field keeps them. An entry that is empty or does not begin
// with a number is a problem, named by its place in the list.
std::variant<std::vector<std::string>, FrequencyListProblem> SplitFrequencyList(
    std::string_view list);

// A --freqs entry with --edges: "LOW-HIGH", two numbers of MHz, each wholly a
// number above 0 (blanks around it allowed), LOW below HIGH.
struct BandEntry {
    std::string centre;  // the midpoint, as the field text the design reads
    BandEdgesMhz edges;
};

// The entries of a --freqs list given with --edges, in order. An entry that
// is not LOW-HIGH is a problem, named by its place in the list.
std::variant<std::vector<BandEntry>, FrequencyListProblem> SplitBandList(std::string_view list);

}  // namespace tavilo::cli
