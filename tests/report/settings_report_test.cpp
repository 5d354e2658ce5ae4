/*
 * Checks the listing of a converter's settings by setting the fields by hand, printing to a string
 * stream and comparing the text. No file is read or written: the output path and the encoding are
 * plain values here. Text held as Windows-1252 has to come out as UTF-8.
 */
#include "report/settings_report.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(ReportSettings, NamesInvisibleCharactersAndPrintsUtf8)
{
    TALLOXRec converter;
    converter.Separator = '\t';
    // A zero quote character means no quoting and is printed as "none", not as a zero byte.
    converter.QuoteChar = 0;
    converter.HeaderRow = true;
    // Column 0 is a real column, the first one, while -1 means none. The contra account, debit and
    // credit columns are left unset here and print "none" as well.
    converter.AccountCol = 0;
    converter.AccountNameCol = -1;
    converter.DateCol = 2;
    converter.AmountCol = 3;
    converter.TextCol = -1;
    converter.VoucherCol = 5;
    converter.DateFormat = "dd.mm.yyyy";
    converter.DateSep.assign(1, '.');
    converter.YearStart = "01012021";
    converter.YearEnd = "31122021";
    converter.TaxYear = 2021;
    converter.OutputPath = "/tmp/\xF8.se";
    converter.PostingEncoding = TextEncoding::Utf8WithBom;
    converter.PostingReplacedChars = 3;
    std::ostringstream out;
    ReportSettings(converter, out);
    EXPECT_EQ(out.str(), "separator: TAB\n"
                         "quote: none\n"
                         "heading line: yes\n"
                         "account column: 0\n"
                         "account name column: none\n"
                         "contra account column: none\n"
                         "date column: 2\n"
                         "amount column: 3\n"
                         "debit column: none\n"
                         "credit column: none\n"
                         "text column: none\n"
                         "voucher column: 5\n"
                         "date format: dd.mm.yyyy\n"
                         "date separator: .\n"
                         "fiscal year: 01012021 to 31122021, tax year 2021\n"
                         "output: /tmp/\xC3\xB8.se\n"
                         "encoding: UTF-8 with BOM\n"
                         "replaced characters: 3\n");
}

TEST(ReportSettings, ConvertsWindows1252SeparatorToUtf8)
{
    TALLOXRec converter;
    converter.Separator = '\xA7';
    std::ostringstream out;
    ReportSettings(converter, out);
    // Fourteen bytes are the whole first line: eleven for "separator: ", two for the converted
    // character and one for the line end.
    EXPECT_EQ(out.str().substr(0, 14), "separator: \xC2\xA7\n");
}
