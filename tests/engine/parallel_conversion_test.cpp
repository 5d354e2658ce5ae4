// The grid, the voucher lines and the checks' findings built by ranges on several threads
// are those of one pass.
#include "engine/conversion_checks.h"
#include "engine/format_state.h"
#include "engine/parallel_ranges.h"
#include "engine/talloxrec.h"

#include "findings_text.h"
#include "format_state_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Postings "account;date;amount;text;voucher" with what makes ranges meet badly: vouchers
// spanning two years, runs of vouchers with blank dates, "PR" dates, postings without an
// account, rows without a voucher number, a number that comes back later, quoted cells
// holding the separator, and first fields with leading zeros.
std::vector<std::string> GeneratedPostings(int vouchers, unsigned seed)
{
    std::mt19937 random(seed);
    const auto chance = [&](unsigned percent) { return random() % 100 < percent; };
    std::vector<std::string> lines;
    bool blankRun = false;
    for (int v = 0; v < vouchers; ++v) {
        if (chance(8))
            blankRun = !blankRun;
        const int year = 2021 + v * 2 / vouchers;
        const std::string number = chance(3) ? "" : chance(3) ? "7" : std::to_string(v + 1);
        const int postings = 1 + static_cast<int>(random() % 4);
        for (int p = 0; p < postings; ++p) {
            std::string date = std::to_string(10 + random() % 18) + "-" + std::to_string(10 + random() % 3) + "-" +
                               std::to_string(chance(10) ? year + 1 : year);
            if (blankRun || chance(5))
                date = chance(50) ? "" : "  ";
            else if (chance(3))
                date = "pr-01-" + std::to_string(year);
            std::string account = (chance(10) ? "00" : "") + std::to_string(1000 + random() % 9000);
            if (chance(4))
                account = chance(50) ? "" : " ";
            const std::string text = chance(10) ? "\"Leje; lager\"" : "Salg " + std::to_string(v);
            const std::string amount = chance(2) ? "abc" : std::to_string(random() % 5000) + ",50";
            lines.push_back(account + ";" + date + ";" + amount + ";" + text + ";" + number);
        }
    }
    return lines;
}

// The same postings on ten accounts, so that each account's postings fall in every
// range, with numbers for amounts, so that every account is summed.
std::vector<std::string> OnTenAccounts(std::vector<std::string> lines)
{
    for (std::string& line : lines) {
        if (const std::size_t end = line.find(';'); end > 0 && line[end - 1] != ' ')
            line.replace(0, end, "100" + std::string(1, line[end - 1]));
        if (const std::size_t abc = line.find(";abc;"); abc != std::string::npos)
            line.replace(abc, 5, ";-7,25;");
    }
    return lines;
}

// A closing balance of 0 for each account of the postings, #UB and #RES in turn, and
// an opening balance for every other one.
void ZeroBalancesOfEveryAccount(TALLOXRec& rec, const std::vector<std::string>& lines)
{
    rec.BalanceLines = std::make_unique<TStringList>();
    rec.OpeningBalanceLines = std::make_unique<TStringList>();
    for (const std::string& line : lines) {
        const std::string account = line.substr(0, line.find(';'));
        const bool result = rec.BalanceLines->Count() % 2 == 1;
        rec.BalanceLines->Add("x;x;" + account + ";0;x;x;x;x;x;" + (result ? "\"R\"" : "\"B\""));
        if (rec.BalanceLines->Count() % 2 == 0)
            rec.OpeningBalanceLines->Add(account + ";1,25");
    }
}

struct Outcome {
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> sieLines;
    std::string error;
    std::int32_t voucherIndex = 0;
    std::int32_t voucherHigh = 0;
    std::string dateLayout;
    std::vector<std::string> findings;  // of the checks, after an export without error
    std::string invalid;                // the amounts that are no number: count, first row and cell
};

// Fills the grid and writes the vouchers after a line already there, as the export does;
// streamed, the lines are those given out batch by batch, and the failingFlush-th time
// they are given (counting from 1; 0 for never) the giving fails.
Outcome Convert(const std::vector<std::string>& lines, const std::string& dateSep, Parallelism parallelism,
                bool streamed = false, int failingFlush = 0)
{
    const ScopedParallelism scope(parallelism);
    FormatState = TFormatState{};
    TALLOXRec rec;
    rec.PostingLines = std::make_unique<TStringList>();
    for (const std::string& line : lines)
        rec.PostingLines->Add(line);
    rec.Separator = ';';
    rec.QuoteChar = '"';
    TStringGrid grid;
    rec.FillGrid(grid);
    rec.AccountCol = 0;
    rec.DateCol = 1;
    rec.AmountCol = 2;
    rec.TextCol = 3;
    rec.VoucherCol = 4;
    rec.DateFormat = "dd-mm-yyyy";
    rec.DateSep = dateSep;
    rec.YearStart = "01012021";
    rec.YearEnd = "31122022";
    rec.SieLines = std::make_unique<TStringList>();
    rec.SieLines->Add("#KONTO\t1000\t\"Kasse\"");
    ZeroBalancesOfEveryAccount(rec, lines);
    Outcome outcome;
    std::int32_t lastTurn = 0;
    std::function<void(std::string_view)> flush;
    int flushes = 0;
    if (streamed)
        flush = [&](std::string_view bytes) {
            if (++flushes == failingFlush)
                throw Exception("the disk is full");
            EXPECT_TRUE(failingFlush == 0 || flushes < failingFlush) << "nothing given after a failed giving";
            TStringList batch;
            batch.AddLines(bytes);
            for (std::int32_t i = 0; i < batch.Count(); ++i)
                outcome.sieLines.emplace_back(batch[i]);
        };
    try {
        rec.WriteVouchers(
            grid,
            [&] {
                EXPECT_GE(rec.VoucherIndex, lastTurn) << "progress never goes back";
                lastTurn = rec.VoucherIndex;
            },
            nullptr, flush);
    } catch (const Exception& error) {
        outcome.error = error.ClassName() + ": " + error.Message();
    }
    for (std::int32_t row = 0; row < grid.RowCount(); ++row) {
        outcome.cells.emplace_back();
        for (std::int32_t col = 0; col < grid.ColCount(); ++col)
            outcome.cells.back().push_back(grid.Cells(col, row));
    }
    for (std::int32_t i = 0; i < rec.SieLines->Count() && !streamed; ++i)
        outcome.sieLines.emplace_back((*rec.SieLines)[i]);
    outcome.voucherIndex = rec.VoucherIndex;
    outcome.voucherHigh = rec.VoucherHigh;
    outcome.dateLayout = FormatState.DateLayout;
    outcome.invalid = std::to_string(rec.Invalid.Postings) + " " + std::to_string(rec.Invalid.FirstPosting.Row) + " " +
                      rec.Invalid.FirstPosting.Cell;
    if (outcome.error.empty())
        outcome.findings = FindingsText(CheckConversion(rec, grid));
    return outcome;
}

void ExpectSameOutcome(const Outcome& single, const Outcome& parallel)
{
    EXPECT_EQ(parallel.cells, single.cells);
    EXPECT_EQ(parallel.sieLines, single.sieLines);
    EXPECT_EQ(parallel.error, single.error);
    EXPECT_EQ(parallel.voucherIndex, single.voucherIndex);
    EXPECT_EQ(parallel.voucherHigh, single.voucherHigh);
    EXPECT_EQ(parallel.dateLayout, single.dateLayout);
    EXPECT_EQ(parallel.findings, single.findings);
    EXPECT_EQ(parallel.invalid, single.invalid);
}

struct ParallelCase {
    std::string name;
    double badDateAt;  // where among the lines a date no layout reads goes; negative: none
    std::string dateSep;
};

// The lines with a date no layout reads where the case puts one.
std::vector<std::string> WithBadDate(std::vector<std::string> lines, const ParallelCase& c)
{
    if (c.badDateAt >= 0)
        lines[static_cast<std::size_t>(c.badDateAt * static_cast<double>(lines.size()))] = "4000;31-02-2021;1,00;x;55";
    return lines;
}

class ParallelConversionTest : public FormatStateTest {};

TEST_F(ParallelConversionTest, RangesGiveTheOutputOfOnePass)
{
    const std::vector<ParallelCase> cases = {
        {"every date readable", -1, "-"},
        {"a bad date stops a later range", 0.7, "-"},
        {"a bad date stops the first range", 0.1, "-"},
        {"an empty date separator stops the first date", -1, ""},
    };
    const std::vector<std::string> generated = GeneratedPostings(600, 17);
    for (const ParallelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = WithBadDate(generated, c);
        const Outcome single = Convert(lines, c.dateSep, {1, 0});
        for (const Parallelism parallelism : {Parallelism{2, 1}, Parallelism{3, 40}, Parallelism{8, 1}}) {
            SCOPED_TRACE("threads " + std::to_string(parallelism.Threads));
            ExpectSameOutcome(single, Convert(lines, c.dateSep, parallelism));
        }
    }
}

// Lines given out batch by batch are those of one pass; after a failure, those of the
// batches before it.
TEST_F(ParallelConversionTest, BatchesGivenOutAsTheyAreBuiltGiveTheOutputOfOnePass)
{
    const std::vector<ParallelCase> cases = {
        {"every date readable", -1, "-"},
        {"a bad date stops a later batch", 0.7, "-"},
        {"a bad date stops the first batch", 0.1, "-"},
    };
    const std::vector<std::string> generated = GeneratedPostings(600, 23);
    for (const ParallelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = WithBadDate(generated, c);
        const Outcome single = Convert(lines, c.dateSep, {1, 0});
        for (const Parallelism parallelism :
             {Parallelism{1, 1}, Parallelism{1, 0}, Parallelism{2, 1}, Parallelism{3, 40}, Parallelism{8, 1}}) {
            SCOPED_TRACE("threads " + std::to_string(parallelism.Threads) + ", at least " +
                         std::to_string(parallelism.MinItemsPerRange) + " a range");
            Outcome streamed = Convert(lines, c.dateSep, parallelism, true);
            if (!single.error.empty()) {
                ASSERT_LE(streamed.sieLines.size(), single.sieLines.size());
                EXPECT_TRUE(std::equal(streamed.sieLines.begin(), streamed.sieLines.end(), single.sieLines.begin()))
                    << "the batches before the failing one, as one pass wrote them";
                streamed.sieLines = single.sieLines;
            }
            ExpectSameOutcome(single, streamed);
        }
    }
}

// A file of a few vouchers on more threads than vouchers, chunks as small as they come.
TEST_F(ParallelConversionTest, AFewVouchersOnManyThreadsGiveTheOutputOfOnePass)
{
    for (const int vouchers : {1, 3, 9}) {
        SCOPED_TRACE(std::to_string(vouchers) + " vouchers");
        const std::vector<std::string> lines = GeneratedPostings(vouchers, 31);
        const Outcome single = Convert(lines, "-", {1, 0});
        for (const Parallelism parallelism : {Parallelism{2, 1}, Parallelism{8, 1}, Parallelism{8, 3}}) {
            ExpectSameOutcome(single, Convert(lines, "-", parallelism, true));
            ExpectSameOutcome(single, Convert(lines, "-", parallelism));
        }
    }
}

// Lines that cannot be given out stop the writing: the error is the giving's, and the
// lines given before it are those one pass writes first.
TEST_F(ParallelConversionTest, AFailedGivingStopsTheBatchesAfterIt)
{
    const std::vector<std::string> lines = GeneratedPostings(600, 29);
    const Outcome single = Convert(lines, "-", {1, 0});
    for (const Parallelism parallelism : {Parallelism{1, 1}, Parallelism{3, 40}, Parallelism{8, 1}}) {
        SCOPED_TRACE("threads " + std::to_string(parallelism.Threads));
        const Outcome streamed = Convert(lines, "-", parallelism, true, 3);
        EXPECT_EQ(streamed.error, "Exception: the disk is full");
        ASSERT_LT(streamed.sieLines.size(), single.sieLines.size());
        EXPECT_TRUE(std::equal(streamed.sieLines.begin(), streamed.sieLines.end(), single.sieLines.begin()));
    }
}

TEST_F(ParallelConversionTest, ManySeedsAgreeWithOnePass)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<std::string> lines = GeneratedPostings(40 + static_cast<int>(seed) * 7, seed);
        ExpectSameOutcome(Convert(lines, "-", {1, 0}), Convert(lines, "-", {4, 1}));
    }
}

// Each range sums the accounts' postings on its own; joined, they are the sums of one pass.
TEST_F(ParallelConversionTest, AccountSumsOfRangesAreThoseOfOnePass)
{
    for (unsigned seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<std::string> lines = OnTenAccounts(GeneratedPostings(300, seed));
        const Outcome single = Convert(lines, "-", {1, 0});
        const auto accountsOff = std::count_if(single.findings.begin(), single.findings.end(),
                                               [](const std::string& finding) { return finding[0] == '#'; });
        EXPECT_GE(accountsOff, 8) << "ten accounts, each summed";
        for (const Parallelism parallelism : {Parallelism{2, 1}, Parallelism{8, 1}})
            ExpectSameOutcome(single, Convert(lines, "-", parallelism));
    }
}

TEST(RunRanges, RethrowsTheLowestRangesErrorAfterAllHaveRun)
{
    const ScopedParallelism scope({4, 0});
    std::vector<int> ran(4, 0);
    const std::vector<ItemRange> ranges = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    try {
        RunRanges(ranges, [&](std::size_t i, ItemRange) {
            ran[i] = 1;
            if (i >= 1)
                throw std::runtime_error("range " + std::to_string(i));
        });
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "range 1");
    }
    EXPECT_EQ(ran, std::vector<int>(4, 1));
}

// Call after call on the pool's threads, each range runs once, and every range has run
// when the call returns.
TEST(RunRanges, RunsEveryRangeOnceCallAfterCall)
{
    const ScopedParallelism scope({4, 0});
    const std::vector<ItemRange> ranges = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    for (int call = 0; call < 200; ++call) {
        std::vector<std::atomic<int>> ran(ranges.size());
        RunRanges(ranges, [&](std::size_t i, ItemRange range) {
            EXPECT_EQ(range.Begin, i);
            ran[i].fetch_add(1);
        });
        for (std::size_t i = 0; i < ran.size(); ++i)
            ASSERT_EQ(ran[i].load(), 1) << "call " << call << ", range " << i;
    }
}

TEST(SplitIntoRanges, CoversEveryItemOnceInOrder)
{
    const ScopedParallelism scope({3, 0});
    for (const std::size_t items : {std::size_t{0}, std::size_t{5}, std::size_t{10}, std::size_t{1001}}) {
        const std::vector<ItemRange> ranges = SplitIntoRanges(items, 4);
        ASSERT_FALSE(ranges.empty());
        EXPECT_LE(ranges.size(), 3u) << "one range a thread";
        std::size_t next = 0;
        for (const ItemRange& range : ranges) {
            EXPECT_EQ(range.Begin, next);
            EXPECT_GE(range.End - range.Begin, items < 4 ? 0u : 4u) << "no range below the minimum";
            next = range.End;
        }
        EXPECT_EQ(next, items);
    }
}

}  // namespace
