// The Danish text of the checks' findings: a table with one entry per kind of finding.
#include "report/check_report_danish.h"

#include "engine/posting_cells.h"
#include "engine/sie_text.h"
#include "engine/talloxrec.h"
#include "report/cell_text.h"
#include "text/ascii.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// The quotes go on after ShortCell has cut the text, so a long cell still ends in its closing
// quote.
std::string Quoted(std::string_view cell)
{
    return '"' + ShortCell(cell) + '"';
}

// Names a posting by its line in the file, not by its grid row, so the user can go straight to it;
// with a heading line the two differ.
std::string LineAndVoucher(const PostingPlace& place)
{
    return "linje " + std::to_string(place.FileLine) + ", bilag " + ShortCell(place.Voucher);
}

// The place parameter stays unnamed because a voucher spans several rows; it is there so that
// ReadKind can call each describing function alike. Number "17", date "2021-03-05" and difference
// "0.01" give "bilag 17 (2021-03-05): difference 0.01".
std::string UnbalancedCase(const UnbalancedVoucher& voucher, const PlaceOfRow&)
{
    const std::string name = voucher.Number.empty() ? "uden nummer" : ShortCell(voucher.Number);
    const std::string date = voucher.Date.empty() ? "" : " (" + voucher.Date + ")";
    return "bilag " + name + date + ": difference " + voucher.Difference;
}

// The amount as the file has it: the written one ("12.5 kr" for "12,5 kr") is not
// what the user finds in the file.
std::string AmountCase(const PostingFinding& finding, const PlaceOfRow& place)
{
    const PostingPlace posting = place(finding.Row);
    return LineAndVoucher(posting) + ": " + Quoted(posting.Amount);
}

// Quotes the cell kept in the finding itself; place is asked for the line and the voucher only.
std::string DateCase(const PostingFinding& finding, const PlaceOfRow& place)
{
    return LineAndVoucher(place(finding.Row)) + ": " + Quoted(finding.Cell);
}

std::string SkippedCase(const PostingFinding& finding, const PlaceOfRow& place)
{
    return LineAndVoucher(place(finding.Row));
}

// Place knows the rows of the postings file only, so a balance finding brings its own line number,
// and Opening tells which of the two balance files that line is in.
std::string BalanceCase(const BalanceFinding& finding, const PlaceOfRow&)
{
    return "linje " + std::to_string(finding.Line) + (finding.Opening ? " i primosaldofilen: " : " i saldofilen: ") +
           Quoted(finding.Amount);
}

// "konto 1000 (linje 3 i saldofilen): saldo 900.00, fundet 1000.00, difference 100.00"
std::string MismatchCase(const BalanceMismatch& off, const PlaceOfRow&)
{
    return "konto " + ShortCell(off.Account) + " (linje " + std::to_string(off.Line) +
           " i saldofilen): " + (off.Result ? "resultat " : "saldo ") + off.Expected + ", fundet " + off.Found +
           ", difference " + off.Difference;
}

// Count is the full number of findings, while FirstCases stops at ShownCasesPerKind; KindLine
// tells from the difference whether cases were left out.
struct KindText {
    std::size_t Count = 0;
    std::vector<std::string> FirstCases;
};

// List is the member of ConversionFindings to read and Describe the function that words one of its
// elements. As both are template arguments, lists of different element types all end up behind one
// plain function signature, which is what lets them share the kKinds table. Five findings give
// Count 5 and three cases.
template <auto List, auto Describe>
KindText ReadKind(const ConversionFindings& findings, const PlaceOfRow& place)
{
    const auto& list = findings.*List;
    KindText text{list.size(), {}};
    for (std::size_t i = 0; i < list.size() && i < ShownCasesPerKind; ++i)
        text.FirstCases.push_back(Describe(list[i], place));
    return text;
}

// Heading is Windows-1252 text like the rest of the message; Read is a ReadKind instance that
// pairs one list with its wording.
struct FindingKind {
    const char* Heading;
    KindText (*Read)(const ConversionFindings&, const PlaceOfRow&);
};

// One entry per kind of finding, in the order the box lists them.
constexpr FindingKind kKinds[] = {
    {"Bel\xF8"
     "b der ikke er tal",
     ReadKind<&ConversionFindings::AmountNotNumber, AmountCase>},
    {"Bilag der ikke summer til 0", ReadKind<&ConversionFindings::Unbalanced, UnbalancedCase>},
    {"Posteringer uden for regnskabs\xE5ret", ReadKind<&ConversionFindings::OutsideYear, DateCase>},
    {"Posteringer sprunget over, fordi kontoen er tom", ReadKind<&ConversionFindings::EmptyAccount, SkippedCase>},
    {"Saldobel\xF8"
     "b der ikke er tal",
     ReadKind<&ConversionFindings::BalanceNotNumber, BalanceCase>},
    {"Konti der ikke stemmer med saldofilen", ReadKind<&ConversionFindings::BalancesOff, MismatchCase>},
};

// Five unbalanced vouchers give the heading, ": 5 (", three cases separated by "; ", then "; " and
// an ellipsis, which is the byte 0x85 in Windows-1252. KindLines calls this only for a count above
// 0, so the brackets are not left empty.
std::string KindLine(const char* heading, const KindText& text)
{
    std::string line = std::string(heading) + ": " + std::to_string(text.Count) + " (";
    for (std::size_t i = 0; i < text.FirstCases.size(); ++i)
        line += (i == 0 ? "" : "; ") + text.FirstCases[i];
    return line + (text.Count > text.FirstCases.size() ? "; \x85)" : ")");
}

// The cells a posting's amount is read from, as the user sees them: the debit and the
// credit cell that are not empty, joined by " / ".
std::string AmountCellsOf(const TStringGrid& grid, const AmountColumns& columns, std::int32_t row)
{
    if (!columns.DebitAndCredit())
        return grid.Cells(columns.Amount, row);
    std::string cells;
    // Debit comes before credit: "500,00" and "20,00" give "500,00 / 20,00", and a blank debit
    // cell leaves the credit cell alone.
    for (const std::int32_t col : {columns.Debit, columns.Credit}) {
        const std::string_view cell = grid.CellView(col, row);
        // Trimming only decides whether the cell counts as empty; a cell that is kept goes in with
        // its blanks.
        if (TrimBlanks(cell).empty())
            continue;
        cells += cells.empty() ? "" : " / ";
        cells += cell;
    }
    return cells;
}

}  // namespace

// Nothing is read here: the function returned looks up the columns and cells each time it is
// called.
PlaceOfRow PlacesIn(const TALLOXRec& Converter, const TStringGrid& Grid)
{
    return [&Converter, &Grid](std::int32_t row) {
        return PostingPlace{Converter.FileLineOfRow(row), Grid.Cells(Converter.VoucherCol, row),
                            AmountCellsOf(Grid, AmountColumnsOf(Converter), row)};
    };
}

namespace {

// A line for each kind found, each after a line break.
std::string KindLines(const ConversionFindings& findings, const PlaceOfRow& place)
{
    // Stays empty when no kind has findings, which DanishFindingsText relies on to return no text
    // at all.
    std::string text;
    for (const FindingKind& kind : kKinds) {
        const KindText found = kind.Read(findings, place);
        if (found.Count == 0)
            continue;
        text += '\n';
        text += KindLine(kind.Heading, found);
    }
    return text;
}

}  // namespace

std::string DanishFindingsText(const ConversionFindings& Findings, const PlaceOfRow& Place)
{
    const std::string text = KindLines(Findings, Place);
    if (text.empty())
        return text;
    // The heading ends in a line break and each kind's line starts with one, so a blank line
    // separates them.
    return "SIE filen er skrevet, men kontrollen af den fandt:\n" + text;
}

std::string DanishInvalidFileText(const ConversionFindings& Findings, const PlaceOfRow& Place)
{
    // Only the findings that spoil the file are copied over; the other lists stay empty, so
    // KindLines passes over them.
    ConversionFindings invalid;
    invalid.AmountNotNumber = Findings.AmountNotNumber;
    for (const BalanceFinding& balance : Findings.BalanceNotNumber)
        if (std::any_of(balance.Amount.begin(), balance.Amount.end(), IsSieControlChar))
            invalid.BalanceNotNumber.push_back(balance);
    // The literals are split after 0xF8 and 0xE5 because a hex escape swallows every hex digit
    // that follows, and b and d are such digits.
    return "SIE filen kan ikke bruges: den indeholder bel\xF8"
           "b, der ikke er tal, og s\xE5"
           "dan en fil kan intet regnskabsprogram indl\xE6se.\n" +
           KindLines(invalid, Place) +
           "\n\nV\xE6lg den kolonne, der indeholder bel\xF8"
           "bene (eller kolonnerne Debet og Kredit), eller ret bel\xF8"
           "bene i filen, og tryk OK igen.";
}
