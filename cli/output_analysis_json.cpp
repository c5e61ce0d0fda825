// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The analysis as JSON. The keys are fixed: what needs --power or
// --spurious-limit is null without it.
#include "cli/output_analysis_json.h"

#include <string_view>

#include "cli/output_json.h"

namespace tavilo::cli {

namespace {

// The key is written without escaping; every key passed here is a fixed literal.
void Key(std::string& out, std::string_view key) {
    out += '"';
    out += key;
    out += "\":";
}

void Number(std::string& out, std::string_view key, double value) {
    Key(out, key);
    AppendJsonNumber(out, value);
}

// `out += '{'` returns out, so the brace lands before the first key. The value becomes
// {"re":…,"im":…}.
void Complex(std::string& out, std::string_view key, std::complex<double> value) {
    Key(out, key);
    Number(out += '{', "re", value.real());
    Number(out += ',', "im", value.imag());
    out += '}';
}

// Each part becomes one object with the same five keys as the CSV's part columns.
void Part(std::string& out, std::string_view key, const calc::ComponentStress& part) {
    Key(out, key);
    Number(out += '{', "rms_v", part.rmsVolts);
    Number(out += ',', "peak_v", part.peakVolts);
    Number(out += ',', "rms_a", part.rmsAmps);
    Number(out += ',', "peak_a", part.peakAmps);
    Number(out += ',', "reactive_va", part.reactiveVoltAmps);
    out += '}';
}

// Without a power, the same four keys are written as null, so the object's shape does not change.
void Stress(std::string& out, const std::optional<calc::PiNetworkStress>& stress) {
    if (!stress) {
        out += ",\"power_w\":null,\"plate_rms_v\":null,\"plate_rms_a\":null,\"stress\":null";
        return;
    }
    Number(out += ',', "power_w", stress->antennaWatts);
    Number(out += ',', "plate_rms_v", stress->plateRmsVolts);
    Number(out += ',', "plate_rms_a", stress->plateRmsAmps);
    Key(out += ',', "stress");
    Part(out += '{', "c1", stress->c1);
    Part(out += ',', "l", stress->l);
    Part(out += ',', "c2", stress->c2);
    out += '}';
}

// The key is always written; its value is null when no limit was asked for.
void Spurious(std::string& out, const std::optional<SpuriousReport>& spurious) {
    Key(out += ',', "spurious");
    if (!spurious) {
        out += "null";
        return;
    }
    Number(out += '{', "limit_db", spurious->limitDb);
    Key(out += ',', "rule");
    AppendJsonString(out, SpuriousRuleName(spurious->rule));
    Key(out += ',', "rule_text");
    // The rule text is null when no rule is set, and otherwise "source: formula".
    if (spurious->rule) {
        AppendJsonString(out,
                         std::string(spurious->source) + ": " + std::string(spurious->formula));
    } else {
        out += "null";
    }
    Key(out += ',', "harmonics");
    out += '[';
    // Each check becomes one object, for example
    // {"n":2,"attenuation_db":…,"margin_db":…,"pass":true}, with commas only between objects.
    for (std::size_t i = 0; i < spurious->checks.size(); ++i) {
        const calc::HarmonicLimitCheck& check = spurious->checks[i];
        if (i > 0) out += ',';
        Key(out += '{', "n");
        out += std::to_string(check.harmonic);
        Number(out += ',', "attenuation_db", check.attenuationDb);
        Number(out += ',', "margin_db", check.marginDb);
        out += check.meetsLimit ? ",\"pass\":true}" : ",\"pass\":false}";
    }
    out += "]}";
}

}  // namespace

// The output starts with a comma: the analysis key is added to an object the caller has already
// opened and will close.
void AppendNetworkReportJson(std::string& out, const NetworkReport& report) {
    const calc::PiNetworkAnalysis& analysis = report.analysis;
    out += ",\"analysis\":{";
    out += analysis.analyzable ? "\"analyzable\":true" : "\"analyzable\":false";
    Complex(out += ',', "zin_ohms", analysis.match.plateImpedanceOhms);
    Number(out += ',', "match_error", analysis.match.relativeError);
    Number(out += ',', "swr", analysis.match.swr);
    Complex(out += ',', "transfer_ohms", analysis.transferImpedanceOhms);
    Key(out += ',', "harmonic_db");
    // The opening bracket is written with the first number, and the closing one comes with the
    // next key's "],".
    for (std::size_t i = 0; i < analysis.harmonics.size(); ++i) {
        out += i == 0 ? '[' : ',';
        AppendJsonNumber(out, analysis.harmonics[i].attenuationDb);
    }
    Key(out += "],", "harmonic_hz");
    for (std::size_t i = 0; i < analysis.harmonics.size(); ++i) {
        out += i == 0 ? '[' : ',';
        AppendJsonNumber(out, analysis.harmonics[i].frequencyHz);
    }
    Number(out += "],", "bandwidth_hz", analysis.bandwidth.bandwidthHz);
    Number(out += ',', "lower_edge_hz", analysis.bandwidth.lowerEdgeHz);
    Number(out += ',', "upper_edge_hz", analysis.bandwidth.upperEdgeHz);
    Number(out += ',', "operating_q", analysis.bandwidth.operatingQ);
    Stress(out, report.stress);
    // The stress keys and the spurious key are written inside the analysis object, before it
    // closes.
    Spurious(out, report.spurious);
    // This closes only the analysis object; the enclosing object is left for the caller.
    out += '}';
}

}  // namespace tavilo::cli
