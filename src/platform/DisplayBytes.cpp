/*
 * Turns bytes of unknown encoding into valid UTF-8 for display. DisplayUtf8 splits at each slash
 * and checks every part with IsValidUtf8, which steps through it by Utf8SequenceLength; a part
 * that fails is converted as Latin-1 as a whole. DisplayUtf8List joins such results.
 */
#include "platform/DisplayBytes.h"

#include <cstdint>

// Returns the length of the sequence at nPos, or 0 when it is malformed or cut off. nPos must be
// below str.size(), as the first byte is read unchecked.
size_t Utf8SequenceLength(std::string_view str, size_t nPos)
{
    const auto byteAt = [&](size_t n) { return static_cast<unsigned char>(str[n]); };
    const unsigned char c = byteAt(nPos);
    if (c < 0x80)
        return 1;
    size_t nLength = 0;
    uint32_t nValue = 0;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) {
        nLength = 2;
        nValue = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        nLength = 3;
        nValue = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        nLength = 4;
        nValue = c & 0x07;
    } else {
        return 0;
    }
    if (nPos + nLength > str.size())
        return 0;
    for (size_t n = 1; n < nLength; ++n) {
        const unsigned char cNext = byteAt(nPos + n);
        if ((cNext & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        nValue = (nValue << 6) | (cNext & 0x3F);
    }
    // Refuses overlong forms, such as E0 80 80 for 0, and values above the Unicode range.
    if ((nLength == 3 && nValue < 0x800) || (nLength == 4 && (nValue < 0x10000 || nValue > 0x10FFFF)))
        return 0;
    if (nValue >= 0xD800 && nValue <= 0xDFFF)
        return 0;
    return nLength;
}

bool IsValidUtf8(std::string_view str)
{
    for (size_t nPos = 0; nPos < str.size();) {
        const size_t nLength = Utf8SequenceLength(str, nPos);
        if (nLength == 0)
            return false;
        nPos += nLength;
    }
    return true;
}

namespace {

void AppendLatin1(std::string& strOut, std::string_view str)
{
    for (char c : str) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            strOut += c;
        } else {
            // Byte E9 becomes C3 A9.
            strOut += static_cast<char>(0xC0 | (u >> 6));
            strOut += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
}

void AppendDecoded(std::string& strOut, std::string_view str)
{
    if (IsValidUtf8(str))
        strOut += str;
    else
        AppendLatin1(strOut, str);
}

} // namespace

std::string DisplayUtf8(std::string_view strBytes)
{
    std::string strOut;
    strOut.reserve(strBytes.size());
    size_t nStart = 0;
    while (true) {
        const size_t nSlash = strBytes.find('/', nStart);
        // Decoding part by part keeps one badly encoded folder name from changing how the valid
        // names around it are shown.
        AppendDecoded(strOut, strBytes.substr(nStart, nSlash == std::string_view::npos ? std::string_view::npos : nSlash - nStart));
        if (nSlash == std::string_view::npos)
            return strOut;
        strOut += '/';
        nStart = nSlash + 1;
    }
}

std::string DisplayUtf8List(const std::vector<std::string>& lstNames, std::string_view strSeparator)
{
    std::string strJoined;
    for (size_t n = 0; n < lstNames.size(); ++n) {
        if (n > 0)
            strJoined += strSeparator;
        strJoined += DisplayUtf8(lstNames[n]);
    }
    return strJoined;
}
