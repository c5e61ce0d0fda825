// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The pi-network job: the main window's Calculate command on the texts its
// controls would hold, for one row of plate, antenna, Q0, frequency and
// capacitor type.
#pragma once

#include <string>
#include <vector>

#include "cli/jobs/caps_choice.h"
#include "cli/jobs/job.h"
#include "platform/memory_window.h"

namespace tavilo::cli {

// Inputs and results, in the order Run takes and fills them.
enum PiInput : std::size_t {
    kPiPlate,
    kPiAntenna,
    kPiQ0,
    kPiFreq,
    kPiCaps,
    kPiPlateVolts,  // the operating point, in place of the plate impedance
    kPiPlateAmps,
    kPiClass,
    kPiK,
    kPiTubeCout,  // capacitance at the plate besides the capacitor's
    kPiStray,
    kPiCoil,  // a coil in uH, in place of Q0
    kPiInputCount
};
enum PiResult : std::size_t { kPiQ0Result, kPiQ1, kPiQ2, kPiC1, kPiC2, kPiL, kPiResultCount };

const JobLayout& PiJobLayout();

class PiJob final : public Job {
  public:
    // The responder answers the Q0 prompt (OK goes on with the bound + 1).
    // defaultCaps stands for an empty capacitor input.
    PiJob(platform::MemoryWindow::Responder q0Prompt, CapsChoice defaultCaps);

    const JobLayout& Layout() const override { return PiJobLayout(); }
    std::optional<InputProblem> Run(std::span<const std::string> inputs,
                                    DesignRecord& record) override;

  private:
    platform::MemoryWindow::Responder q0Prompt_;
    CapsChoice defaultCaps_;
    std::vector<std::string> effective_;  // the inputs with a worked-out plate impedance
    // Matches C1 and C2 around a given coil in place of the window's
    // command, which starts from Q0.
    void DesignAroundCoil(std::span<const std::string> given, const TankRecord& tank, double coilUh,
                          DesignRecord& record);
    // The inputs as the design goes on with them: the plate impedance worked
    // out from the operating point as if it had been typed. Copied only when
    // a cause needs them all.
    std::span<const std::string> EffectiveInputs(std::span<const std::string> given,
                                                 const TankRecord& tank);
};

}  // namespace tavilo::cli
