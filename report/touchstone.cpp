// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
#include "report/touchstone.h"

#include <complex>
#include <vector>

#include "calc/scattering.h"
#include "report/comment_text.h"
#include "report/sweep.h"
#include "text/number_text.h"

namespace tavilo::report {

namespace {

// Each S-parameter becomes two space-led columns, real part then imaginary part, which is the RI
// format the option line announces.
void AppendComplex(std::string& out, std::complex<double> value) {
    out += ' ';
    text::AppendShortest(out, value.real());
    out += ' ';
    text::AppendShortest(out, value.imag());
}

}  // namespace

std::string TouchstoneFile(const calc::PiNetworkComponents& network, TouchstoneVersion version,
                           std::span<const std::string> designLines) {
    const bool v2 = version == TouchstoneVersion::V2;
    // The same two reference resistances go into the header and into every PiNetworkScattering
    // call below, so the data are referred to exactly what the file declares; in 1.1 both ports
    // share kTouchstoneV1ReferenceOhms.
    const double port1Ohms = v2 ? network.plateOhms : kTouchstoneV1ReferenceOhms;
    const double port2Ohms = v2 ? network.antennaOhms : kTouchstoneV1ReferenceOhms;
    // Computed once: its size fills [Number of Frequencies] and its entries give the data rows, so
    // the declared count and the rows written always agree.
    const std::vector<double> sweep = SweepFrequenciesHz(network.frequencyHz);

    std::string out;
    AppendCommentLine(out, "! ",
                      "Pi network tank: C1 at port 1 (the plate), L, C2 at port 2 "
                      "(the antenna)");
    for (const std::string& line : designLines) AppendCommentLine(out, "! ", line);
    std::string port1;
    std::string port2;
    text::AppendShortest(port1, port1Ohms);
    text::AppendShortest(port2, port2Ohms);
    AppendCommentLine(out, "! ",
                      "Port 1 referred to " + port1 + " ohms, port 2 to " + port2 +
                          " ohms; S11 at f is the mismatch the plate sees.");
    if (v2) {
        out += "[Version] 2.0\n";
        // The option line's resistance is the first port's; [Reference]
        // gives each port its own.
        out += "# Hz S RI R " + port1 + '\n';
        out += "[Number of Ports] 2\n";
        // 21_12 puts S21 before S12, the order in which each data row below writes them.
        out += "[Two-Port Data Order] 21_12\n";
        out += "[Number of Frequencies] " + std::to_string(sweep.size()) + '\n';
        out += "[Reference] " + port1 + ' ' + port2 + '\n';
        out += "[Network Data]\n";
    } else {
        // Version 1.1 has only the option line; its R value is the single reference for both
        // ports.
        out += "# Hz S RI R " + port1 + '\n';
    }
    AppendCommentLine(out, "! ", "Hz  S11 re im  S21 re im  S12 re im  S22 re im");
    for (const double hz : sweep) {
        const calc::TwoPortScattering s =
            calc::PiNetworkScattering(network, hz, port1Ohms, port2Ohms);
        text::AppendShortest(out, hz);
        AppendComplex(out, s.s11);
        AppendComplex(out, s.s21);
        AppendComplex(out, s.s12);
        AppendComplex(out, s.s22);
        out += '\n';
    }
    // Only version 2.0 writes keywords, so only it is closed with [End].
    if (v2) out += "[End]\n";
    return out;
}

}  // namespace tavilo::report
