// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// One design from the options, a batch, or the band table; the exit status
// says how it went.
#include "cli/runs/run.h"

#include <memory>

#include "cli/command_line/options.h"
#include "cli/jobs/job_factory.h"
#include "cli/report/output_writer.h"
#include "cli/runs/bands_run.h"
#include "cli/runs/batch_run.h"
#include "cli/runs/design_files.h"
#include "cli/runs/field_warning.h"
#include "text/escaped_text.h"

namespace tavilo::cli {

namespace {

// Field warnings go out before the job runs, so they appear even when the run then fails on its
// inputs.
ExitStatus RunOneDesign(const Options& options, const Streams& streams) {
    const JobLayout& layout = LayoutOf(options.command);
    WarnAboutFieldTexts(layout, options.inputs, streams.err);

    // The Q0 prompt may read standard input only on a terminal and without raiseQ. Otherwise the
    // responder gets no input stream.
    const bool ask = streams.terminal && !options.raiseQ;
    const std::unique_ptr<Job> job =
        MakeJob(options, MakeQ0Responder(options.raiseQ, ask ? &streams.in : nullptr, streams.err));
    DesignRecord record;
    // A problem names its input by index into the layout's inputs. Nothing is printed to out and
    // no file is written.
    if (const auto problem = job->Run(options.inputs, record)) {
        streams.err << "tavilo-cli: --" << layout.inputs[problem->input].option << ": "
                    << problem->message << '\n';
        return ExitStatus::Usage;
    }

    const auto writer =
        MakeOutputWriter(options.format.value_or(OutputFormat::Text), layout, streams.out, false);
    writer->Begin();
    writer->Write(1, options.inputs, record);
    writer->End();
    // The design files are written only after the report has reached out. A flush failure ends the
    // run before any file is touched.
    if (!writer->Flush()) {
        streams.err << OutputFailedMessage(writer->FailureError()) << '\n';
        return ExitStatus::OutputFailed;
    }
    if (!WriteDesignFiles(options, options.inputs, record, streams.err)) {
        return ExitStatus::OutputFailed;
    }
    // A tally of this single record turns its status into the exit status.
    DesignTally tally;
    tally.Count(record.status);
    return tally.Status();
}

}  // namespace

int RunCli(std::span<const std::string> args, const Streams& streams) {
    const CommandLine commandLine = ParseCommandLine(args);
    // Messages from parsing are printed even when the parse gives options.
    streams.err << commandLine.err;
    if (!commandLine.options) {
        // --help and --version: a help text that did not reach its reader
        // is a failure too.
        if (const auto error = WriteAndFlush(streams.out, commandLine.out)) {
            streams.err << OutputFailedMessage(*error) << '\n';
            return ToInt(ExitStatus::OutputFailed);
        }
        return ToInt(commandLine.status);
    }
    const Options& options = *commandLine.options;
    // The band table is checked first and ignores any batch option.
    if (options.command == Command::Bands) return ToInt(RunBands(options, streams));
    return ToInt(options.batch ? RunBatch(options, streams) : RunOneDesign(options, streams));
}

}  // namespace tavilo::cli
