// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The batch reader, on libcsv in strict mode. libcsv parses; this file keeps
// the line numbers, checks the header and the cell counts, and goes on with
// the next line after a row that is not CSV.
//
// Line numbers (counted by line feeds) come from feeding libcsv one line at a
// time, cut after a carriage return too: a callback then knows the line it is
// called on, and a piece holds at most one record's end, its last byte. A
// record begins on the first line of its bytes that is not empty (libcsv skips
// empty lines between records); a line of blanks alone is skipped here.
//
// The quotes of each piece are counted before libcsv sees it: their parity
// tells whether a quoted cell is open, and where it opened. A record is fed
// only up to the row limit, so libcsv's cell buffer stays bounded too.
#include "cli/runs/batch_reader.h"

#include <csv.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

#include "text/blanks.h"
#include "text/escaped_text.h"

namespace tavilo::cli {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Blanks belong to a cell's text: libcsv would trim them otherwise.
int NoSpaceCharacters(unsigned char) {
    return 0;
}

// Characters, not bytes, as a terminal shows UTF-8: every byte but a
// continuation byte begins one.
std::size_t CountCharacters(std::string_view bytes) {
    return static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// "line 4" or "lines 4 to 9 (6 lines)".
std::string LinesText(std::size_t first, std::size_t last) {
    if (first == last) return "line " + std::to_string(first);
    return "lines " + std::to_string(first) + " to " + std::to_string(last) + " (" +
           std::to_string(last - first + 1) + " lines)";
}

template <class Names>
std::string JoinNames(const Names& names) {
    std::string joined;
    for (const std::string_view name : names) {
        if (!joined.empty()) joined += ',';
        joined += name;
    }
    return joined;
}

}  // namespace

std::string ByteSizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

struct BatchReader::State {
    State(std::span<const std::string_view> names, std::size_t limit, std::vector<bool> mayLack,
          std::vector<std::optional<std::size_t>> standIns)
        : columns(names.begin(), names.end()),
          optional(std::move(mayLack)),
          orColumn(std::move(standIns)),
          fileColumnOf(names.size(), kAbsent),
          rowLimit(limit) {
        optional.resize(columns.size(), false);
        orColumn.resize(columns.size());
        row.cells.resize(columns.size());
        StartParser();
    }
    ~State() { csv_free(&parser); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    void StartParser() {
        if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
        csv_set_space_func(&parser, NoSpaceCharacters);
    }

    // After a parse error libcsv keeps its state; a fresh parser starts the
    // next record cleanly.
    void RestartParser() {
        csv_free(&parser);
        StartParser();
        EndOfRecord();
    }

    void EndOfRecord() {
        cellCount = 0;
        recordOpen = false;
        recordQuotes = false;
        insideQuotes = false;
    }

    static void OnCell(void* data, std::size_t size, void* self) {
        auto& state = *static_cast<State*>(self);
        if (state.failure || state.ended) return;
        try {
            state.AddCell(std::string_view(static_cast<const char*>(data), size));
        } catch (...) {
            state.failure = std::current_exception();
        }
    }

    static void OnRecordEnd(int, void* self) {
        auto& state = *static_cast<State*>(self);
        if (state.failure || state.ended) return;
        try {
            state.EndRecord();
        } catch (...) {
            state.failure = std::current_exception();
        }
    }

    // Exceptions must not cross libcsv's C frames; they wait here until
    // csv_parse has returned.
    void RethrowFailure() {
        if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
    }

    void AddCell(std::string_view text) {
        // A row's cells go straight to the inputs their columns name; one
        // past the header's count is only counted.
        if (headerRead) {
            if (cellCount < inputOf.size()) row.cells[inputOf[cellCount]].assign(text);
            ++cellCount;
            return;
        }
        // One cell past the header's count is enough to tell the user; a
        // line of a million commas must not cost a million strings.
        if (cellCount <= columns.size()) {
            if (cellCount < cells.size()) {
                cells[cellCount].assign(text);
            } else {
                cells.emplace_back(text);
            }
        }
        ++cellCount;
    }

    // A line of blanks alone is one unquoted cell of blanks to libcsv.
    bool IsBlankLine() const {
        if (cellCount != 1 || recordQuotes) return false;
        const std::string& cell = headerRead ? row.cells[inputOf[0]] : cells[0];
        return std::all_of(cell.begin(), cell.end(), text::IsBlank);
    }

    void EndRecord() {
        if (!IsBlankLine()) {
            if (headerRead) {
                EndRow();
            } else {
                EndHeader();
            }
        }
        EndOfRecord();
    }

    void EndHeader() {
        BatchProblem problem{0, recordLine, 0, {}, {}};
        std::vector<bool> seen(columns.size(), false);
        const std::size_t kept = std::min(cellCount, cells.size());
        header.clear();
        for (std::size_t i = 0; i < kept; ++i) {
            const std::string_view name = text::TrimBlanks(cells[i]);
            header.emplace_back(name);
            const auto found = std::find(columns.begin(), columns.end(), name);
            problem.column = i + 1;
            problem.columnName = name;
            if (found == columns.end()) {
                problem.message = "unknown column " + text::QuotedForMessage(name) +
                                  "; the columns are " + JoinNames(columns);
                return EndBatch(problem);
            }
            const auto k = static_cast<std::size_t>(found - columns.begin());
            if (seen[k]) {
                problem.message = "column " + text::QuotedForMessage(name) + " appears twice";
                return EndBatch(problem);
            }
            seen[k] = true;
            fileColumnOf[k] = i;
        }
        std::vector<std::string> missing;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            if (seen[k]) continue;
            if (!optional[k]) missing.emplace_back(columns[k]);
            if (optional[k] && orColumn[k] && !seen[*orColumn[k]]) {
                missing.push_back(std::string(columns[k]) + " (or " +
                                  std::string(columns[*orColumn[k]]) + ")");
            }
        }
        if (!missing.empty()) {
            problem.column = 0;
            problem.columnName.clear();
            problem.message = "the header lacks the column" +
                              std::string(missing.size() > 1 ? "s " : " ") + JoinNames(missing);
            return EndBatch(problem);
        }
        // The file's columns in the order of the inputs; an input whose
        // column is absent stays empty.
        inputOf.assign(kept, kAbsent);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            row.cells[k].clear();
            if (fileColumnOf[k] != kAbsent) inputOf[fileColumnOf[k]] = k;
        }
        headerRead = true;
        sink->OnHeader();
    }

    void EndRow() {
        ++rowCount;
        if (cellCount != header.size()) {
            BatchProblem problem{rowCount, recordLine, 0, {}, {}};
            problem.message = std::to_string(cellCount) + (cellCount == 1 ? " cell" : " cells") +
                              " where the header has " + std::to_string(header.size());
            if (cellCount < header.size()) {
                problem.column = cellCount + 1;
                problem.columnName = header[cellCount];
                problem.message += "; the row ends before this column";
            } else {
                problem.column = header.size() + 1;
                problem.message += "; this column is one too many";
            }
            sink->OnProblem(problem);
            return;
        }
        row.number = rowCount;
        row.line = recordLine;
        sink->OnRow(row);
    }

    // A problem that is not confined to a row: nothing more is read.
    void EndBatch(BatchProblem problem) {
        ended = true;
        if (problem.row != 0) problem.stopsReading = true;
        sink->OnProblem(problem);
    }

    // A record that is not CSV, at the cell being read: the problem of the
    // row it takes the place of, or of the header.
    BatchProblem RecordProblem(std::size_t problemLine, std::string message) {
        BatchProblem problem{0, problemLine, cellCount + 1, {}, std::move(message)};
        if (headerRead) {
            problem.row = ++rowCount;
            if (problem.column <= header.size()) problem.columnName = header[problem.column - 1];
        }
        return problem;
    }

    // A row's problem goes out once the rest of its line has been skipped,
    // which may yet show that line too long; a header's ends the batch.
    void ParseError(char offending, std::size_t characterColumn) {
        if (csv_error(&parser) != CSV_EPARSE) throw std::bad_alloc();
        std::string message =
            offending == '"'
                ? "a quote inside a cell that does not begin with one (quote the whole cell "
                  "and double each quote in it)"
                : "characters after the closing quote of a cell";
        message += " at character " + std::to_string(characterColumn) + " of the line";
        BatchProblem problem = RecordProblem(line, std::move(message));
        RestartParser();
        if (problem.row == 0) return EndBatch(problem);
        skipped = std::move(problem);
    }

    // The record has grown past the row limit: it ends the batch.
    void RowTooLong() {
        const std::string limit = ByteSizeText(rowLimit) + ", the most a row may hold";
        BatchProblem problem;
        if (insideQuotes) {
            problem = RecordProblem(quoteLine,
                                    "the quote that opens this cell is not closed within " + limit);
            if (lastLine > quoteLine) {
                problem.message +=
                    ": the cell takes in " + LinesText(quoteLine + 1, lastLine) + " and more";
            }
        } else {
            problem = RecordProblem(recordLine, std::string(headerRead ? "the row" : "the header") +
                                                    " runs past " + limit);
        }
        problem.message += "; nothing after it is read";
        EndBatch(problem);
    }

    // Bytes up to and including the first line feed or carriage return: libcsv
    // may end a record at either, so a piece holds at most one record's end.
    static std::size_t PieceSize(std::string_view bytes) {
        const char* data = bytes.data();
        const void* lineFeed = std::memchr(data, '\n', bytes.size());
        const std::size_t limit =
            lineFeed ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - data) + 1
                     : bytes.size();
        const void* carriageReturn = std::memchr(data, '\r', limit);
        return carriageReturn
                   ? static_cast<std::size_t>(static_cast<const char*>(carriageReturn) - data) + 1
                   : limit;
    }

    void Feed(std::string_view bytes) {
        if (atInputStart) {
            // Held back until it is clear whether the input begins with a
            // byte order mark, which is dropped.
            const std::size_t take =
                std::min(bytes.size(), kUtf8ByteOrderMark.size() - start.size());
            start.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            if (start.size() < kUtf8ByteOrderMark.size() && kUtf8ByteOrderMark.starts_with(start)) {
                return;
            }
            atInputStart = false;
            if (start != kUtf8ByteOrderMark) FeedPieces(start);
        }
        FeedPieces(bytes);
    }

    void FeedPieces(std::string_view bytes) {
        while (!bytes.empty() && !ended) {
            const std::string_view piece = bytes.substr(0, PieceSize(bytes));
            bytes.remove_prefix(piece.size());
            const bool endsWithBreak = piece.back() == '\n' || piece.back() == '\r';

            if (skipped) {
                SkipPiece(piece, endsWithBreak);
            } else {
                FeedPiece(piece, endsWithBreak);
            }
            if (ended) return;
            if (piece.back() == '\n') {
                ++line;
                lineCharacters = 0;
            } else {
                lineCharacters += CountCharacters(piece);
            }
        }
    }

    // The rest of a line that is not CSV; its bytes count towards the row's.
    void SkipPiece(std::string_view piece, bool endsWithBreak) {
        if (recordBytes + piece.size() - (endsWithBreak ? 1 : 0) > rowLimit) {
            BatchProblem problem = std::move(*skipped);
            skipped.reset();
            problem.message += ", and its line runs past " + ByteSizeText(rowLimit) +
                               ", the most a row may hold; nothing after it is read";
            return EndBatch(problem);
        }
        recordBytes += piece.size();
        if (endsWithBreak) {
            sink->OnProblem(*skipped);
            skipped.reset();
        }
    }

    void FeedPiece(std::string_view piece, bool endsWithBreak) {
        if (!recordOpen && piece.find_first_not_of("\r\n") != std::string_view::npos) {
            recordOpen = true;
            recordLine = line;
            recordBytes = 0;
        }
        // A line break that ends the piece may end the record: not counted.
        const bool tooLong =
            recordOpen && recordBytes + piece.size() - (endsWithBreak ? 1 : 0) > rowLimit;
        const std::string_view fed =
            tooLong ? piece.substr(0, rowLimit > recordBytes ? rowLimit - recordBytes : 0) : piece;
        const std::size_t bytesBefore = recordBytes;
        if (recordOpen) recordBytes += fed.size();

        const auto quotes = static_cast<std::size_t>(std::count(fed.begin(), fed.end(), '"'));
        recordQuotes = recordQuotes || quotes > 0;
        // Big pieces grow libcsv's cell buffer in few steps, not 128 bytes at a time.
        csv_set_blk_size(&parser,
                         std::max({std::size_t{128}, csv_get_buffer_size(&parser), fed.size()}));
        const std::size_t used =
            csv_parse(&parser, fed.data(), fed.size(), OnCell, OnRecordEnd, this);
        RethrowFailure();
        // A bad header ends the batch; libcsv may have gone on past it.
        if (ended) return;
        if (used < fed.size()) {
            recordBytes = bytesBefore + used;
            ParseError(fed[used], lineCharacters + CountCharacters(fed.substr(0, used)) + 1);
            if (skipped) SkipPiece(piece.substr(used), endsWithBreak);
            return;
        }
        if (!fed.empty()) lastLine = line;
        if (recordOpen) {
            // The last quote of the piece that leaves a cell open opened it.
            if (quotes % 2 == 1) insideQuotes = !insideQuotes;
            if (insideQuotes && quotes > 0) quoteLine = line;
        }
        if (tooLong) RowTooLong();
    }

    void Finish() {
        if (atInputStart) {
            // Shorter than a byte order mark and the start of one: text.
            atInputStart = false;
            FeedPieces(start);
        }
        if (ended) return;
        if (skipped) {
            // The line that is not CSV ends with the input.
            sink->OnProblem(*skipped);
            skipped.reset();
        }
        const int status = csv_fini(&parser, OnCell, OnRecordEnd, this);
        RethrowFailure();
        if (ended) return;
        if (status != 0) {
            BatchProblem problem = RecordProblem(
                quoteLine,
                "the quote that opens this cell is not closed before the end of the input");
            if (lastLine > quoteLine) {
                problem.message += ": the cell takes in " + LinesText(quoteLine + 1, lastLine);
            }
            RestartParser();
            if (problem.row == 0) return EndBatch(problem);
            sink->OnProblem(problem);
        }
        if (!headerRead) {
            EndBatch(BatchProblem{
                0,
                line,
                0,
                {},
                "no header row; the first line must name the columns " + JoinNames(columns)});
        }
    }

    std::vector<std::string_view> columns;  // the names asked for
    std::vector<bool> optional;             // for each of them, whether the header may lack it
    std::vector<std::optional<std::size_t>> orColumn;  // the column that may stand in for it
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    std::vector<std::size_t> fileColumnOf;  // for each of them, its column in the file, or kAbsent
    std::vector<std::size_t> inputOf;       // for each column of the file, its input
    std::vector<std::string> header;        // the header's names, in file order
    std::size_t rowLimit;

    csv_parser parser{};
    BatchSink* sink = nullptr;
    std::exception_ptr failure;

    bool atInputStart = true;  // no byte has gone to libcsv yet
    std::string start;         // the first bytes, while they may be a byte order mark

    std::vector<std::string> cells;  // the record being read, in file order
    std::size_t cellCount = 0;       // its cells so far, kept or not
    bool recordOpen = false;
    std::size_t recordLine = 0;
    std::size_t recordBytes = 0;  // its bytes so far
    bool recordQuotes = false;    // whether it holds a quote
    bool insideQuotes = false;    // a quoted cell of it is open...
    std::size_t quoteLine = 0;    // ...since its quote on this line

    std::size_t line = 1;
    std::size_t lineCharacters = 0;  // characters of the current line already fed
    std::size_t lastLine = 1;        // the line of the last byte that went to libcsv
    // A row that is not CSV, told once the rest of its line is skipped.
    std::optional<BatchProblem> skipped;

    bool headerRead = false;
    bool ended = false;
    std::size_t rowCount = 0;
    BatchRow row;
};

BatchReader::BatchReader(std::span<const std::string_view> columns, std::size_t rowLimit,
                         std::vector<bool> optional,
                         std::vector<std::optional<std::size_t>> orColumn)
    : state_(std::make_unique<State>(columns, rowLimit, std::move(optional), std::move(orColumn))) {
}

BatchReader::~BatchReader() = default;

void BatchReader::Feed(std::string_view bytes, BatchSink& sink) {
    state_->sink = &sink;
    state_->Feed(bytes);
}

void BatchReader::Finish(BatchSink& sink) {
    state_->sink = &sink;
    state_->Finish();
}

bool BatchReader::Ended() const {
    return state_->ended;
}

std::size_t BatchReader::FileColumn(std::size_t k) const {
    const std::size_t column = state_->fileColumnOf[k];
    return column == State::kAbsent ? 0 : column + 1;
}

namespace {

class CollectingSink final : public BatchSink {
  public:
    explicit CollectingSink(BatchContents& contents) : contents_(contents) {}
    void OnHeader() override { contents_.headerRead = true; }
    void OnRow(const BatchRow& row) override { contents_.rows.push_back(row); }
    void OnProblem(const BatchProblem& problem) override { contents_.problems.push_back(problem); }

  private:
    BatchContents& contents_;
};

}  // namespace

BatchContents ReadBatch(std::string_view bytes, std::span<const std::string_view> columns,
                        std::size_t rowLimit, std::vector<bool> optional) {
    BatchContents contents;
    CollectingSink sink(contents);
    BatchReader reader(columns, rowLimit, std::move(optional));
    reader.Feed(bytes, sink);
    reader.Finish(sink);
    return contents;
}

}  // namespace tavilo::cli
