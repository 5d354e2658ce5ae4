// The command line's failures through one table of message and exit code.
#include "cli/failure_report.h"

#include "report/cell_text.h"
#include "report/check_report.h"
#include "text/codepage.h"

namespace {

int Report(const UsageError& usage, std::ostream& err)
{
    // The words of the command line are UTF-8 already.
    err << "tallox-convert: " << usage.Message << " (see --help)\n";
    return 2;
}

int Report(const InputFailure& input, std::ostream& err)
{
    err << "tallox-convert: " << Windows1252ToUtf8(input.Message) << '\n';
    return 2;
}

int Report(const ExportFailure& export_, std::ostream& err)
{
    err << ExportErrorLine(export_.Error) << '\n';
    return 1;
}

int Report(const CheckFindings& check, std::ostream& err)
{
    ReportFindings(check.Findings, err);
    return 3;
}

int Report(const InvalidSieFile& invalid, std::ostream& err)
{
    err << "tallox-convert: " << InvalidAmountsLine(invalid.Amounts) << '\n';
    return 3;
}

}  // namespace

int ReportFailure(const RunFailure& failure, std::ostream& err)
{
    return std::visit([&err](const auto& kind) { return Report(kind, err); }, failure);
}
