#include "engine/talloxrec.h"
#include "text/codepage.h"
#include "text/line_reader.h"

#include <cerrno>
#include <filesystem>
#include <new>

namespace {

void GiveMessagesATurn(const ExportCallbacks& callbacks)
{
    if (callbacks.ProcessMessages)
        callbacks.ProcessMessages();
}

void Report(const ExportCallbacks& callbacks, const Exception& error)
{
    if (callbacks.ReportError)
        callbacks.ReportError(error);
}

// Deletes a file, never a folder; whether it worked is not checked.
void RemoveQuietly(const std::string& path)
{
    std::error_code ignored;
    if (!std::filesystem::is_directory(path, ignored))
        std::filesystem::remove(path, ignored);
}

// The file appears whole or not at all: the bytes go to a temporary file beside it,
// which is then renamed into place. Errors name the final path, which the user chose.
void SaveWhole(const std::string& path, std::string_view bytes)
{
    const std::string temporary = path + ".tmp";
    try {
        WriteWholeFile(temporary, bytes);
    } catch (const EFCreateError&) {
        const int reason = errno;
        RemoveQuietly(temporary);
        errno = reason;
        ThrowCreateError(path);
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        RemoveQuietly(temporary);
        errno = renamed.value();
        ThrowCreateError(path);
    }
}

void SaveSieLines(const TStringList& lines, SieCharset charset, const std::string& path)
{
    LargeString bytes;
    lines.AppendText(bytes);
    if (charset == SieCharset::Pc8)
        SaveWhole(path, Windows1252ToPc8(bytes));
    else
        SaveWhole(path, bytes);
}

}  // namespace

std::string ExportErrorText(const Exception& error)
{
    return error.ClassName() + " error raised, with message : " + error.Message();
}

std::string TALLOXRec::SieOutputPath() const
{
    if (!OutputPath.empty())
        return OutputPath;
    const std::size_t nameStart = PostingFile.find_last_of("/\\") + 1;  // npos + 1 is 0
    const std::size_t dot = PostingFile.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot >= nameStart;
    return PostingFile.substr(0, hasExtension ? dot : PostingFile.size()) + ".se";
}

void TALLOXRec::ExportSie(const TStringGrid& Grid, const ExportCallbacks& Callbacks)
{
    Converted = false;
    try {
        const std::string path = SieOutputPath();
        if (!SieLines)
            SieLines = std::make_unique<TStringList>();
        RemoveQuietly(path);
        SieLines->Clear();
        WriteHeader();
        GiveMessagesATurn(Callbacks);
        WriteAccounts(Grid);
        GiveMessagesATurn(Callbacks);
        if (OpeningBalanceLines)
            WriteOpeningBalances();
        if (BalanceLines)
            WriteClosingBalances();
        GiveMessagesATurn(Callbacks);
        WriteVouchers(Grid, Callbacks.ProcessMessages);
        SaveSieLines(*SieLines, Charset, path);
        Converted = true;
        SieFile = path;
    } catch (const Exception& error) {
        Report(Callbacks, error);
    } catch (const std::bad_alloc&) {
        Report(Callbacks, Exception("Out of memory"));
    } catch (const std::exception& error) {
        Report(Callbacks, Exception(error.what()));
    } catch (...) {
        Report(Callbacks, Exception("Unknown error"));
    }
}
