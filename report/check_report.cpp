// The --check report of what the export's checks found, and the line said of an invalid SIE file.
#include "report/check_report.h"

#include "engine/sie_text.h"
#include "report/cell_text.h"
#include "text/codepage.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// A Windows-1252 text as UTF-8, each control character as its picture (U+2400 to
// U+241F, and U+2421 for 127): a TAB or an escape in a cell must not reach a terminal.
std::string VisibleText(std::string_view text)
{
    // plain marks where the text not yet copied begins. A control character ends such a run, and
    // so does the end of the text, which is why i goes one past the last character.
    std::string shown;
    std::size_t plain = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsSieControlChar(text[i]))
            continue;
        shown += Windows1252ToUtf8(text.substr(plain, i - plain));
        if (i < text.size()) {
            // A TAB, 9, gives U+2409, written as the three UTF-8 bytes E2 90 89; 127 lies outside
            // the row and gets 0x2400 + 0x21.
            const unsigned picture = 0x2400 + (text[i] == 127 ? 0x21 : static_cast<unsigned char>(text[i]));
            shown += static_cast<char>(0xE0 | (picture >> 12));
            shown += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
            shown += static_cast<char>(0x80 | (picture & 0x3F));
        }
        plain = i + 1;
    }
    return shown;
}

// A Windows-1252 cell in double quotes as UTF-8, cut short.
std::string QuotedCell(std::string_view cell)
{
    // Cut before converting: ShortCell counts single bytes, and on VisibleText's UTF-8 it could
    // split a character.
    return '"' + VisibleText(ShortCell(cell)) + '"';
}

// Writes the first ReportedPerKind findings, one line each, then one line counting those left out;
// an empty list writes nothing. Callers name Finding themselves, since it cannot be deduced from a
// lambda passed as a std::function.
template <typename Finding>
void ReportKind(const std::vector<Finding>& findings, const std::function<std::string(const Finding&)>& line,
                const char* rest, std::ostream& err)
{
    for (std::size_t i = 0; i < findings.size() && i < ReportedPerKind; ++i)
        err << line(findings[i]) << '\n';
    // Three findings over the limit end the list with "… and 3 more" and rest.
    if (findings.size() > ReportedPerKind)
        err << "\xE2\x80\xA6 and " << findings.size() - ReportedPerKind << " more " << rest << '\n';
}

// With neither number nor date the line still reads whole: "voucher without a number: off by" and
// the difference.
std::string VoucherLine(const UnbalancedVoucher& voucher)
{
    const std::string name = voucher.Number.empty() ? "without a number" : VisibleText(ShortCell(voucher.Number));
    const std::string date = voucher.Date.empty() ? "" : " (" + voucher.Date + ")";
    return "voucher " + name + date + ": off by " + voucher.Difference;
}

std::string RowText(std::int32_t row)
{
    return "row " + std::to_string(row);
}

std::string BalanceLineName(const BalanceFinding& finding)
{
    return std::string(finding.Opening ? "opening-balance" : "balance") + " line " + std::to_string(finding.Line);
}

std::string BalanceLineText(const BalanceFinding& finding)
{
    return BalanceLineName(finding) + ": amount " + QuotedCell(finding.Amount) + " is not a number";
}

// Result chooses both halves of the comparison: when set, a result is held against the postings
// alone, otherwise a closing balance against opening balance plus postings.
std::string BalanceOffLine(const BalanceMismatch& off)
{
    const std::string expected = off.Result ? "result " : "closing balance ";
    const std::string found = off.Result ? "postings " : "opening balance + postings ";
    return "account " + VisibleText(ShortCell(off.Account)) + " (balance line " + std::to_string(off.Line) +
           "): " + expected + off.Expected + ", " + found + off.Found + ", off by " + off.Difference;
}

}  // namespace

// Writes the kinds in a fixed order, each with its own limit, so a long list of one kind does not
// crowd out the next. Without findings nothing is written.
void ReportFindings(const ConversionFindings& findings, std::ostream& err)
{
    ReportKind<UnbalancedVoucher>(findings.Unbalanced, VoucherLine, "unbalanced vouchers", err);
    ReportKind<PostingFinding>(
        findings.OutsideYear,
        [](const PostingFinding& f) {
            return RowText(f.Row) + ": date " + QuotedCell(f.Cell) + " is outside the fiscal year";
        },
        "postings outside the fiscal year", err);
    ReportKind<PostingFinding>(
        findings.AmountNotNumber,
        [](const PostingFinding& f) { return RowText(f.Row) + ": amount " + QuotedCell(f.Cell) + " is not a number"; },
        "amounts that are not numbers", err);
    ReportKind<PostingFinding>(
        findings.EmptyAccount,
        [](const PostingFinding& f) { return RowText(f.Row) + ": posting skipped, its account cell is empty"; },
        "postings skipped for an empty account", err);
    ReportKind<BalanceFinding>(findings.BalanceNotNumber, BalanceLineText, "balance amounts that are not numbers", err);
    ReportKind<BalanceMismatch>(findings.BalancesOff, BalanceOffLine, "accounts that do not add up", err);
}

// The postings come first: their file is the one a person converts.
std::string InvalidAmountsLine(const InvalidAmounts& invalid)
{
    // Expects at least one invalid amount: with no invalid posting the first balance is named
    // without a look at its count.
    const std::size_t count = invalid.Postings + invalid.Balances;
    const std::string first =
        invalid.Postings > 0 ? RowText(invalid.FirstPosting.Row) + ", " + QuotedCell(invalid.FirstPosting.Cell)
                             : BalanceLineName(invalid.FirstBalance) + ", " + QuotedCell(invalid.FirstBalance.Amount);
    // One bad amount reads "1 amount is not a number (row 5, "abc")", three read "3 amounts are
    // not numbers (the first: row 5, "abc")".
    return "the SIE file is invalid for any reader: " + std::to_string(count) +
           (count == 1 ? " amount is not a number (" : " amounts are not numbers (the first: ") + first +
           "); --check lists them";
}
