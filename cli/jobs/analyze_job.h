// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The analyze job: the pi job's design, then the analysis of the network it
// designed, from the very numbers the Calculate command produced.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/jobs/caps_choice.h"
#include "cli/jobs/job.h"
#include "cli/jobs/network_report.h"
#include "cli/jobs/pi_job.h"
#include "platform/memory_window.h"

namespace tavilo::cli {

// The pi job's inputs and results, with the analysis after them.
const JobLayout& AnalyzeJobLayout();

// Analyses the designed network of the record (pi or pi-L) into
// record.analysis. A spurious rule that sets no limit at the design's
// frequency is a problem of the frequency; losses that no C1 and C2 can be
// matched around leave the design not-designed.
std::optional<InputProblem> AnalyzeDesignedNetwork(const AnalysisSettings& settings,
                                                   DesignRecord& record);

class AnalyzeJob final : public Job {
  public:
    AnalyzeJob(platform::MemoryWindow::Responder q0Prompt, CapsChoice defaultCaps,
               AnalysisSettings settings);

    const JobLayout& Layout() const override { return AnalyzeJobLayout(); }
    std::optional<InputProblem> Run(std::span<const std::string> inputs,
                                    DesignRecord& record) override;

  private:
    PiJob design_;
    AnalysisSettings settings_;
    std::unique_ptr<Job> piL_;  // with --compare-pil
    std::vector<std::string> piLInputs_;
    DesignRecord piLRecord_;
    void ComparePiL(std::span<const std::string> inputs, DesignRecord& record);
};

}  // namespace tavilo::cli
