// TString, one 8-bit text, and its small operations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One 8-bit text and the small operations every subsystem uses on it.
// Positions are 1-based; one character is one byte.
class FileWriter;

class TString {
public:
    std::string Value;

    void SetValue(std::string_view Text) { Value = Text; }
    const std::string& GetValue() const { return Value; }
    std::int32_t Length() const { return static_cast<std::int32_t>(Value.size()); }

    std::string Delete(std::int32_t Index, std::int32_t Count);
    std::int32_t Find(std::string_view SubText, bool CaseSensitive, std::int32_t Offset) const;
    bool Contains(std::string_view SubText) const;
    // A non-empty Text replaces Value first; the shape of Value is tested.
    bool IsNumeric(std::string_view Text = {});
    std::string RemoveChar(char Ch);
    std::string ReplaceChar(char FromCh, char ToCh);
    std::string GetField(std::int32_t Index, std::string_view Delimiter) const;
    std::int32_t CountFields(std::string_view Delimiter) const;
    void LoadFromFile(const std::string& FileName, bool Append);
    void SaveToFile(const std::string& FileName) const;
    // What SaveToFile writes: every line ended by CR LF.
    void WriteTo(FileWriter& Writer) const;
};

// 1-based position of the first occurrence of pattern in text at or after offset, 0 if none.
std::int32_t FindFrom(std::string_view text, std::string_view pattern, std::int32_t offset);
