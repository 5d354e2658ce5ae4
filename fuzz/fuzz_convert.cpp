// libFuzzer entry point: one whole conversion, load -> fill -> detect -> export,
// with the reading options taken from the first input bytes.
#include "engine/clock.h"
#include "engine/fiscal_year.h"
#include "engine/format_state.h"
#include "engine/string_grid.h"
#include "engine/talloxrec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Byte layout of an input: the option bytes, then the file bytes.
enum OptionByte : std::size_t {
    kSeparator,
    kQuote,
    kFlags,
    kRoles,  // six bytes, one per role
    kDateSep = kRoles + 6,
    kDateFormat,
    kBalanceShare,
    kOptionBytes,
};

// Bits of the kFlags byte.
enum : std::uint8_t {
    kSetHeader = 1,
    kHeaderValue = 2,
    kGivenRoles = 4,
    kClosingBalances = 8,
    kOpeningBalances = 16,
    kPc8 = 32,
};

constexpr std::array<char, 7> kSeparators = {0, ';', ',', ':', '\t', '|', ' '};
constexpr std::array<char, 4> kQuotes = {'"', 0, '\'', ';'};
constexpr std::array<std::string_view, 6> kDateSeps = {"keep", "-", ".", "/", " ", ""};
constexpr std::array<std::string_view, 8> kDateFormats = {
    "keep", "dd-mm-yyyy", "yyyy-mm-dd", "mm/dd/yy", "", "ddmmyyyy", "\xE5\xE5.mm.dd", "d"};

// One folder per process, so parallel fuzzing jobs never share files.
class Workspace {
public:
    Workspace() : folder_(fs::temp_directory_path() / ("tallox-fuzz-" + std::to_string(getpid())))
    {
        fs::create_directories(folder_);
    }
    ~Workspace()
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    std::string Write(const char* name, std::string_view bytes) const
    {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    const fs::path& Folder() const { return folder_; }

private:
    fs::path folder_;
};

std::uint8_t Byte(const std::uint8_t* data, std::size_t size, std::size_t index)
{
    return index < size ? data[index] : 0;
}

template <typename Array>
auto Pick(const Array& choices, std::uint8_t byte)
{
    return choices[byte % choices.size()];
}

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

void ApplyRoles(TALLOXRec& converter, const TStringGrid& grid, const std::uint8_t* data, std::size_t size)
{
    converter.ClearRoles();
    if (!(Byte(data, size, kFlags) & kGivenRoles)) {
        converter.DetectColumnRoles(grid);
        return;
    }
    std::int32_t* roles[] = {&converter.AccountCol, &converter.AccountNameCol, &converter.DateCol,
                             &converter.AmountCol,  &converter.TextCol,        &converter.VoucherCol};
    // NoColumn or one of the columns 0 to 7.
    for (std::size_t i = 0; i < 6; ++i)
        *roles[i] = NoColumn + Byte(data, size, kRoles + i) % 9;
}

void ApplyDates(TALLOXRec& converter, const TStringGrid& grid, const std::uint8_t* data, std::size_t size)
{
    converter.DetectDateColumnFormat(grid);
    if (const auto sep = Pick(kDateSeps, Byte(data, size, kDateSep)); sep != "keep")
        converter.DateSep = std::string(sep);
    if (const auto format = Pick(kDateFormats, Byte(data, size, kDateFormat)); format != "keep")
        converter.DateFormat = std::string(format);
    SetCalendarFiscalYear(converter, DefaultFiscalYear(converter.FirstDataYear(grid)));
}

// Whole file or nothing: a failed export leaves no SIE file and no temporary beside it.
void CheckOutcome(const TALLOXRec& converter, const Workspace& workspace)
{
    const std::string path = converter.SieOutputPath();
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(workspace.Folder(), ignored))
        Require(!entry.path().filename().string().ends_with(".tmp"));
    if (!converter.Converted) {
        Require(!fs::exists(path, ignored));
        return;
    }
    Require(converter.SieFile == path);
    const std::string text = converter.SieLines->Text();
    Require(fs::file_size(path) == text.size());
    Require(fs::equivalent(fs::path(path).parent_path(), workspace.Folder()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Workspace workspace;
    SetToday(CalendarDate{2026, 12, 13});
    FormatState = TFormatState{};

    const std::uint8_t flags = Byte(data, size, kFlags);
    const std::string_view files = size > kOptionBytes
        ? std::string_view(reinterpret_cast<const char*>(data) + kOptionBytes, size - kOptionBytes)
        : std::string_view();
    const std::size_t balanceBytes = files.size() * Byte(data, size, kBalanceShare) / 256;
    const std::string_view postings = files.substr(0, files.size() - balanceBytes);
    const std::string_view balances = files.substr(files.size() - balanceBytes);

    TALLOXRec converter;
    converter.LoadPostingFile(workspace.Write("postings.csv", postings));
    converter.DateSep.assign(1, '-');
    if (flags & kClosingBalances)
        converter.LoadBalanceFile(workspace.Write("saldo.csv", balances));
    if (flags & kOpeningBalances)
        converter.LoadOpeningBalanceFile(workspace.Write("ib.csv", balances));
    if (const char separator = Pick(kSeparators, Byte(data, size, kSeparator)))
        converter.Separator = separator;
    converter.QuoteChar = Pick(kQuotes, Byte(data, size, kQuote));

    TStringGrid grid;
    converter.FillGrid(grid);
    ApplyRoles(converter, grid, data, size);
    if (flags & kSetHeader)
        converter.HeaderRow = (flags & kHeaderValue) != 0;
    ApplyDates(converter, grid, data, size);
    converter.OrgNumber = "12345678";
    converter.CompanyName = "Fuzz ApS";
    converter.Charset = (flags & kPc8) ? SieCharset::Pc8 : SieCharset::Windows1252;

    converter.ExportSie(grid);
    CheckOutcome(converter, workspace);
    return 0;
}
