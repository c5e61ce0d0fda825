// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The exit statuses of tavilo-cli, and the words --help and the man page use
// for them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "cli/jobs/design_record.h"

namespace tavilo::cli {

enum class ExitStatus : int {
    Success = 0,   // every design was made (or help was shown)
    Q0TooLow = 1,  // some design stopped at the Q0 bound (the prompt's Cancel)
    Usage = 2,     // the command line was wrong; nothing was designed
    BadInput = 3,  // a file, header or row could not be read; other rows were designed
    // standard output, or a file of --plot, --netlist or --touchstone, could
    // not be written
    OutputFailed = 4,
    NoFiniteResult = 5,  // some design has a result that is not a number
};

struct ExitStatusText {
    ExitStatus status;
    std::string_view meaning;
};

inline constexpr std::array<ExitStatusText, 6> kExitStatusTexts{{
    {ExitStatus::Success, "every design was made"},
    {ExitStatus::Q0TooLow,
     "some design was not made because its Q0 does not exceed the bound (no --raise-q)"},
    {ExitStatus::Usage, "the command line is wrong (unknown option, missing value); nothing ran"},
    {ExitStatus::BadInput,
     "bad input: an unreadable file, a bad header, or a row that is not CSV of the right "
     "columns; every other row was still designed"},
    {ExitStatus::OutputFailed,
     "standard output, or a file of --plot, --netlist or --touchstone, could not be written"},
    {ExitStatus::NoFiniteResult,
     "some design has no finite result (status not-designed: the plate impedance equal to the "
     "antenna's, a 0 impedance or frequency...); every other design was made"},
}};

// The designs of one run, counted by status, and the exit status they give
// when everything was read and written: a design without a finite result
// before one stopped at the Q0 prompt.
class DesignTally {
  public:
    void Count(DesignStatus status) {
        if (status == DesignStatus::Q0TooLow) ++q0TooLow_;
        if (status == DesignStatus::NotDesigned) ++notDesigned_;
    }
    ExitStatus Status() const {
        if (notDesigned_ > 0) return ExitStatus::NoFiniteResult;
        return q0TooLow_ > 0 ? ExitStatus::Q0TooLow : ExitStatus::Success;
    }

  private:
    std::size_t q0TooLow_ = 0;
    std::size_t notDesigned_ = 0;
};

inline int ToInt(ExitStatus status) {
    return static_cast<int>(status);
}

}  // namespace tavilo::cli
