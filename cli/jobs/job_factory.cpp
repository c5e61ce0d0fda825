// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Jobs and Q0 answers.
#include "cli/jobs/job_factory.h"

#include <optional>
#include <string>
#include <utility>

#include "cli/jobs/analyze_job.h"
#include "cli/jobs/coil_job.h"
#include "cli/jobs/pi_job.h"
#include "cli/jobs/pil_job.h"

namespace tavilo::cli {

// Each call of the returned responder goes to the wrapped one only while no answer is stored; the
// first answer is kept in the mutable capture and returned on every later call, whatever the
// message.
platform::MemoryWindow::Responder AnswerOnce(platform::MemoryWindow::Responder responder) {
    return [responder = std::move(responder),
            answer = std::optional<int>()](const platform::ShownMessage& message) mutable {
        if (!answer) answer = responder(message);
        return *answer;
    };
}

platform::MemoryWindow::Responder MakeQ0Responder(bool raiseQ, std::istream* terminal,
                                                  std::ostream& err) {
    // raiseQ is checked first, so it wins over a terminal; with no terminal every prompt is
    // cancelled.
    if (raiseQ) return [](const platform::ShownMessage&) { return platform::IDOK; };
    if (terminal == nullptr)
        return [](const platform::ShownMessage&) { return platform::IDCANCEL; };
    // err is captured by reference, so the stream must outlive the responder.
    return [terminal, &err](const platform::ShownMessage& message) {
        err << message.caption << ": " << message.text << " [y/N] " << std::flush;
        std::string answer;
        // End of input or a failed read counts as Cancel; the newline ends the prompt's line.
        if (!std::getline(*terminal, answer)) {
            err << '\n';
            return platform::IDCANCEL;
        }
        // Only these four exact answers are OK: " y", "YES" or an empty line cancel.
        return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes"
                   ? platform::IDOK
                   : platform::IDCANCEL;
    };
}

std::unique_ptr<Job> MakeJob(const Options& options, platform::MemoryWindow::Responder q0Prompt) {
    switch (options.command) {
        case Command::Turns:
            return std::make_unique<CoilJob>(CoilCommand::Turns);
        case Command::Inductance:
            return std::make_unique<CoilJob>(CoilCommand::Inductance);
        case Command::Analyze:
            return std::make_unique<AnalyzeJob>(std::move(q0Prompt), options.caps,
                                                options.analysis);
        case Command::Pil:
            return std::make_unique<PilJob>(std::move(q0Prompt), options.caps, options.analysis);
        case Command::Pi:
        // Pi and Bands leave the switch and get the pi job below.
        case Command::Bands:  // the pi job, once for each frequency
            break;
    }
    return std::make_unique<PiJob>(std::move(q0Prompt), options.caps);
}

}  // namespace tavilo::cli
