// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The batch run: bytes from the file into the reader, rows into the job,
// records into the writer. A row that cannot be read or designed is named on
// standard error and writes nothing; every other row goes on.
#include "cli/runs/batch_run.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "cli/jobs/job_factory.h"
#include "cli/report/output_writer.h"
#include "cli/runs/batch_reader.h"
#include "cli/runs/field_warning.h"
#include "text/escaped_text.h"

namespace tavilo::cli {

namespace {

// A file name as messages show it: on one line, its control characters
// escaped and its bytes valid UTF-8, as a name given on purpose to a
// terminal must not steer it.
std::string ShownPath(std::string_view path) {
    std::string shown;
    text::AppendEscaped(shown, path, false);
    return shown;
}

class BatchRun final : public BatchSink {
  public:
    BatchRun(std::string fileName, Job& job, OutputWriter& writer, std::ostream& err,
             const BatchReader& reader)
        : fileName_(ShownPath(fileName)), job_(job), writer_(writer), err_(err), reader_(reader) {}

    void OnHeader() override { writer_.Begin(); }

    void OnRow(const BatchRow& row) override {
        // The rest of a block that was read when the output failed.
        if (Stopped()) return;
        const JobLayout& layout = job_.Layout();
        for (std::size_t k = 0; k < layout.inputs.size(); ++k) {
            // A column the header lacks was given nothing to warn about.
            if (!WarnsAbout(layout, row.cells, k) || reader_.FileColumn(k) == 0) continue;
            if (const auto warning = FieldTextWarning(row.cells[k])) {
                // Worded as on the command line, the column in place of the option.
                err_ << "tavilo-cli: " << fileName_ << ':' << row.line << ": warning: column "
                     << reader_.FileColumn(k) << " (" << layout.inputs[k].column << ") " << *warning
                     << '\n';
            }
        }
        if (const auto problem = job_.Run(row.cells, record_)) {
            Report(row.line, "error", problem->input,
                   problem->message + "; row " + std::to_string(row.number) + " was not designed");
            ++badRows_;
            return;
        }
        writer_.Write(row.number, row.cells, record_);
        tally_.Count(record_.status);
        lastRow_ = row.number;
    }

    void OnProblem(const BatchProblem& problem) override {
        if (Stopped()) return;
        err_ << "tavilo-cli: " << fileName_ << ':' << problem.line << ": error: ";
        if (problem.column > 0) {
            err_ << "column " << problem.column;
            if (!problem.columnName.empty()) {
                err_ << " (" << text::EscapedForMessage(problem.columnName) << ')';
            }
            err_ << ": ";
        }
        err_ << problem.message;
        if (problem.row == 0) {
            err_ << "; nothing was designed\n";
        } else {
            err_ << "; row " << problem.row << " was not designed\n";
        }
        ++badRows_;
    }

    // Standard output failed: no row after it is read or designed.
    bool Stopped() const { return writer_.Failed(); }
    // The last row handed to the writer (0 before the first).
    std::size_t LastRow() const { return lastRow_; }
    std::size_t BadRows() const { return badRows_; }
    const DesignTally& Tally() const { return tally_; }

  private:
    // Names a row's problem by file, line and column.
    void Report(std::size_t line, std::string_view kind, std::size_t input,
                const std::string& message) {
        err_ << "tavilo-cli: " << fileName_ << ':' << line << ": " << kind << ": column "
             << reader_.FileColumn(input) << " (" << job_.Layout().inputs[input].column
             << "): " << message << '\n';
    }

    std::string fileName_;
    Job& job_;
    OutputWriter& writer_;
    std::ostream& err_;
    const BatchReader& reader_;
    DesignRecord record_;
    std::size_t badRows_ = 0;
    DesignTally tally_;
    std::size_t lastRow_ = 0;
};

constexpr std::size_t kReadSize = 1 << 16;

// Feeds the whole input to the reader. False, with a message, when it could
// not be read to the end.
bool FeedFile(const std::string& path, BatchReader& reader, BatchRun& run, std::ostream& err) {
    if (path.empty()) {
        err << "tavilo-cli: error: --batch \"\" names no file; give a file name, or - for "
               "standard input\n";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        err << "tavilo-cli: " << ShownPath(path)
            << ": error: cannot open the batch file: " << std::strerror(errno) << '\n';
        return false;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, std::fclose);
    // A folder opens, but reading it fails with a less telling reason.
    struct stat info {};
    if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        err << "tavilo-cli: " << ShownPath(path)
            << ": error: cannot read the batch file: it is a folder\n";
        return false;
    }
    std::vector<char> buffer(kReadSize);
    while (!reader.Ended() && !run.Stopped()) {
        const std::size_t size = std::fread(buffer.data(), 1, buffer.size(), file);
        reader.Feed(std::string_view(buffer.data(), size), run);
        if (size < buffer.size()) {
            if (std::ferror(file)) {
                err << "tavilo-cli: " << ShownPath(path)
                    << ": error: cannot read the batch file: " << std::strerror(errno)
                    << "; no row after that point was designed\n";
                return false;
            }
            break;
        }
    }
    return true;
}

bool FeedStream(std::istream& in, BatchReader& reader, BatchRun& run, std::ostream& err) {
    // Not zeroed first: a short input touches only the memory it fills.
    const auto buffer = std::make_unique_for_overwrite<char[]>(kReadSize);
    while (!reader.Ended() && !run.Stopped() && in) {
        in.read(buffer.get(), static_cast<std::streamsize>(kReadSize));
        reader.Feed(std::string_view(buffer.get(), static_cast<std::size_t>(in.gcount())), run);
    }
    if (in.bad()) {
        err << "tavilo-cli: <stdin>: error: cannot read standard input; no row after that point "
               "was designed\n";
        return false;
    }
    return true;
}

}  // namespace

BatchColumns BatchColumnsOf(const JobLayout& layout) {
    BatchColumns columns;
    for (const InputField& input : layout.inputs) {
        columns.names.push_back(input.column);
        columns.optional.push_back(input.optional);
        columns.orColumn.push_back(input.orInput);
    }
    return columns;
}

ExitStatus RunBatch(const Options& options, const Streams& streams, std::size_t rowLimit) {
    const JobLayout& layout = LayoutOf(options.command);
    // A batch never waits on standard input: the Q0 prompt is answered by
    // --raise-q alone.
    const std::unique_ptr<Job> job =
        MakeJob(options, MakeQ0Responder(options.raiseQ, nullptr, streams.err));
    const auto writer =
        MakeOutputWriter(options.format.value_or(OutputFormat::Csv), layout, streams.out, true);

    BatchReader reader(BatchColumnsOf(layout), rowLimit);

    const bool fromStdin = *options.batch == "-";
    BatchRun run(fromStdin ? "<stdin>" : *options.batch, *job, *writer, streams.err, reader);
    const bool readWhole = fromStdin ? FeedStream(streams.in, reader, run, streams.err)
                                     : FeedFile(*options.batch, reader, run, streams.err);
    if (readWhole && !run.Stopped()) reader.Finish(run);
    if (run.Stopped()) {
        // The first failed write ends the batch: the rows after it are
        // neither read nor designed.
        streams.err << OutputFailedMessage(writer->FailureError()) << "; the batch stopped at row "
                    << run.LastRow() << '\n';
        return ExitStatus::OutputFailed;
    }
    writer->End();
    if (!writer->Flush()) {
        streams.err << OutputFailedMessage(writer->FailureError()) << '\n';
        return ExitStatus::OutputFailed;
    }
    if (!readWhole || run.BadRows() > 0) return ExitStatus::BadInput;
    return run.Tally().Status();
}

}  // namespace tavilo::cli
