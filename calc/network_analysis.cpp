// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Analysis of a finished pi network by complex ladder reduction, with the
// half-power points found by bisection between brackets that cannot hide a
// second crossing.
#include "calc/network_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace tavilo::calc {

namespace {

using Complex = std::complex<double>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Zin and Z21 together, from one reduction of the ladder.
struct NetworkResponse {
    Complex plateOhms;
    Complex transferOhms;
};

NetworkResponse Respond(const PiNetworkComponents& network, double frequencyHz) {
    const double omega = frequencyHz * network.twoPi;
    // What the C2 node feeds: the antenna, or for the pi-L the antenna behind L2.
    const bool piL = network.l2Henries != 0.0;
    const Complex load =
        piL ? Complex(network.antennaOhms + network.l2LossOhms, omega * network.l2Henries)
            : Complex(network.antennaOhms, 0.0);
    // The antenna's conductance by a real division, as the plain pi has
    // always been reduced.
    const Complex loadAdmittance = piL ? 1.0 / load : Complex(1.0 / network.antennaOhms, 0.0);
    // C2 in parallel with the load, then L in series, then C1 in parallel.
    const Complex node =
        1.0 / (loadAdmittance + CapacitorAdmittance(omega, network.c2Farads, network.c2LossOhms));
    const Complex seriesBranch = CoilImpedance(omega, network.lHenries, network.lLossOhms) + node;
    const Complex plate = 1.0 / (CapacitorAdmittance(omega, network.c1Farads, network.c1LossOhms) +
                                 1.0 / seriesBranch);
    // The plate voltage divides between L and the node, the node's between L2
    // and the antenna.
    const Complex transfer = plate * (node / seriesBranch);
    return {plate, piL ? transfer * (network.antennaOhms / load) : transfer};
}

// |Z21(frequencyHz)|^2 / |Z21(f)|^2.
class RelativePower {
  public:
    explicit RelativePower(const PiNetworkComponents& network)
        : network_(network),
          referenceNorm_(std::norm(Respond(network, network.frequencyHz).transferOhms)) {}

    bool AtOrBelowHalf(double frequencyHz) const {
        return std::norm(Respond(network_, frequencyHz).transferOhms) / referenceNorm_ <= 0.5;
    }

  private:
    const PiNetworkComponents& network_;
    double referenceNorm_;
};

// Narrows [inside, outside] (either order) around the half-power crossing
// until the two ends are neighbouring doubles.
double BisectHalfPower(const RelativePower& power, double insideHz, double outsideHz) {
    for (;;) {
        const double mid = insideHz + (outsideHz - insideHz) * 0.5;
        if (mid == insideHz || mid == outsideHz) return mid;
        if (power.AtOrBelowHalf(mid)) {
            outsideHz = mid;
        } else {
            insideHz = mid;
        }
    }
}

// The frequencies, as multiples of f, at which |Z21| has a turning point.
// For a lossy network these are the turning points of its lossless twin:
// losses of a usable tank move them only slightly, and they serve as bracket
// ends only, each checked on the lossy response itself.
//
// Node analysis of the current-driven pi gives
//   1/Z21 = (1 - w^2 L C1) / R2 + j w (C1 + C2 - w^2 L C1 C2),
// so with u = (w / w0)^2, |R2 / Z21|^2 = (1 - alpha u)^2 + u (beta - kappa u)^2,
// a cubic in u. Between its turning points |Z21| is monotonic, so a bracket
// that does not step over one holds at most one half-power crossing.
std::vector<double> TurningPointRatios(const PiNetworkComponents& network) {
    const double omega0 = network.frequencyHz * network.twoPi;
    const double r2 = network.antennaOhms;
    const double alpha = omega0 * omega0 * network.lHenries * network.c1Farads;
    const double beta = omega0 * (network.c1Farads + network.c2Farads) * r2;
    const double kappa =
        omega0 * omega0 * omega0 * network.lHenries * network.c1Farads * network.c2Farads * r2;

    // d/du of the cubic: 3 kappa^2 u^2 + 2 (alpha^2 - 2 beta kappa) u + (beta^2 - 2 alpha).
    const double a = 3.0 * kappa * kappa;
    const double b = 2.0 * (alpha * alpha - 2.0 * beta * kappa);
    const double c = beta * beta - 2.0 * alpha;

    std::vector<double> roots;
    if (a == 0.0) {
        if (b != 0.0) roots.push_back(-c / b);
    } else {
        const double discriminant = b * b - 4.0 * a * c;
        if (discriminant >= 0.0) {
            // The form without cancellation between b and the root.
            const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
            roots.push_back(q / a);
            if (q != 0.0) roots.push_back(c / q);
        }
    }
    std::vector<double> frequencyRatios;
    for (const double u : roots) {
        if (u > 0.0 && std::isfinite(u)) frequencyRatios.push_back(std::sqrt(u));
    }
    std::sort(frequencyRatios.begin(), frequencyRatios.end());
    return frequencyRatios;
}

// The turning points of |Z21| of a pi-L, whose response has no handy closed
// form: where |Z21| changes direction on a scan from f / 64 to 64 f in steps
// of 0.1 %. A crossing is missed only if the response dips below half power
// and back within one step, which the smooth response of a tank does not.
std::vector<double> ScannedTurningPointRatios(const PiNetworkComponents& network) {
    constexpr double kStep = 1.001;
    constexpr int kStepsEachWay = 4160;  // 1.001^4160 > 64
    const double f = network.frequencyHz;
    // The ratios by repeated multiplication, which rounds alike everywhere.
    double ratio = 1.0;
    for (int k = 0; k < kStepsEachWay; ++k) ratio = ratio / kStep;
    std::vector<double> ratios;
    double previousRatio = ratio;
    double previous = std::norm(Respond(network, f * ratio).transferOhms);
    int direction = 0;
    for (int k = 1; k <= 2 * kStepsEachWay; ++k) {
        ratio = ratio * kStep;
        const double value = std::norm(Respond(network, f * ratio).transferOhms);
        const int now = value > previous ? 1 : value < previous ? -1 : direction;
        if (direction != 0 && now != direction) ratios.push_back(previousRatio);
        direction = now;
        previous = value;
        previousRatio = ratio;
    }
    return ratios;
}

HalfPowerBandwidth FindHalfPowerBandwidth(const PiNetworkComponents& network) {
    const double f = network.frequencyHz;
    const RelativePower power(network);
    const std::vector<double> turningRatios =
        network.l2Henries != 0.0 ? ScannedTurningPointRatios(network) : TurningPointRatios(network);

    // Upward from f: the first turning point beyond the crossing closes the
    // bracket; past the last one |Z21| is monotonic, and doubling the frequency
    // finds the crossing or overflows to infinity when there is none.
    double upperEdgeHz = kNaN;
    double insideHz = f;
    for (const double ratio : turningRatios) {
        if (ratio <= 1.0) continue;
        const double turnHz = f * ratio;
        if (power.AtOrBelowHalf(turnHz)) {
            upperEdgeHz = BisectHalfPower(power, insideHz, turnHz);
            break;
        }
        insideHz = turnHz;
    }
    while (std::isnan(upperEdgeHz)) {
        const double nextHz = insideHz * 2.0;
        if (!std::isfinite(nextHz)) break;
        if (power.AtOrBelowHalf(nextHz)) {
            upperEdgeHz = BisectHalfPower(power, insideHz, nextHz);
        } else {
            insideHz = nextHz;
        }
    }

    // Downward from f, with zero frequency as the last bracket end.
    double lowerEdgeHz = kNaN;
    insideHz = f;
    for (auto it = turningRatios.rbegin(); it != turningRatios.rend(); ++it) {
        if (*it >= 1.0) continue;
        const double turnHz = f * *it;
        if (power.AtOrBelowHalf(turnHz)) {
            lowerEdgeHz = BisectHalfPower(power, insideHz, turnHz);
            break;
        }
        insideHz = turnHz;
    }
    if (std::isnan(lowerEdgeHz) && power.AtOrBelowHalf(0.0)) {
        lowerEdgeHz = BisectHalfPower(power, insideHz, 0.0);
    }

    HalfPowerBandwidth bandwidth;
    bandwidth.lowerEdgeHz = lowerEdgeHz;
    bandwidth.upperEdgeHz = upperEdgeHz;
    bandwidth.bandwidthHz = upperEdgeHz - lowerEdgeHz;
    bandwidth.operatingQ = f / bandwidth.bandwidthHz;
    return bandwidth;
}

ComponentStress Stress(Complex volts, Complex amps, double lossOhms) {
    ComponentStress stress;
    stress.rmsVolts = std::abs(volts);
    stress.peakVolts = stress.rmsVolts * std::numbers::sqrt2;
    stress.rmsAmps = std::abs(amps);
    stress.peakAmps = stress.rmsAmps * std::numbers::sqrt2;
    stress.reactiveVoltAmps = stress.rmsVolts * stress.rmsAmps;
    stress.lossWatts = std::norm(amps) * lossOhms;
    return stress;
}

// A part of quality q: its loss resistance from its reactance at f. A part
// without loss, or a capacitor of 0 F (an open circuit), has none.
double LossOhms(double reactanceOhms, double quality) {
    return std::isinf(quality) || std::isinf(reactanceOhms) ? 0.0 : reactanceOhms / quality;
}

}  // namespace

Complex CapacitorAdmittance(double omega, double farads, double lossOhms) {
    if (lossOhms == 0.0) return Complex(0.0, omega * farads);
    return 1.0 / Complex(lossOhms, -1.0 / (omega * farads));
}

Complex CoilImpedance(double omega, double henries, double lossOhms) {
    return Complex(lossOhms, omega * henries);
}

PiNetworkComponents ComponentsOfDesign(const PiNetworkInputs& inputs,
                                       const PiNetworkResult& design) {
    PiNetworkComponents network;
    network.plateOhms = inputs.plateOhms;
    network.antennaOhms = inputs.antennaOhms;
    network.frequencyHz = inputs.frequencyHz;
    network.c1Farads = design.c1Farads;
    network.lHenries = design.lHenries;
    network.c2Farads = design.c2Farads;
    return network;
}

PiNetworkComponents WithLosses(PiNetworkComponents network, const PartQuality& quality) {
    const double omega = network.frequencyHz * network.twoPi;
    network.lLossOhms = LossOhms(omega * network.lHenries, quality.coilQ);
    network.c1LossOhms = LossOhms(1.0 / (omega * network.c1Farads), quality.capacitorQ);
    network.c2LossOhms = LossOhms(1.0 / (omega * network.c2Farads), quality.capacitorQ);
    network.l2LossOhms = LossOhms(omega * network.l2Henries, quality.coilQ);
    return network;
}

bool IsAnalyzableNetwork(const PiNetworkComponents& network) {
    auto positive = [](double x) { return x > 0.0 && std::isfinite(x); };
    auto notNegative = [](double x) { return x >= 0.0 && std::isfinite(x); };
    return positive(network.plateOhms) && positive(network.antennaOhms) &&
           positive(network.frequencyHz) && positive(network.lHenries) && positive(network.twoPi) &&
           notNegative(network.c1Farads) && notNegative(network.c2Farads) &&
           notNegative(network.c1LossOhms) && notNegative(network.lLossOhms) &&
           notNegative(network.c2LossOhms) && notNegative(network.l2Henries) &&
           notNegative(network.l2LossOhms);
}

Complex PlateImpedanceOhms(const PiNetworkComponents& network, double frequencyHz) {
    return Respond(network, frequencyHz).plateOhms;
}

Complex TransferImpedanceOhms(const PiNetworkComponents& network, double frequencyHz) {
    return Respond(network, frequencyHz).transferOhms;
}

double TransferRelativeDb(const PiNetworkComponents& network, double frequencyHz) {
    const double at = std::abs(TransferImpedanceOhms(network, frequencyHz));
    const double reference = std::abs(TransferImpedanceOhms(network, network.frequencyHz));
    return 20.0 * std::log10(at / reference);
}

PiNetworkAnalysis AnalyzePiNetwork(const PiNetworkComponents& network) {
    PiNetworkAnalysis analysis;
    const double f = network.frequencyHz;
    for (int i = 0; i < kHarmonicCount; ++i) {
        analysis.harmonics[i].harmonic = kFirstHarmonic + i;
        analysis.harmonics[i].frequencyHz = f * (kFirstHarmonic + i);
        analysis.harmonics[i].attenuationDb = kNaN;
    }
    analysis.analyzable = IsAnalyzableNetwork(network);
    if (!analysis.analyzable) {
        analysis.match = {Complex(kNaN, kNaN), kNaN, kNaN, kNaN};
        analysis.transferImpedanceOhms = Complex(kNaN, kNaN);
        analysis.efficiency = kNaN;
        analysis.bandwidth = {kNaN, kNaN, kNaN, kNaN};
        return analysis;
    }

    const NetworkResponse response = Respond(network, f);
    const double r1 = network.plateOhms;
    const Complex zin = response.plateOhms;
    const double reflection = std::abs((zin - r1) / (zin + r1));
    analysis.match.plateImpedanceOhms = zin;
    analysis.match.relativeError = std::abs(zin - r1) / r1;
    analysis.match.swr = (1.0 + reflection) / (1.0 - reflection);
    analysis.match.returnLossDb = -20.0 * std::log10(reflection);
    analysis.transferImpedanceOhms = response.transferOhms;
    analysis.efficiency = std::norm(response.transferOhms) / (network.antennaOhms * zin.real());

    for (HarmonicAttenuation& h : analysis.harmonics) {
        h.attenuationDb = -TransferRelativeDb(network, h.frequencyHz);
    }
    analysis.bandwidth = FindHalfPowerBandwidth(network);
    return analysis;
}

PiNetworkStress AnalyzeStress(const PiNetworkComponents& network, double antennaWatts) {
    PiNetworkStress stress;
    stress.antennaWatts = antennaWatts;
    if (!IsAnalyzableNetwork(network)) {
        const ComponentStress none{kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
        stress.plateRmsAmps = stress.plateRmsVolts = stress.plateWatts = kNaN;
        stress.c1 = stress.l = stress.c2 = stress.l2 = none;
        return stress;
    }

    const double omega = network.frequencyHz * network.twoPi;
    const NetworkResponse response = Respond(network, network.frequencyHz);
    // The antenna voltage sets the phase reference; everything else follows
    // from the plate current that drives it.
    const Complex antennaVolts(std::sqrt(antennaWatts * network.antennaOhms), 0.0);
    const Complex plateAmps = antennaVolts / response.transferOhms;
    const Complex plateVolts = plateAmps * response.plateOhms;
    // The C2 node: the antenna itself, or for the pi-L the antenna behind L2.
    Complex nodeVolts = antennaVolts;
    if (network.l2Henries != 0.0) {
        const Complex antennaAmps = antennaVolts / network.antennaOhms;
        const Complex l2Volts =
            antennaAmps * CoilImpedance(omega, network.l2Henries, network.l2LossOhms);
        nodeVolts = antennaVolts + l2Volts;
        stress.l2 = Stress(l2Volts, antennaAmps, network.l2LossOhms);
    }
    const Complex coilVolts = plateVolts - nodeVolts;

    stress.plateRmsAmps = std::abs(plateAmps);
    stress.plateRmsVolts = std::abs(plateVolts);
    stress.plateWatts = std::norm(plateAmps) * response.plateOhms.real();
    stress.c1 = Stress(
        plateVolts, plateVolts * CapacitorAdmittance(omega, network.c1Farads, network.c1LossOhms),
        network.c1LossOhms);
    stress.l =
        Stress(coilVolts, coilVolts / CoilImpedance(omega, network.lHenries, network.lLossOhms),
               network.lLossOhms);
    stress.c2 = Stress(nodeVolts,
                       nodeVolts * CapacitorAdmittance(omega, network.c2Farads, network.c2LossOhms),
                       network.c2LossOhms);
    return stress;
}

}  // namespace tavilo::calc
