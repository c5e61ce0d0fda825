// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The analyze job.
#include "cli/jobs/analyze_job.h"

#include <array>
#include <string>
#include <utility>

namespace tavilo::cli {

const JobLayout& AnalyzeJobLayout() {
    static constexpr std::array<SectionId, 5> kSections{SectionId::Tank, SectionId::Analysis,
                                                        SectionId::Stress, SectionId::Spurious,
                                                        SectionId::Losses};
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

AnalyzeJob::AnalyzeJob(platform::MemoryWindow::Responder q0Prompt, CapsChoice defaultCaps,
                       AnalysisSettings settings)
    : design_(std::move(q0Prompt), defaultCaps), settings_(settings) {}

std::optional<InputProblem> AnalyzeJob::Run(std::span<const std::string> inputs,
                                            DesignRecord& record) {
    record.analysis.reset();
    if (auto problem = design_.Run(inputs, record)) return problem;
    if (record.status == DesignStatus::Designed) {
        // The rule's row is the design's frequency's.
        if (auto problem = SpuriousLimitProblem(record.network, settings_)) {
            return InputProblem{kPiFreq, std::move(*problem)};
        }
        record.analysis = ReportOnNetwork(record.network, settings_);
        if (!record.analysis) {
            record.status = DesignStatus::NotDesigned;
            record.c1AtMinimum = false;
            record.message = std::string(kNoLossyMatch);
        }
    }
    return std::nullopt;
}

}  // namespace tavilo::cli
