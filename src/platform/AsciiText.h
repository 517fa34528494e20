#pragma once
// ASCII text helpers shared by every layer: case folding of the letters A to Z only (other bytes,
// UTF-8 or not, stay as they are), hexadecimal digits, and trimming of blanks. Pure
// functions, any thread.
#include <string>
#include <string_view>

// The byte with A to Z folded to a to z.
constexpr char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
// The byte with a to z raised to A to Z (the registry's key names and the file list's names compare so).
constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// The text with A to Z folded to a to z.
std::string FoldAscii(std::string_view str);

// Equal ignoring ASCII case.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b);
// `strText` begins with `strPrefix`, ignoring ASCII case.
bool StartsWithAsciiNoCase(std::string_view strText, std::string_view strPrefix);
// Compares the folded bytes as unsigned: negative, 0 or positive.
int CompareAsciiNoCase(std::string_view a, std::string_view b);

// The value of a hexadecimal digit (either case), or -1.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
// The lower-case digits, by value.
inline constexpr char HEX_DIGITS[] = "0123456789abcdef";

// A whole number of decimal digits only (no sign, no blanks), at most nMaxDigits of them (at most 9,
// so that it fits an int). False for anything else.
bool ParseAsciiDecimal(std::string_view strText, size_t nMaxDigits, int& nValue);

// Without the spaces, tabs and carriage returns at either end (TrimAsciiEnd: at the end only).
std::string_view TrimAscii(std::string_view str);
std::string_view TrimAsciiEnd(std::string_view str);
