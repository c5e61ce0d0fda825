// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The batch reader: RFC 4180 cells, header checks, line and column numbers,
// going on after a row that cannot be read, and hostile inputs: rows past the
// limit, quotes left open, byte order marks, blank lines, multibyte text.
#include "cli/runs/batch_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tavilo::cli {
namespace {

// Names a parameterised test after its case.
template <class Case>
std::string NameOfCase(const ::testing::TestParamInfo<Case>& test) {
    // Gives gtest the case's name field as the test name, so every name below uses only letters,
    // digits and underscores.
    return test.param.name;
}

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The order asked for: returned cells follow this order whatever order the header gives.
constexpr std::array<std::string_view, 3> kColumns{"a", "b", "c"};

BatchContents Read(std::string_view bytes) {
    return ReadBatch(bytes, kColumns);
}

std::vector<std::vector<std::string>> Cells(const BatchContents& contents) {
    std::vector<std::vector<std::string>> cells;
    for (const BatchRow& row : contents.rows) cells.push_back(row.cells);
    return cells;
}

std::vector<std::size_t> Lines(const BatchContents& contents) {
    std::vector<std::size_t> lines;
    for (const BatchRow& row : contents.rows) lines.push_back(row.line);
    return lines;
}

// The bytes fed in pieces of pieceSize, as a file or a pipe may give them.
BatchContents ReadInPieces(std::string_view bytes, std::size_t rowLimit, std::size_t pieceSize) {
    BatchContents contents;
    class Collect final : public BatchSink {
      public:
        explicit Collect(BatchContents& c) : c_(c) {}
        void OnHeader() override { c_.headerRead = true; }
        void OnRow(const BatchRow& row) override { c_.rows.push_back(row); }
        void OnProblem(const BatchProblem& problem) override { c_.problems.push_back(problem); }

      private:
        BatchContents& c_;
    } sink(contents);
    BatchReader reader(kColumns, rowLimit);
    // Feeding stops once the reader has ended on a problem that ends the batch; the last substr is
    // clamped to what remains.
    for (std::size_t at = 0; at < bytes.size() && !reader.Ended(); at += pieceSize) {
        reader.Feed(bytes.substr(at, pieceSize), sink);
    }
    // Finish still runs after the last piece, since a final row without a line break, or a quote
    // still open, is only settled there.
    reader.Finish(sink);
    return contents;
}

// Cells keep their leading and trailing blanks and tabs; quoted cells may hold commas, doubled
// quotes and line breaks; two commas make a row of three empty cells rather than a blank line.
TEST(BatchReader, ReadsRfc4180CellsWithTheirBlanks) {
    const BatchContents contents = Read(
        "a,b,c\n"
        " 1 ,2,3\t\n"
        "\"x,y\",\"say \"\"hi\"\"\",\"two\nlines\"\n"
        ",,\n");
    EXPECT_TRUE(contents.headerRead);
    EXPECT_THAT(contents.problems, IsEmpty());
    EXPECT_THAT(Cells(contents), ElementsAre(ElementsAre(" 1 ", "2", "3\t"),
                                             ElementsAre("x,y", "say \"hi\"", "two\nlines"),
                                             ElementsAre("", "", "")));
}

TEST(BatchReader, CountsLinesAcrossCrLfBlankLinesAndMultiLineCells) {
    const BatchContents contents = Read(
        "a,b,c\r\n"         // 1
        "1,2,3\r\n"         // 2
        "\r\n"              // 3, blank: skipped
        "\"4\n\n4\",5,6\n"  // 4 to 6
        "7,8,9");           // 7, no line break at the end
    EXPECT_THAT(contents.problems, IsEmpty());
    EXPECT_THAT(Lines(contents), ElementsAre(2u, 4u, 7u));
    EXPECT_THAT(Cells(contents),
                ElementsAre(ElementsAre("1", "2", "3"), ElementsAre("4\n\n4", "5", "6"),
                            ElementsAre("7", "8", "9")));
    EXPECT_EQ(contents.rows.back().number, 3u);
}

TEST(BatchReader, TakesTheHeaderInAnyOrderAndGivesCellsInTheOrderAskedFor) {
    const BatchContents contents = Read(
        "\xEF\xBB\xBF"
        "c, a ,b\n3,1,2\n");
    EXPECT_THAT(contents.problems, IsEmpty());
    EXPECT_THAT(Cells(contents), ElementsAre(ElementsAre("1", "2", "3")));
}

struct HeaderCase {
    const char* name;
    const char* bytes;
    // Lines and columns count from 1; column 0 is used when the problem names no single column, as
    // for a missing column or no header.
    std::size_t line;
    std::size_t column;
    const char* message;
    friend void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }
};

class BadHeader : public ::testing::TestWithParam<HeaderCase> {};

// Any header problem ends the batch: headerRead stays false and none of the rows that follow is
// read.
TEST_P(BadHeader, EndsTheBatchWithoutAnyRow) {
    const HeaderCase& c = GetParam();
    const BatchContents contents = Read(c.bytes);
    EXPECT_FALSE(contents.headerRead);
    EXPECT_THAT(contents.rows, IsEmpty());
    ASSERT_EQ(contents.problems.size(), 1u);
    const BatchProblem& problem = contents.problems[0];
    EXPECT_TRUE(problem.EndsBatch());
    EXPECT_EQ(problem.line, c.line);
    EXPECT_EQ(problem.column, c.column);
    EXPECT_THAT(problem.message, HasSubstr(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadHeader,
    ::testing::Values(HeaderCase{"unknown", "a,b,x\n1,2,3\n", 1, 3,
                                 "unknown column \"x\"; the columns are a,b,c"},
                      HeaderCase{"twice", "a,b,a\n1,2,3\n", 1, 3, "column \"a\" appears twice"},
                      HeaderCase{"extra", "a,b,c,d\n1,2,3,4\n", 1, 4, "unknown column \"d\""},
                      HeaderCase{"missing", "\n\nb\n1\n", 3, 0, "the header lacks the columns a,c"},
                      HeaderCase{"empty", "", 1, 0, "no header row"},
                      HeaderCase{"blank_only", "\n\r\n", 3, 0, "no header row"},
                      HeaderCase{"not_csv", "a,b\"x,c\n", 1, 2, "a quote inside a cell"},
                      HeaderCase{"unclosed", "a,\"b,c\n1,2,3\n", 1, 2, "not closed"}),
    NameOfCase<HeaderCase>);

struct RowCase {
    const char* name;
    const char* badLine;  // between "1,2,3" and "4,5,6"
    // The 1-based cell where the row goes wrong, such as the first missing cell for too few cells,
    // with its header name, or an empty name past the last header column.
    std::size_t column;
    const char* columnName;
    const char* message;
    friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }
};

class BadRow : public ::testing::TestWithParam<RowCase> {};

// Header on line 1, a good row on line 2, the bad one on line 3, a good one
// on line 4: the bad row is named and counted, the others are read.
TEST_P(BadRow, IsNamedByLineAndColumnAndTheNextRowIsRead) {
    const RowCase& c = GetParam();
    const BatchContents contents = Read(std::string("a,b,c\n1,2,3\n") + c.badLine + "\n4,5,6\n");
    EXPECT_THAT(Cells(contents),
                ElementsAre(ElementsAre("1", "2", "3"), ElementsAre("4", "5", "6")));
    EXPECT_EQ(contents.rows[1].number, 3u);
    EXPECT_EQ(contents.rows[1].line, 4u);
    ASSERT_EQ(contents.problems.size(), 1u);
    const BatchProblem& problem = contents.problems[0];
    EXPECT_FALSE(problem.EndsBatch());
    EXPECT_EQ(problem.row, 2u);
    EXPECT_EQ(problem.line, 3u);
    EXPECT_EQ(problem.column, c.column);
    EXPECT_EQ(problem.columnName, c.columnName);
    EXPECT_THAT(problem.message, HasSubstr(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRow,
    ::testing::Values(
        RowCase{"too_few", "1,2", 3, "c", "2 cells where the header has 3"},
        RowCase{"one_cell", " 1 ", 2, "b", "1 cell where the header has 3"},
        RowCase{"too_many", "1,2,3,4,5", 4, "", "5 cells where the header has 3"},
        RowCase{"quote_inside", "1,2\"2,3", 2, "b",
                "a quote inside a cell that does not begin with one (quote the whole cell and "
                "double each quote in it) at character 4 of the line"},
        RowCase{"after_closing_quote", "\"1\" ,2,3", 1, "a",
                "characters after the closing quote of a cell at character 4"},
        RowCase{"quote_then_more_cells", "1,\"2\"x,\"3", 2, "b", "after the closing quote"}),
    NameOfCase<RowCase>);

TEST(BatchReader, NamesAQuotedCellLeftOpenAtTheEndByTheLineItBegan) {
    // The open quote takes in the rest of the input, so "7,8,9" is not read as a row; the problem
    // is put on the line and cell where the quote opened.
    const BatchContents contents = Read("a,b,c\n1,2,3\n4,\"5,6\n7,8,9\n");
    EXPECT_THAT(Cells(contents), ElementsAre(ElementsAre("1", "2", "3")));
    ASSERT_EQ(contents.problems.size(), 1u);
    EXPECT_EQ(contents.problems[0].row, 2u);
    EXPECT_EQ(contents.problems[0].line, 3u);
    EXPECT_EQ(contents.problems[0].column, 2u);
    EXPECT_THAT(contents.problems[0].message, HasSubstr("not closed before the end"));
}

TEST(BatchReader, GivesTheSameWhateverTheBytesAreSplitInto) {
    const std::string bytes =
        "c,b,a\r\n1,2,3\r\n\r\n\"4\n\",\"5\"\"\",6\n7,8\n9\"x,1,2\n\"a\" "
        "b,c,d\n,,\n1,2,3\r\"open\n,1,2";
    const BatchContents whole = Read(bytes);

    // One byte at a time splits every CRLF, doubled quote and quoted line break, yet every row and
    // problem must come out the same as reading the input whole.
    const BatchContents split = ReadInPieces(bytes, kBatchRowLimit, 1);

    ASSERT_EQ(split.rows.size(), whole.rows.size());
    for (std::size_t i = 0; i < whole.rows.size(); ++i) {
        EXPECT_EQ(split.rows[i].cells, whole.rows[i].cells) << i;
        EXPECT_EQ(split.rows[i].line, whole.rows[i].line) << i;
        EXPECT_EQ(split.rows[i].number, whole.rows[i].number) << i;
    }
    ASSERT_EQ(split.problems.size(), whole.problems.size());
    for (std::size_t i = 0; i < whole.problems.size(); ++i) {
        EXPECT_EQ(split.problems[i].message, whole.problems[i].message) << i;
        EXPECT_EQ(split.problems[i].line, whole.problems[i].line) << i;
        EXPECT_EQ(split.problems[i].column, whole.problems[i].column) << i;
        EXPECT_EQ(split.problems[i].row, whole.problems[i].row) << i;
    }
    // The sample holds four good rows and four bad ones; the last, after a
    // lone carriage return, begins on line 10.
    EXPECT_EQ(whole.rows.size(), 4u);
    ASSERT_EQ(whole.problems.size(), 4u);
    EXPECT_EQ(whole.problems.back().line, 10u);
}

TEST(BatchReader, ReportsNothingAfterABadHeaderOnItsLine) {
    const BatchContents contents = Read("x,b,c\r1\"2,3\n4,5,6\n");
    ASSERT_EQ(contents.problems.size(), 1u);
    EXPECT_THAT(contents.problems[0].message, HasSubstr("unknown column \"x\""));
    EXPECT_THAT(contents.rows, IsEmpty());
}

TEST(BatchReader, TakesAnyBytesAsCellText) {
    // A NUL, bytes that are not UTF-8 and a control byte are kept as cell text without any
    // problem.
    const std::string bytes =
        std::string("a,b,c\n") + std::string("\0\xff\x80", 3) + ",\x01,\xc3(\n";
    const BatchContents contents = Read(bytes);
    EXPECT_THAT(contents.problems, IsEmpty());
    EXPECT_THAT(Cells(contents),
                ElementsAre(ElementsAre(std::string("\0\xff\x80", 3), "\x01", "\xc3(")));
}

TEST(BatchReader, ReportsARowOfManyCellsWithoutKeepingThem) {
    // 200000 commas make 200001 cells, still under the default row limit; the count is reported
    // and the next row is read.
    const BatchContents contents = Read("a,b,c\n" + std::string(200000, ',') + "\n1,2,3\n");
    ASSERT_EQ(contents.problems.size(), 1u);
    EXPECT_THAT(contents.problems[0].message, HasSubstr("200001 cells where the header has 3"));
    EXPECT_THAT(Cells(contents), ElementsAre(ElementsAre("1", "2", "3")));
}

struct Expected {
    // Row 0 means the problem is in the header rather than in a numbered row.
    std::size_t row;
    std::size_t line;
    std::size_t column;
    std::string message;  // a part of it
    // Whether the problem stops the reader, so that nothing after it is read.
    bool endsBatch;
};

struct HostileCase {
    const char* name;
    std::string (*bytes)();  // made when the case runs: some are megabytes
    std::size_t rowLimit;
    std::vector<std::size_t> rowLines;  // the lines of the rows read
    std::optional<Expected> problem;    // the one problem, if any
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

// Read whole and a byte at a time (big inputs in pieces of 64 KiB, as a file
// is read), the reader gives the rows on their lines and names the problem.
TEST_P(HostileInput, IsReadOrNamedByLineAndColumnAndNoRowGoesUntold) {
    const HostileCase& c = GetParam();
    const std::string bytes = c.bytes();
    // The first pass feeds the whole input at once; inputs over 4096 bytes are then fed in 64 KiB
    // pieces and the small ones a byte at a time.
    const std::size_t smallPieces = bytes.size() > 4096 ? 65536 : 1;
    for (const std::size_t pieceSize : {bytes.size(), smallPieces}) {
        SCOPED_TRACE(pieceSize);
        const BatchContents contents = ReadInPieces(bytes, c.rowLimit, pieceSize);
        EXPECT_THAT(Lines(contents), ::testing::ElementsAreArray(c.rowLines));
        // Rows read and rows named are numbered 1, 2, ... each once.
        std::vector<std::size_t> numbers;
        for (const BatchRow& row : contents.rows) numbers.push_back(row.number);
        for (const BatchProblem& problem : contents.problems) {
            // Header problems carry row 0 and take no row number, so they are left out of the
            // numbering check.
            if (problem.row != 0) numbers.push_back(problem.row);
        }
        std::sort(numbers.begin(), numbers.end());
        // After sorting, the numbers must run 1, 2, 3, ... with no gap and no repeat, so no row is
        // both read and named, and none is lost.
        for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], i + 1);
        if (!c.problem) {
            EXPECT_THAT(contents.problems, IsEmpty());
            continue;
        }
        ASSERT_EQ(contents.problems.size(), 1u);
        const BatchProblem& problem = contents.problems[0];
        EXPECT_EQ(problem.row, c.problem->row);
        EXPECT_EQ(problem.line, c.problem->line);
        EXPECT_EQ(problem.column, c.problem->column);
        EXPECT_THAT(problem.message, HasSubstr(c.problem->message));
        EXPECT_EQ(problem.EndsBatch(), c.problem->endsBatch);
    }
}

constexpr std::size_t kSmallLimit = 32;

std::string Repeated(std::string_view text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

// Header on line 1 and a good row on line 2; what follows is hostile.
const std::string kStart = "a,b,c\n1,2,3\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInput,
    ::testing::Values(
        // Every cell under the limit, the row over it: not read, nor anything after it.
        HostileCase{"row_past_the_limit",
                    [] { return kStart + "xxxxxxxxxx,yyyyyyyyyy,zzzzzzzzzzzz\n4,5,6\n"; },
                    kSmallLimit,
                    {2},
                    Expected{2, 3, 3,
                             "the row runs past 32 bytes, the most a row may hold; "
                             "nothing after it is read",
                             true}},
        HostileCase{"cell_past_the_limit",
                    [] { return kStart + "1," + std::string(40, 'x') + ",3\n4,5,6\n"; },
                    kSmallLimit,
                    {2},
                    Expected{2, 3, 2, "the row runs past 32 bytes", true}},
        HostileCase{"row_at_the_limit",
                    [] { return kStart + "1," + std::string(28, 'x') + ",3\n4,5,6\n"; },
                    kSmallLimit,
                    {2, 3, 4},
                    std::nullopt},
        HostileCase{"header_past_the_limit",
                    [] { return std::string(100, '\0'); },
                    kSmallLimit,
                    {},
                    Expected{0, 1, 1, "the header runs past 32 bytes", true}},
        HostileCase{"cell_past_the_real_limit",
                    [] { return kStart + "1," + std::string(kBatchRowLimit, 'x') + ",3\n4,5,6\n"; },
                    kBatchRowLimit,
                    {2},
                    Expected{2, 3, 2, "the row runs past 4 MiB", true}},
        HostileCase{
            "row_at_the_real_limit",
            [] { return kStart + "1," + std::string(kBatchRowLimit - 4, 'x') + ",3\n4,5,6\n"; },
            kBatchRowLimit,
            {2, 3, 4},
            std::nullopt},
        HostileCase{"quote_open_at_the_end",
                    [] { return kStart + "4,\"5,6\n7,8,9\n10,11,12"; },
                    kSmallLimit,
                    {2},
                    Expected{2, 3, 2,
                             "the quote that opens this cell is not closed before the end of "
                             "the input: the cell takes in lines 4 to 5 (2 lines)",
                             false}},
        HostileCase{"quote_opening_on_a_later_line_of_its_row",
                    [] { return kStart + "\"4\n4\",\"5,6\n7,8,9\n"; },
                    kSmallLimit,
                    {2},
                    Expected{2, 4, 2,
                             "not closed before the end of the input: the cell takes in "
                             "line 5",
                             false}},
        HostileCase{"quote_open_past_the_limit",
                    [] { return kStart + "4,\"5\n" + Repeated("y\n", 100); },
                    kSmallLimit,
                    {2},
                    Expected{2, 3, 2,
                             "the quote that opens this cell is not closed within 32 "
                             "bytes, the most a row may hold: the cell takes in lines 4 to 17 "
                             "(14 lines) and more; nothing after it is read",
                             true}},
        HostileCase{"not_csv_and_past_the_limit",
                    [] { return kStart + "1,2\"" + std::string(40, 'x') + "\n4,5,6\n"; },
                    kSmallLimit,
                    {2},
                    Expected{2, 3, 2,
                             "at character 4 of the line, and its line runs past 32 "
                             "bytes, the most a row may hold; nothing after it is read",
                             true}},
        HostileCase{"byte_order_mark_before_a_quoted_header",
                    [] { return std::string("\xEF\xBB\xBF\"a\",b,c\n1,2,3\n"); },
                    kSmallLimit,
                    {2},
                    std::nullopt},
        HostileCase{"character_column_after_a_byte_order_mark",
                    [] {
                        return std::string(
                            "\xEF\xBB\xBF"
                            "a,b\"x,c\n");
                    },
                    kSmallLimit,
                    {},
                    Expected{0, 1, 2, "at character 4 of the line", true}},
        HostileCase{"character_column_after_multibyte_text",
                    [] { return kStart + "\xC2\xB5\xC2\xB5,\xE2\x82\xAC\"x,3\n4,5,6\n"; },
                    kSmallLimit,
                    {2, 4},
                    Expected{2, 3, 2, "at character 5 of the line", false}},
        HostileCase{"character_column_on_a_line_after_a_carriage_return",
                    [] { return kStart + "4,5,6\r\xC2\xB5,\"x\"y,3\n"; },
                    kSmallLimit,
                    {2, 3},
                    Expected{3, 3, 2, "at character 12 of the line", false}},
        HostileCase{"lines_of_blanks_alone",
                    [] { return std::string(" \t\na,b,c\n1,2,3\n  \r\n\t\n4,5,6\n   "); },
                    kSmallLimit,
                    {3, 6},
                    std::nullopt},
        HostileCase{"quoted_blanks_are_a_row",
                    [] { return kStart + "\"  \"\n"; },
                    kSmallLimit,
                    {2},
                    Expected{2, 3, 2, "1 cell where the header has 3", false}}),
    NameOfCase<HostileCase>);

}  // namespace
}  // namespace tavilo::cli
