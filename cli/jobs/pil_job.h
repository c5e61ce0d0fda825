// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The pi-L job: the pi job's design from the plate down to an intermediate
// resistance Rm, an L section from Rm down to the antenna, and the analysis of
// the four-element network.
#pragma once

#include <string>
#include <vector>

#include "cli/jobs/caps_choice.h"
#include "cli/jobs/job.h"
#include "cli/jobs/network_report.h"
#include "cli/jobs/pi_job.h"
#include "platform/memory_window.h"

namespace tavilo::cli {

// The pi's inputs and Rm; the pi's results with L named L1, then the L
// section's Q and L2.
inline constexpr std::size_t kPilMiddle = kPiInputCount;  // rm_ohms
inline constexpr std::size_t kPilInputCount = kPiInputCount + 1;
enum PilResult : std::size_t { kPilQL = kPiResultCount, kPilL2, kPilResultCount };

// Rm when none is given. A pi-L's L section gains harmonic suppression with
// the step from Rm down to the antenna; a few hundred ohms, several times a
// 50-ohm feed yet well below any tube's plate impedance, is the customary
// choice in amateur practice, and 300 ohms the figure usually quoted.
inline constexpr double kDefaultMiddleOhms = 300.0;

const JobLayout& PilJobLayout();

class PilJob final : public Job {
  public:
    PilJob(platform::MemoryWindow::Responder q0Prompt, CapsChoice defaultCaps,
           AnalysisSettings settings);

    const JobLayout& Layout() const override { return PilJobLayout(); }
    std::optional<InputProblem> Run(std::span<const std::string> inputs,
                                    DesignRecord& record) override;

  private:
    PiJob pi_;
    AnalysisSettings settings_;
    std::vector<std::string> piInputs_;  // the inputs with Rm as the pi's antenna
};

}  // namespace tavilo::cli
