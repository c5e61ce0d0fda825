// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The analyze job.
#include "cli/jobs/analyze_job.h"

#include <array>
#include <string>
#include <utility>

#include "cli/jobs/pil_job.h"
#include "text/number_text.h"

namespace tavilo::cli {

// Built once, on the first call. It reuses the pi layout's inputs and results, so an analyze row
// reads and writes the same columns as the pi job, followed by the six sections from the tank to
// the pi-L comparison.
const JobLayout& AnalyzeJobLayout() {
    static constexpr std::array<SectionId, 6> kSections{
        SectionId::Tank,     SectionId::Analysis, SectionId::Stress,
        SectionId::Spurious, SectionId::Losses,   SectionId::PiLComparison};
    static const JobLayout layout{"analyze",
                                  "Pi network",
                                  PiJobLayout().inputs,
                                  PiJobLayout().results,
                                  true,
                                  true,
                                  kSections,
                                  true,
                                  false,
                                  true};
    return layout;
}

// Only with comparePiL is a pi-L job made. Its copy of the settings has comparePiL cleared, and
// its results are kept in piLRecord_, apart from the caller's record.
AnalyzeJob::AnalyzeJob(platform::MemoryWindow::Responder q0Prompt, CapsChoice defaultCaps,
                       AnalysisSettings settings)
    : design_(std::move(q0Prompt), defaultCaps), settings_(settings) {
    if (settings_.comparePiL) {
        AnalysisSettings piLSettings = settings_;
        piLSettings.comparePiL = false;
        // Its Q0 is the one the pi went on with, which clears the pi-L's
        // lower bound: no prompt comes.
        piL_ = std::make_unique<PilJob>(
            [](const platform::ShownMessage&) { return platform::IDCANCEL; }, defaultCaps,
            piLSettings);
    }
}

// Requires record.analysis to be set, since it is written through at the end. The pi's inputs are
// copied into the reused piLInputs_, and the middle resistance is added as one more input at the
// end. The pi-L is run into its own record. Its harmonic attenuations fill the comparison, unless
// it failed.
void AnalyzeJob::ComparePiL(std::span<const std::string> inputs, DesignRecord& record) {
    PiLComparison comparison;
    comparison.middleOhms = settings_.comparisonMiddleOhms.value_or(kDefaultMiddleOhms);
    piLInputs_.assign(inputs.begin(), inputs.end());
    // A Q0 raised at the prompt is raised for the pi-L too.
    if (record.q0Raised) piLInputs_[kPiQ0] = record.results[kPiQ0Result].text;
    piLInputs_.push_back(text::ShortestText(comparison.middleOhms));
    if (const auto problem = piL_->Run(piLInputs_, piLRecord_)) {
        comparison.problem = problem->message;
    } else if (piLRecord_.status != DesignStatus::Designed || !piLRecord_.analysis) {
        comparison.problem = "the pi-L was not designed: " + piLRecord_.message;
    } else {
        for (int i = 0; i < calc::kHarmonicCount; ++i) {
            comparison.attenuationDb[i] = piLRecord_.analysis->analysis.harmonics[i].attenuationDb;
        }
    }
    // This is written in every case, so the report shows either the attenuations or the reason
    // there are none.
    record.analysis->piLComparison = std::move(comparison);
}

// Expects a designed record. A spurious rule that sets no limit is returned as a problem before
// any analysis is made. A missing analysis is not a problem of the inputs: the record becomes
// not-designed and nullopt is returned.
std::optional<InputProblem> AnalyzeDesignedNetwork(const AnalysisSettings& settings,
                                                   DesignRecord& record) {
    // The rule's row is the design's frequency's.
    if (auto problem = SpuriousLimitProblem(record.network, settings)) {
        return InputProblem{kPiFreq, std::move(*problem)};
    }
    record.analysis = ReportOnNetwork(record.network, settings);
    if (!record.analysis) {
        record.status = DesignStatus::NotDesigned;
        record.c1AtMinimum = false;
        record.message = std::string(kNoLossyMatch);
    }
    return std::nullopt;
}

std::optional<InputProblem> AnalyzeJob::Run(std::span<const std::string> inputs,
                                            DesignRecord& record) {
    // Cleared first, so a record that held an earlier row's analysis carries none of it when this
    // design fails or is not designed.
    record.analysis.reset();
    if (auto problem = design_.Run(inputs, record)) return problem;
    // A pi that was not designed is a result, not a problem, so it is returned without an
    // analysis.
    if (record.status != DesignStatus::Designed) return std::nullopt;
    if (auto problem = AnalyzeDesignedNetwork(settings_, record)) return problem;
    // There is no comparison when the analysis failed or when --compare-pil was not given, since
    // piL_ is then null.
    if (record.analysis && piL_) ComparePiL(inputs, record);
    return std::nullopt;
}

}  // namespace tavilo::cli
