// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The bands run: the pi job for every frequency, on one in-memory window.
#include "cli/runs/bands_run.h"

#include <memory>

#include "cli/jobs/band_list.h"
#include "cli/jobs/job_factory.h"
#include "cli/jobs/pi_job.h"
#include "cli/report/output_writer.h"
#include "cli/runs/field_warning.h"

namespace tavilo::cli {

ExitStatus RunBands(const Options& options, const Streams& streams) {
    const JobLayout& layout = LayoutOf(Command::Bands);
    // --edges adds the edge and summary sections to the outputs.
    const JobLayout& written = options.edges ? BandEdgesJobLayout() : layout;
    WarnAboutFieldTexts(layout, options.inputs, streams.err);
    for (std::size_t i = 0; i < options.frequencies.size(); ++i) {
        if (const auto warning = FieldTextWarning(options.frequencies[i])) {
            streams.err << "tavilo-cli: warning: --freqs entry " << i + 1 << ' ' << *warning
                        << '\n';
        }
    }

    // The bound of Q0 depends on the impedances alone, so every row meets the
    // same prompt: a terminal is asked once, and its answer holds for all.
    const bool ask = streams.terminal && !options.raiseQ;
    const std::unique_ptr<Job> job = MakeJob(
        options,
        AnswerOnce(MakeQ0Responder(options.raiseQ, ask ? &streams.in : nullptr, streams.err)));
    const auto writer =
        MakeOutputWriter(options.format.value_or(OutputFormat::Text), written, streams.out, true);

    writer->Begin();
    std::vector<std::string> inputs = options.inputs;
    DesignRecord record;
    DesignTally tally;
    BandSummary summary;
    summary.antennaWatts = options.analysis.antennaWatts;
    for (std::size_t i = 0; i < options.frequencies.size(); ++i) {
        inputs[kPiFreq] = options.frequencies[i];
        // The capacitor choice was checked with the command line.
        if (const auto problem = job->Run(inputs, record)) {
            streams.err << "tavilo-cli: --" << layout.inputs[problem->input].option << ": "
                        << problem->message << '\n';
            return ExitStatus::Usage;
        }
        if (options.edges) {
            MatchBandEdges(record, options.bandEdges[i].lowMhz, options.bandEdges[i].highMhz,
                           options.analysis.antennaWatts);
            summary.Count(record);
        }
        writer->Write(i + 1, inputs, record);
        tally.Count(record.status);
        if (writer->Failed()) break;  // the first failed write stops the run
    }
    if (options.edges && !writer->Failed()) {
        DesignRecord totals;
        totals.bandSummary = summary;
        writer->WriteSummary(totals);
    }
    if (!writer->Failed()) writer->End();
    if (!writer->Flush()) {
        streams.err << OutputFailedMessage(writer->FailureError()) << '\n';
        return ExitStatus::OutputFailed;
    }
    return tally.Status();
}

}  // namespace tavilo::cli
