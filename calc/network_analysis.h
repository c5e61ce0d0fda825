// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Analysis of a finished pi network: its match at f, its transfer and harmonic
// attenuation, its half-power bandwidth and the stress on its parts.
#pragma once

#include <array>
#include <complex>

#include "calc/angular.h"
#include "calc/pi_network.h"

namespace tavilo::calc {

// A pi network, C1 at the plate node, L in series, C2 at the antenna node
// with the antenna resistance across it. Ohms, hertz, farads, henries. Each
// part may carry a loss resistance in series with it (0: lossless); it is a
// fixed resistance, the same at every frequency, as a resistor in a circuit
// simulator is.
struct PiNetworkComponents {
    double plateOhms = 0.0;    // R1, the resistance the plate should see
    double antennaOhms = 0.0;  // R2, the load across C2
    double frequencyHz = 0.0;  // f, the operating frequency
    double c1Farads = 0.0;
    double lHenries = 0.0;
    double c2Farads = 0.0;
    double c1LossOhms = 0.0;  // in series with C1
    double lLossOhms = 0.0;   // in series with L
    double c2LossOhms = 0.0;  // in series with C2
    // The pi-L: a second coil in series from the C2 node to the antenna (0:
    // none, a plain pi), with its loss resistance.
    double l2Henries = 0.0;
    double l2LossOhms = 0.0;
    // The 2*pi that every angular frequency is formed with (omega = f * twoPi).
    // Left at its default except to separate the designer's rounding of 2*pi
    // from the analysis's own errors.
    double twoPi = kExactTwoPi;
};

// How well the network presents R1 to the plate at f.
struct PlateMatch {
    std::complex<double> plateImpedanceOhms;  // Zin at the plate node
    double relativeError = 0.0;               // |Zin - R1| / R1
    double swr = 0.0;  // standing-wave ratio of Zin on a line of impedance R1
    // -20 log10 |(Zin - R1) / (Zin + R1)|: what a network analyser referred
    // to R1 reads at the plate, the negative of S11 in dB.
    double returnLossDb = 0.0;
};

inline constexpr int kFirstHarmonic = 2;
inline constexpr int kLastHarmonic = 5;
inline constexpr int kHarmonicCount = kLastHarmonic - kFirstHarmonic + 1;

// Level of a harmonic in the antenna below the fundamental, for equal plate
// current at both frequencies.
struct HarmonicAttenuation {
    int harmonic = 0;            // n
    double frequencyHz = 0.0;    // n * f
    double attenuationDb = 0.0;  // 20 log10(|Z21(f)| / |Z21(n f)|)
};

// The half-power (-3.01 dB) points of |Z21| nearest to f on either side,
// relative to |Z21| at f. A side where |Z21| never falls to half power (the
// lower side of a matched network with R1 < 2 R2, for one) has NaN for its
// edge, and then the bandwidth and the operating Q are NaN too.
struct HalfPowerBandwidth {
    double lowerEdgeHz = 0.0;
    double upperEdgeHz = 0.0;
    double bandwidthHz = 0.0;  // upperEdgeHz - lowerEdgeHz
    double operatingQ = 0.0;   // f / bandwidthHz
};

struct PiNetworkAnalysis {
    // False when the components cannot describe a network (see
    // IsAnalyzableNetwork); every measurement below is then NaN (the
    // harmonics keep their n and n * f).
    bool analyzable = false;
    PlateMatch match;
    // Z21(f) = V_load / I_plate, with the plate driven as a current source.
    std::complex<double> transferImpedanceOhms;
    // Power into the antenna over power from the plate at f, 0 to 1:
    // |Z21|^2 / (R2 Re Zin). 1 for a lossless network, to rounding.
    double efficiency = 0.0;
    std::array<HarmonicAttenuation, kHarmonicCount> harmonics;  // n = 2, 3, 4, 5
    HalfPowerBandwidth bandwidth;
};

// RF stress on one part at f. Peak values are sqrt(2) times the RMS values.
struct ComponentStress {
    double rmsVolts = 0.0;
    double peakVolts = 0.0;
    double rmsAmps = 0.0;
    double peakAmps = 0.0;
    double reactiveVoltAmps = 0.0;  // |V| * |I|, RMS values
    double lossWatts = 0.0;         // I^2 R in the part's loss resistance
};

// The network at f delivering a given power into the antenna.
struct PiNetworkStress {
    double antennaWatts = 0.0;   // the power asked for, into R2
    double plateRmsAmps = 0.0;   // RF current the tube drives into the plate node
    double plateRmsVolts = 0.0;  // RF voltage at the plate node (across C1)
    // Power into the network: antennaWatts, and the losses of the parts.
    double plateWatts = 0.0;
    ComponentStress c1;
    ComponentStress l;
    ComponentStress c2;
    ComponentStress l2;  // the pi-L's second coil; all 0 for a plain pi
};

// The network a solve designed: the solver's resistances and frequency with
// the components it returned. Nothing is converted or rounded on the way.
PiNetworkComponents ComponentsOfDesign(const PiNetworkInputs& inputs,
                                       const PiNetworkResult& design);

// The unloaded Q of the parts, each infinite for a lossless part.
struct PartQuality {
    double coilQ = 0.0;       // QU = wL / R of the coil
    double capacitorQ = 0.0;  // 1 / (wC R) of each capacitor
};

// The network with the loss resistances of parts of that quality at its f:
// wL / QU in series with L (and L2), 1 / (wC Qc) in series with each
// capacitor.
PiNetworkComponents WithLosses(PiNetworkComponents network, const PartQuality& quality);

// True when R1, R2, f, L and twoPi are positive and finite, C1, C2, L2 and
// the loss resistances finite and not negative.
bool IsAnalyzableNetwork(const PiNetworkComponents& network);

// The admittance of a capacitor with its loss resistance in series, at the
// angular frequency omega. Without loss it is exactly j omega C.
std::complex<double> CapacitorAdmittance(double omega, double farads, double lossOhms);

// The impedance of the coil with its loss resistance in series.
std::complex<double> CoilImpedance(double omega, double henries, double lossOhms);

// Zin at the plate node at any frequency.
std::complex<double> PlateImpedanceOhms(const PiNetworkComponents& network, double frequencyHz);

// Z21 = V_load / I_plate at any frequency.
std::complex<double> TransferImpedanceOhms(const PiNetworkComponents& network, double frequencyHz);

// 20 log10(|Z21(frequencyHz)| / |Z21(f)|): the transfer relative to f, in dB.
double TransferRelativeDb(const PiNetworkComponents& network, double frequencyHz);

// Match, transfer, harmonics 2 to 5 and bandwidth at the network's f.
PiNetworkAnalysis AnalyzePiNetwork(const PiNetworkComponents& network);

// Voltages, currents and reactive power at f with antennaWatts (>= 0) into R2.
// Every number is NaN when the network is not analyzable.
PiNetworkStress AnalyzeStress(const PiNetworkComponents& network, double antennaWatts);

}  // namespace tavilo::calc
