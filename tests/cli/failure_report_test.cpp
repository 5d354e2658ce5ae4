// Tests of how the command line tells of each kind of failure: its lines and its exit code.
#include "cli/failure_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <system_error>
#include <vector>

// Builds one failure of each kind and runs it through ReportFailure, checking the text written to
// the stream and the exit code returned. Bad usage and unusable input give 2, a failed export
// gives 1 and findings of a check give 3. Engine text arrives with one byte per letter and must
// leave as UTF-8, so \xF8 is expected as \xC3\xB8.
TEST(ReportFailure, EachKindOfFailureHasItsLinesAndItsExitCode)
{
    const EConvertError longDate("'" + std::string(100, '\xF8') + "' is not a valid date");
    const EFCreateError fullDisk("C:\\b\xF8ger\\out.se", std::make_error_code(std::errc::no_space_on_device));
    ConversionFindings findings;
    findings.Unbalanced = {{"17", "2021-03-05", "0.01"}};
    findings.EmptyAccount = {{5, ""}};
    // The 100 letters of longDate are expected cut to 60 and closed by an ellipsis. The limit
    // counts letters and not bytes, since each letter takes two bytes in UTF-8 and 60 of them fill
    // 120.
    std::string oes;
    for (int i = 0; i < 60; ++i)
        oes += "\xC3\xB8";
    struct Case {
        const char* name;
        RunFailure failure;
        std::string err;
        int code;
    };
    const std::vector<Case> cases = {
        {"bad usage points to the help", UsageError{"unknown option \"-x\""},
         "tallox-convert: unknown option \"-x\" (see --help)\n", 2},
        {"input that stops the run is engine text turned into UTF-8",
         InputFailure{"the postings file \"b\xF8ger.csv\" holds no postings"},
         "tallox-convert: the postings file \"b\xC3\xB8ger.csv\" holds no postings\n", 2},
        {"an export error names its class and cuts its cell", ExportFailure{longDate},
         "EConvertError error raised, with message : '" + oes + "\xE2\x80\xA6' is not a valid date\n", 1},
        {"a file error of the export keeps its path and its cause", ExportFailure{fullDisk},
         "EFCreateError error raised, with message : Cannot create file \"C:\\b\xC3\xB8ger\\out.se\". No space left on "
         "device\n",
         1},
        {"findings of --check are a line each", CheckFindings{findings},
         "voucher 17 (2021-03-05): off by 0.01\nrow 5: posting skipped, its account cell is empty\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream err;
        EXPECT_EQ(ReportFailure(c.failure, err), c.code);
        EXPECT_EQ(err.str(), c.err);
    }
}
