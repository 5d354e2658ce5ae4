// Reading the stand-in client's scenario file and encoding the data files it names.
#include "client_bridge/test_client/scenario.h"

#include "client_bridge/client_files.h"
#include "text/line_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

namespace test_client {
namespace {

// The words of an instruction line, split at blanks and tabs.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    while (true) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos) {
            return words;
        }
        line.remove_prefix(start);
        // The last word has no blank behind it: find_first_of then gives npos, which min turns
        // into the rest of the line.
        const auto end = std::min(line.find_first_of(" \t"), line.size());
        words.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
}

// Takes the scenario line by line, in file order, and gives up the result in one call of Finish.
// open_ is the whole state: null means the next line is an instruction, otherwise it is content of
// that file block. The first error throws, so no partly read scenario gets out.
class Parser {
public:
    void Line(std::string_view line)
    {
        ++lineNumber_;
        // Checked before the line is split, so blank lines and lines starting with # inside a
        // block become data, with their spacing kept.
        if (open_ != nullptr) {
            ContentLine(line);
            return;
        }
        const auto words = Words(line);
        if (!words.empty() && !words[0].starts_with('#')) {
            Instruction(words);
        }
    }

    Scenario Finish()
    {
        if (open_ != nullptr) {
            Fail("the block of " + open_->Name + " has no line \"end\"");
        }
        return std::move(scenario_);
    }

private:
    void ContentLine(std::string_view line)
    {
        // Only the bare word closes the block; "end" with a blank before or after it is content.
        if (line == "end") {
            open_ = nullptr;
        } else {
            open_->Lines.emplace_back(line);
        }
    }

    void Instruction(const std::vector<std::string_view>& words)
    {
        const std::string_view word = words[0];
        // A known word with the wrong number of words falls through to "not understood", while
        // "exit 300" gets the range message from Number.
        if (word == "exit" && words.size() == 2) {
            scenario_.ExitCode = static_cast<int>(Number(words[1], 255));
        } else if (word == "detach" && words.size() == 1) {
            scenario_.Detach = true;
        } else if (word == "wait-for" && words.size() == 2 && words[1].find('/') == std::string_view::npos) {
            scenario_.WaitFor = words[1];
        } else if (word == "delay" && words.size() == 2) {
            scenario_.DelayMilliseconds = Number(words[1], 3'600'000);
        } else if (word == "bom" && words.size() == 2 && (words[1] == "on" || words[1] == "off")) {
            // Sets the default for the file lines that follow; blocks already read keep their own
            // value.
            byteOrderMark_ = words[1] == "on";
        } else if (word == "file" && (words.size() == 2 || words.size() == 3)) {
            OpenFile(words);
        } else {
            Fail("not understood");
        }
    }

    void OpenFile(const std::vector<std::string_view>& words)
    {
        // The search compares text, not pointers, because words[1] is a string_view; upper and
        // lower case must match.
        if (std::find(kClientFiles.begin(), kClientFiles.end(), words[1]) == kClientFiles.end()) {
            Fail("not one of the client's data files");
        }
        DataFile file{std::string(words[1]), byteOrderMark_, {}};
        if (words.size() == 3) {
            if (words[2] != "bom" && words[2] != "nobom") {
                Fail("bom or nobom expected");
            }
            file.ByteOrderMark = words[2] == "bom";
        }
        scenario_.Files.push_back(std::move(file));
        // Taken after push_back, which may move the elements. It stays valid until "end", since no
        // other file can be added while the block is open.
        open_ = &scenario_.Files.back();
    }

    unsigned Number(std::string_view text, unsigned highest) const
    {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character that is no digit, so "12x" fails on end; "-1"
        // and values too large for unsigned fail on error.
        if (error != std::errc{} || end != text.data() + text.size() || value > highest) {
            Fail("a number from 0 to " + std::to_string(highest) + " expected");
        }
        return value;
    }

    [[noreturn]] void Fail(const std::string& why) const
    {
        throw std::runtime_error("scenario line " + std::to_string(lineNumber_) + ": " + why);
    }

    Scenario scenario_;
    DataFile* open_ = nullptr;  // the file block being read; points into scenario_.Files
    bool byteOrderMark_ = true;
    int lineNumber_ = 0;
};

[[noreturn]] void ThrowMalformedUtf8()
{
    throw std::runtime_error("malformed UTF-8 in a file block");
}

// Decodes one UTF-8 sequence at text[i]; advances i. Throws when it is malformed.
char32_t DecodeUtf8(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // A continuation byte as lead gives extra -1 and is caught first, before extra is added to the
    // unsigned i. The last test catches a sequence cut off by the end of the line.
    if (extra < 0 || lead > 0xF4 || i + extra > text.size()) {
        ThrowMalformedUtf8();
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes. For
    // å, bytes C3 A5, that is 3, and the loop makes (3 << 6) | 0x25 = 0xE5.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i++]);
        if ((next & 0xC0) != 0x80) {
            ThrowMalformedUtf8();
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Lead F4 can still go too high: F4 90 80 80 decodes to 0x110000.
    if (cp > 0x10FFFF) {
        ThrowMalformedUtf8();
    }
    return cp;
}

void AppendUtf16Le(std::string& out, char16_t unit)
{
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

void AppendCodePoint(std::string& out, char32_t cp)
{
    if (cp < 0x10000) {
        AppendUtf16Le(out, static_cast<char16_t>(cp));
        return;
    }
    // Beyond 16 bits a surrogate pair is written: U+1F600 leaves 0xF600, which gives D83D and then
    // DE00.
    cp -= 0x10000;
    AppendUtf16Le(out, static_cast<char16_t>(0xD800 + (cp >> 10)));
    AppendUtf16Le(out, static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

}  // namespace

Scenario ParseScenario(std::string_view text)
{
    Parser parser;
    ForEachLine(text, [&parser](std::string_view line) { parser.Line(line); });
    return parser.Finish();
}

std::string DataFileBytes(const DataFile& file)
{
    std::string bytes;
    if (file.ByteOrderMark) {
        AppendCodePoint(bytes, 0xFEFF);
    }
    // Every line gets CR LF, the last one too; a block without lines yields just the byte-order
    // mark, or no bytes at all.
    for (const std::string& line : file.Lines) {
        // The loop has no step of its own because DecodeUtf8 moves i past the sequence it read.
        for (std::size_t i = 0; i < line.size();) {
            AppendCodePoint(bytes, DecodeUtf8(line, i));
        }
        AppendCodePoint(bytes, '\r');
        AppendCodePoint(bytes, '\n');
    }
    return bytes;
}

}  // namespace test_client
