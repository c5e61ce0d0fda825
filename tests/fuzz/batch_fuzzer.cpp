// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The command-line designer's batches: arbitrary bytes as the CSV of a pi,
// turns or inductance batch, read from standard input in-process. Nothing may
// crash or hang, and every row must be accounted for exactly once: written to
// standard output (designed, or stopped at the Q0 bound), or named on
// standard error as not designed.
//
// The first byte chooses the command (its value modulo 3), --raise-q for pi
// (bit 7) and a row limit of 64 bytes instead of the real one (bit 6), so
// that short inputs reach the rows too long to read. The batch goes straight
// to the batch run: the command line would be the same for every input.
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/runs/batch_reader.h"
#include "cli/runs/batch_run.h"
#include "cli/runs/run.h"
#include "fuzz_support.h"

namespace {

using tavilo::cli::Command;

constexpr std::array<Command, 3> kBatchCommands{Command::Pi, Command::Turns, Command::Inductance};

constexpr std::size_t kSmallRowLimit = 64;

constexpr std::string_view kReportStart = "tavilo-cli: <stdin>:";

// "tavilo-cli: <stdin>:LINE: KIND: ...": the KIND, or empty when the line is
// not a report.
std::string_view ReportKind(std::string_view line) {
    if (!line.starts_with(kReportStart)) return {};
    std::size_t i = kReportStart.size();
    const std::size_t digits = i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    if (i == digits) return {};
    for (const std::string_view kind : {": error: ", ": warning: "}) {
        if (line.substr(i, kind.size()) == kind) return kind.substr(2, kind.size() - 4);
    }
    return {};
}

// The number of digits at the start of text, read; 0 when there are none.
std::size_t LeadingNumber(std::string_view text) {
    std::size_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        number = number * 10 + static_cast<std::size_t>(c - '0');
    }
    return number;
}

// N from a line ending in "; row N was not designed", else 0.
std::size_t RowNotDesigned(std::string_view line) {
    constexpr std::string_view kEnd = " was not designed";
    constexpr std::string_view kRow = "; row ";
    if (!line.ends_with(kEnd)) return 0;
    const std::size_t numberEnd = line.size() - kEnd.size();
    const std::size_t rowAt = line.rfind(kRow, numberEnd);
    if (rowAt == std::string_view::npos) return 0;
    const std::string_view digits =
        line.substr(rowAt + kRow.size(), numberEnd - rowAt - kRow.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return 0;
    }
    return LeadingNumber(digits);
}

// What the reader reports, checked as it comes: after a problem that ends the
// batch, nothing.
class RowNumbers final : public tavilo::cli::BatchSink {
  public:
    void OnRow(const tavilo::cli::BatchRow& row) override {
        Check(!ended, "no row is read after the batch ended");
        Check(row.number == lastRow + 1, "rows are numbered in order");
        lastRow = row.number;
    }
    void OnProblem(const tavilo::cli::BatchProblem& problem) override {
        Check(!ended, "nothing is reported after the batch ended");
        if (problem.row == 0) {
            Check(lastRow == 0, "a problem of the header comes before every row");
            headerEnded = true;
        } else {
            Check(problem.row == lastRow + 1, "rows are numbered in order");
            lastRow = problem.row;
        }
        ended = problem.EndsBatch();
    }

    std::size_t lastRow = 0;
    bool headerEnded = false;

  private:
    static void Check(bool holds, const char* what) { tavilo::fuzz::Check(holds, what); }
    bool ended = false;
};

// Calls f with each line of text, without its line feed.
template <class F>
void ForEachLine(std::string_view text, F f) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        f(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tavilo::fuzz::Check;
    if (size == 0) return 0;
    const Command command = kBatchCommands[data[0] % kBatchCommands.size()];
    const tavilo::cli::JobLayout& layout = tavilo::cli::LayoutOf(command);
    // Only a pi batch has a Q0 bound to raise.
    const bool raiseQ = layout.hasQ0Bound && (data[0] & 0x80) != 0;
    const std::size_t rowLimit =
        (data[0] & 0x40) != 0 ? kSmallRowLimit : tavilo::cli::kBatchRowLimit;
    const std::string csv(reinterpret_cast<const char*>(data) + 1, size - 1);

    tavilo::cli::Options options;
    options.command = command;
    options.batch = "-";
    options.format = tavilo::cli::OutputFormat::Json;
    options.raiseQ = raiseQ;
    std::istringstream in(csv);
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        tavilo::cli::ToInt(tavilo::cli::RunBatch(options, {in, out, err, false}, rowLimit));
    const std::string written = out.str();
    const std::string errors = err.str();
    Check(status == 0 || status == 1 || status == 3 || status == 5, "exit status is 0, 1, 3 or 5",
          errors);

    // The rows as the reader alone sees them: their numbers are enough.
    RowNumbers seen;
    {
        tavilo::cli::BatchReader reader(tavilo::cli::BatchColumnsOf(layout), rowLimit);
        reader.Feed(csv, seen);
        reader.Finish(seen);
    }
    const std::size_t lastRow = seen.lastRow;

    // Each row from 1 to the last the reader saw, exactly once.
    std::vector<unsigned> accounted(lastRow + 1, 0);
    const auto account = [&](std::size_t row, std::string_view line) {
        Check(row >= 1 && row <= lastRow, "a row the reader saw", line);
        ++accounted[row];
    };
    bool anyNotDesigned = false;
    bool anyStopped = false;
    ForEachLine(written, [&](std::string_view line) {
        constexpr std::string_view kRowKey = "{\"row\":";
        Check(line.starts_with(kRowKey), "output line names its row", line);
        account(LeadingNumber(line.substr(kRowKey.size())), line);
        anyNotDesigned = anyNotDesigned || line.find("\"status\":\"not-designed\"") != line.npos;
        anyStopped = anyStopped || line.find("\"status\":\"q0-too-low\"") != line.npos;
    });
    // Messages are one line each, whatever the cells hold: a report starts
    // its line and a row that was not designed ends it.
    bool anyError = false;
    ForEachLine(errors, [&](std::string_view line) {
        const std::string_view kind = ReportKind(line);
        Check(!kind.empty(), "every message line is a report of a line", line);
        if (kind != "error") return;
        anyError = true;
        if (const std::size_t row = RowNotDesigned(line); row != 0) account(row, line);
    });

    if (seen.headerEnded) {
        Check(written.empty(), "a batch ended by its header writes no row", written);
        Check(errors.find("; nothing was designed\n") != std::string::npos,
              "a batch ended by its header says so", errors);
    }
    for (std::size_t row = 1; row <= lastRow; ++row) {
        // The details are put together only for a failure: an input of many
        // rows must not copy the output once for each of them.
        if (accounted[row] != 1) {
            tavilo::fuzz::Fail("every row is written or reported exactly once",
                               "row " + std::to_string(row) + "\n" + errors + "\n" + written);
        }
    }
    Check((status == 3) == anyError,
          "exit status 3 exactly when a row could not be read or designed", errors);
    // Without such a row, the status tells the worst design written: a
    // result that is not a number, then a Q0 the prompt stopped.
    if (!anyError) {
        const int expected = anyNotDesigned ? 5 : anyStopped ? 1 : 0;
        Check(status == expected, "exit status 5, 1 or 0 by the designs written", written);
    }
    return 0;
}
