// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
#include "report/spice_netlist.h"

#include "calc/network_analysis.h"
#include "report/comment_text.h"
#include "report/sweep.h"
#include "text/number_text.h"

namespace tavilo::report {

namespace {

// One element line: "name node node value", the value the shortest text that
// reads back as the same double.
void AppendElement(std::string& out, std::string_view comment, std::string_view element,
                   double value) {
    // The comment goes through AppendCommentLine as a "* " line of printable ASCII; the element
    // text after it is written as given.
    AppendCommentLine(out, "* ", comment);
    out += element;
    out += ' ';
    text::AppendShortest(out, value);
    out += '\n';
}

// One frequency point: the analysis, then the currents and impedances.
void AppendPoint(std::string& out, double frequencyHz) {
    std::string hz;
    text::AppendShortest(hz, frequencyHz);
    // A one-point sweep from hz to hz runs the analysis at that frequency alone.
    out += "ac lin 1 " + hz + ' ' + hz + '\n';
    // SPICE counts a source's current as flowing into its positive node through the source, so the
    // minus turns it into the current the plate drives into the network.
    out += "let inet = -i(vplate)\n";
    out += "let zin = v(plate) / inet\n";
    out += "let z21 = v(antenna) / inet\n";
    // Each point prints its own table of frequency, zin and z21.
    out += "print frequency zin z21\n";
}

}  // namespace

std::string SpiceNetlist(const calc::PiNetworkComponents& network,
                         std::span<const std::string> designLines) {
    std::string out;
    // SPICE takes the first line as the title.
    out += "* Pi network tank\n";
    // Design lines are filtered as well, so a line break in one cannot start a netlist line.
    for (const std::string& line : designLines) AppendCommentLine(out, "* ", line);
    out += "*\n";
    AppendCommentLine(out, "* ",
                      "The plate: a 2 V AC source behind the plate resistance, 1 V at a matched "
                      "plate.");
    // The source sits from drive to ground with 2 V AC; through rplate, a plate matched to it sees
    // half, 1 V.
    out += "vplate drive 0 dc 0 ac 2\n";
    AppendElement(out, "Plate resistance, ohms", "rplate drive plate", network.plateOhms);
    // A part with loss has its loss resistance in series, on a node of its own.
    if (network.c1LossOhms > 0.0) {
        AppendElement(out, "C1, farads: from the plate to its loss resistance", "c1 plate c1loss",
                      network.c1Farads);
        AppendElement(out, "C1's loss resistance, ohms", "rc1 c1loss 0", network.c1LossOhms);
    } else {
        AppendElement(out, "C1, farads: from the plate to ground", "c1 plate 0", network.c1Farads);
    }
    // C2 sits at the antenna, or for the pi-L at the node before L2.
    const bool piL = network.l2Henries != 0.0;
    const std::string node = piL ? "middle" : "antenna";
    const std::string nodeName = piL ? "the node before L2" : "the antenna";
    if (network.lLossOhms > 0.0) {
        // L's loss resistance sits on the plate side, with L from the loss node onward.
        AppendElement(out, "L's loss resistance, ohms", "rl1 plate lloss", network.lLossOhms);
        AppendElement(out, "L, henries: from its loss resistance to " + nodeName,
                      "l1 lloss " + node, network.lHenries);
    } else {
        AppendElement(out, "L, henries: from the plate to " + nodeName, "l1 plate " + node,
                      network.lHenries);
    }
    if (network.c2LossOhms > 0.0) {
        AppendElement(out, "C2, farads: from " + nodeName + " to its loss resistance",
                      "c2 " + node + " c2loss", network.c2Farads);
        AppendElement(out, "C2's loss resistance, ohms", "rc2 c2loss 0", network.c2LossOhms);
    } else {
        AppendElement(out, "C2, farads: from " + nodeName + " to ground", "c2 " + node + " 0",
                      network.c2Farads);
    }
    // L2 is written only for the pi-L, its loss resistance on the middle side.
    if (piL && network.l2LossOhms > 0.0) {
        AppendElement(out, "L2's loss resistance, ohms", "rl2 middle l2loss",
                      network.l2LossOhms);
        AppendElement(out, "L2, henries: the pi-L's second coil, to the antenna",
                      "l2 l2loss antenna", network.l2Henries);
    } else if (piL) {
        AppendElement(out, "L2, henries: the pi-L's second coil, to the antenna",
                      "l2 middle antenna", network.l2Henries);
    }
    // The antenna load always runs from "antenna" to ground, so v(antenna) exists in both forms of
    // the network.
    AppendElement(out, "The antenna, ohms", "rantenna antenna 0", network.antennaOhms);

    const double f = network.frequencyHz;
    std::string low;
    std::string high;
    // For f = 2 MHz the sweep runs from 1 MHz to 11 MHz in kSweepPointCount (501) points, 20 kHz
    // apart.
    text::AppendShortest(low, kLowestMultiple * f);
    text::AppendShortest(high, kHighestMultiple * f);
    out += ".control\n";
    // numdgt sets how many digits ngspice prints for each value.
    out += "set numdgt=15\n";
    AppendCommentLine(out, "* ",
                      "The sweep from 0.5 f to 5.5 f, 0.01 f apart; in an interactive session "
                      "'setplot ac1' and 'plot db(z21)' show it.");
    out += "ac lin " + std::to_string(kSweepPointCount) + ' ' + low + ' ' + high + '\n';
    // These vectors belong to the sweep's plot; each single-point analysis below makes a plot of
    // its own, which is why AppendPoint defines them again.
    out += "let inet = -i(vplate)\n";
    out += "let zin = v(plate) / inet\n";
    out += "let z21 = v(antenna) / inet\n";
    AppendCommentLine(out, "* ",
                      "At f and its harmonics: zin = V(plate) / I and z21 = V(antenna) / I, I "
                      "the current into the network.");
    // One analysis for each harmonic, f through calc::kLastHarmonic times f.
    for (int n = 1; n <= calc::kLastHarmonic; ++n) AppendPoint(out, f * n);
    AppendCommentLine(out, "* ",
                      "Run as ngspice -b, end with success; an interactive session stays open.");
    // Under ngspice -b, batchmode is set and the run ends with exit status 0; an interactive
    // session skips the quit.
    out += "if $?batchmode\nquit 0\nend\n";
    out += ".endc\n";
    // .endc closes the control block and .end the netlist.
    out += ".end\n";
    return out;
}

}  // namespace tavilo::report
