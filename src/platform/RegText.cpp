/*
 * Converts between registry export text and a CRegTree. Reading goes line by line: ParseRegText
 * holds the position, the line count and the current key, and passes the data of a value line to
 * ReadData, which may pull further lines through the same line reader when a hex list continues.
 * Writing starts at the root and descends through AppendKey, with AppendValue choosing the
 * notation by value type. Both directions share the same escapes and type prefixes, so a change to
 * one side usually needs its match on the other.
 */
#include "platform/RegText.h"

#include "platform/AsciiText.h"

#include <cstdio>

namespace {

constexpr std::string_view HEADER_5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view HEADER_4 = "REGEDIT4";
// A full row of 24 bytes takes 72 characters with its commas; a continuation line adds two blanks
// and the backslash, 75 in all.
constexpr size_t HEX_BYTES_PER_LINE = 24;

std::string_view Trim(std::string_view s) { return TrimAscii(s); }

// Cuts `s` to the byte length of the prefix and compares the folded forms. What follows the prefix
// is left to the caller, as with the backslash that ParseRegText looks for after the root name.
bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && CRegTree::FoldName(s.substr(0, prefix.size())) == CRegTree::FoldName(prefix);
}

int HexDigit(char c) { return HexDigitValue(c); }

// Reads a quoted text starting at s[nPos] == '"'; nPos ends after the closing quote.
bool ReadQuoted(std::string_view s, size_t& nPos, std::string& strOut)
{
    strOut.clear();
    // Steps over the opening quote untested, so the caller must have seen it.
    ++nPos;
    while (nPos < s.size()) {
        char c = s[nPos++];
        if (c == '"')
            return true;
        // Taking the escaped byte here keeps an escaped quote from ending the text, and keeps the
        // second of two backslashes from escaping what follows. For any other byte the backslash
        // stays: C:\temp is read as it stands.
        if (c == '\\' && nPos < s.size() && (s[nPos] == '\\' || s[nPos] == '"'))
            c = s[nPos++];
        strOut += c;
    }
    return false;
}

// A comma-separated list of two-digit hexadecimal bytes (blanks allowed around each).
bool ReadHexBytes(std::string_view s, std::string& strOut)
{
    strOut.clear();
    s = Trim(s);
    // An empty list is a value of no bytes, which is what AppendHex writes for empty data.
    if (s.empty())
        return true;
    size_t nPos = 0;
    for (;;) {
        size_t nComma = s.find(',', nPos);
        std::string_view item = Trim(s.substr(nPos, nComma == std::string_view::npos ? std::string_view::npos : nComma - nPos));
        // Exactly two digits are required, so "1" and "001" fail, and so does a trailing comma,
        // which leaves an empty last item. On failure `strOut` may already hold the earlier bytes.
        if (item.size() != 2 || HexDigit(item[0]) < 0 || HexDigit(item[1]) < 0)
            return false;
        strOut += static_cast<char>(HexDigit(item[0]) * 16 + HexDigit(item[1]));
        if (nComma == std::string_view::npos)
            return true;
        nPos = nComma + 1;
    }
}

// Only the backslash and the quote are escaped. A line break would pass through and split the
// line, which is why AppendValue sends data holding one to the hex notation.
void AppendQuoted(std::string& strOut, std::string_view text)
{
    strOut += '"';
    for (char c : text) {
        if (c == '\\' || c == '"')
            strOut += '\\';
        strOut += c;
    }
    strOut += '"';
}

void AppendHex(std::string& strOut, std::string_view bytes)
{
    static constexpr const char* DIGITS = HEX_DIGITS;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The comma precedes each byte but the first, so none trails at the end of the list. The
        // 25th byte is preceded by the comma, the backslash, the line break and two blanks.
        if (i > 0) {
            strOut += ',';
            if (i % HEX_BYTES_PER_LINE == 0)
                strOut += "\\\n  ";
        }
        // A plain char may be signed, and a byte such as 0xFF would then give a negative index
        // into the digits.
        auto b = static_cast<unsigned char>(bytes[i]);
        strOut += DIGITS[b >> 4];
        strOut += DIGITS[b & 0xF];
    }
}

void AppendValue(std::string& strOut, const std::string& strName, const CRegValue& value)
{
    // The empty name is the default value; ParseRegText turns "@" back into an empty name.
    if (strName.empty())
        strOut += '@';
    else
        AppendQuoted(strOut, strName);
    strOut += '=';
    // Both formats give at most 14 characters ("dword:" with 8 digits, "hex(" with 8 digits and
    // "):"), which leaves room for the terminator.
    char szNumber[16];
    switch (value.m_dwType) {
    case REG_DWORD:
        std::snprintf(szNumber, sizeof szNumber, "dword:%08x", value.m_dwNumber);
        strOut += szNumber;
        break;
    case REG_SZ:
        // The explicit length 3 counts the NUL in the set; as a plain literal the set would end
        // before it.
        if (value.m_strData.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos) {
            AppendQuoted(strOut, value.m_strData);
        } else {
            strOut += "hex(1):";
            // Text is held without its terminating zero, so one is added here and ReadData takes
            // one off again. The text a, LF, b becomes hex(1):61,0a,62,00.
            AppendHex(strOut, value.m_strData + '\0');
        }
        break;
    case REG_BINARY:
        strOut += "hex:";
        AppendHex(strOut, value.m_strData);
        break;
    default:
        std::snprintf(szNumber, sizeof szNumber, "hex(%x):", value.m_dwType);
        strOut += szNumber;
        AppendHex(strOut, value.m_strData);
        break;
    }
    strOut += '\n';
}

void AppendKey(std::string& strOut, const CRegTree::CNode& node, const std::string& strPath)
{
    // Returning before the recursion leaves out the whole branch below a volatile key, whatever
    // its sub keys are.
    if (node.m_bVolatile)
        return;
    strOut += '[';
    strOut += strPath;
    strOut += "]\n";
    for (const auto& [strName, value] : node.m_lstValues)
        AppendValue(strOut, strName, value);
    strOut += '\n';
    // The map's own key is the folded name; the path is built from m_strName, which keeps the
    // spelling of the key.
    for (const auto& [strFolded, pChild] : node.m_mapSubKeys)
        AppendKey(strOut, *pChild, strPath + '\\' + pChild->m_strName);
}

// Reads the data part of a value line ("text", dword:..., hex...: ...). `takeLine` gives the
// next line of a continued hex list.
template <typename TakeLine>
bool ReadData(std::string_view data, CRegValue& value, std::string& strError, TakeLine takeLine)
{
    // The notations are told apart by how the data begins. `value` is assigned only on the paths
    // that return true; the others set `strError`.
    if (!data.empty() && data.front() == '"') {
        size_t nPos = 0;
        std::string strText;
        if (!ReadQuoted(data, nPos, strText)) {
            strError = "a text has no closing quote";
            return false;
        }
        // The caller has trimmed the data, so anything left here is more than trailing blanks.
        if (nPos != data.size()) {
            strError = "there is more after a text's closing quote";
            return false;
        }
        value = CRegValue::Text(std::move(strText));
        return true;
    }
    if (StartsWithIgnoringCase(data, "dword:")) {
        std::string_view digits = data.substr(6);
        // Eight digits fill 32 bits exactly, so the sum below cannot overflow. "dword:1f" gives 1
        // * 16 + 15 = 31.
        if (digits.empty() || digits.size() > 8) {
            strError = "a dword value needs 1 to 8 hexadecimal digits";
            return false;
        }
        uint32_t dwNumber = 0;
        for (char c : digits) {
            if (HexDigit(c) < 0) {
                strError = "a dword value needs 1 to 8 hexadecimal digits";
                return false;
            }
            dwNumber = dwNumber * 16 + static_cast<uint32_t>(HexDigit(c));
        }
        value = CRegValue::Number(dwNumber);
        return true;
    }
    if (StartsWithIgnoringCase(data, "hex")) {
        uint32_t dwType = REG_BINARY;
        size_t nPos = 3;
        if (nPos < data.size() && data[nPos] == '(') {
            size_t nClose = data.find(')', nPos);
            // A missing ")" yields empty digits and so fails in the next test, before `nClose` is
            // used to move on.
            std::string_view digits = nClose == std::string_view::npos ? std::string_view() : data.substr(nPos + 1, nClose - nPos - 1);
            if (digits.empty() || digits.size() > 8) {
                strError = "a hex(N) value has no valid type number";
                return false;
            }
            dwType = 0;
            for (char c : digits) {
                if (HexDigit(c) < 0) {
                    strError = "a hex(N) value has no valid type number";
                    return false;
                }
                dwType = dwType * 16 + static_cast<uint32_t>(HexDigit(c));
            }
            nPos = nClose + 1;
        }
        if (nPos >= data.size() || data[nPos] != ':') {
            strError = "a hex value has no \":\"";
            return false;
        }
        // Copied to a string because the pieces of a continued list are not adjacent in the text
        // once the backslashes are gone.
        std::string strList(data.substr(nPos + 1));
        // Lines arrive trimmed, so a backslash with blanks after it still counts as the last
        // character. Comment and blank lines are not skipped within a list: a blank one ends it,
        // and the comma before it then makes ReadHexBytes fail.
        while (!strList.empty() && strList.back() == '\\') {
            strList.pop_back();
            std::string_view next;
            if (!takeLine(next)) {
                strError = "a continued hex value ends the file";
                return false;
            }
            strList += next;
        }
        std::string strBytes;
        if (!ReadHexBytes(strList, strBytes)) {
            strError = "a hex value holds something other than two-digit bytes";
            return false;
        }
        // A number written byte by byte is stored like one from "dword:", so both notations give
        // the same kind of value.
        if (dwType == REG_DWORD) {
            if (strBytes.size() != 4) {
                strError = "a hex(4) value needs 4 bytes";
                return false;
            }
            uint32_t dwNumber = 0;
            // The lowest byte comes first in the list, so the loop runs from index 3 down to 0:
            // 78,56,34,12 gives 0x12345678. Testing before decrementing lets the unsigned counter
            // stop at zero.
            for (size_t i = 4; i-- > 0;)
                dwNumber = dwNumber << 8 | static_cast<unsigned char>(strBytes[i]);
            value = CRegValue::Number(dwNumber);
            return true;
        }
        // Takes off one terminating zero only; further zeros before it are part of the text.
        if (dwType == REG_SZ && !strBytes.empty() && strBytes.back() == '\0')
            strBytes.pop_back();
        value = {dwType, std::move(strBytes), 0};
        return true;
    }
    if (data == "-")
        strError = "deleting a value (\"=-\") is not supported in a hive file";
    else
        strError = "a value is neither a quoted text, dword: nor hex:";
    return false;
}

} // namespace

bool ParseRegText(std::string_view text, const std::string& strRootName, CRegTree& tree, std::string& strError)
{
    tree.Clear();
    // The mark would otherwise be part of the first line and make the header comparison fail.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    size_t nPos = 0;
    size_t nLine = 0;
    // The loop below and ReadData both draw lines from here, so `nLine` also counts continuation
    // lines. The views point into `text`. After a last line without LF, `nPos` is one past the
    // size, hence the test with >=.
    auto takeLine = [&](std::string_view& line) {
        if (nPos >= text.size())
            return false;
        size_t nEnd = text.find('\n', nPos);
        if (nEnd == std::string_view::npos)
            nEnd = text.size();
        line = text.substr(nPos, nEnd - nPos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = Trim(line);
        nPos = nEnd + 1;
        ++nLine;
        return true;
    };
    // Clearing the tree leaves `pKey` dangling, so a call must be followed by leaving the
    // function; returning false allows "return fail(...)".
    auto fail = [&](const std::string& strWhat) {
        tree.Clear();
        strError = "line " + std::to_string(nLine) + ": " + strWhat;
        return false;
    };

    bool bHeader = false;
    CRegTree::CNode* pKey = nullptr;
    std::string_view line;
    while (takeLine(line)) {
        if (line.empty() || line.front() == ';')
            continue;
        if (!bHeader) {
            if (line != HEADER_5 && line != HEADER_4)
                return fail("the file does not begin with \"" + std::string(HEADER_5) + "\"");
            bHeader = true;
            continue;
        }
        if (line.front() == '[') {
            // This also turns away a lone "[", so the line has at least two characters when the
            // brackets are cut off.
            if (line.back() != ']')
                return fail("a key line does not end in \"]\"");
            std::string_view path = line.substr(1, line.size() - 2);
            if (!path.empty() && path.front() == '-')
                return fail("deleting a key (\"[-\") is not supported in a hive file");
            // The character after the root name must be a backslash or the end, or else a key such
            // as HKEY_CURRENT_USERS would pass for one below HKEY_CURRENT_USER.
            if (!StartsWithIgnoringCase(path, strRootName)
                || (path.size() > strRootName.size() && path[strRootName.size()] != '\\'))
                return fail("a key is not below " + strRootName);
            // The path of the root itself gives an empty relative path. Otherwise the backslash
            // goes too: Root\A\B becomes A\B.
            std::string_view relative = path.size() > strRootName.size() ? path.substr(strRootName.size() + 1) : std::string_view();
            if (!tree.CreateKey(relative, false))
                return fail("a key path holds an empty name");
            pKey = tree.FindKey(relative);
            continue;
        }
        if (line.front() != '"' && line.front() != '@')
            return fail("a line is neither a key, a value nor a comment");
        if (!pKey)
            return fail("a value comes before the first key");
        std::string strName;
        // Ends up just past the name: 1 for "@", else the position after the closing quote. A
        // quoted empty name means the default value just as "@" does.
        size_t nAt = 0;
        if (line.front() == '@') {
            nAt = 1;
        } else if (!ReadQuoted(line, nAt, strName)) {
            return fail("a value name has no closing quote");
        }
        if (!CRegTree::IsValidValueName(strName))
            return fail("a value name holds a NUL byte");
        std::string_view rest = Trim(line.substr(nAt));
        if (rest.empty() || rest.front() != '=')
            return fail("a value name is not followed by \"=\"");
        rest = Trim(rest.substr(1));
        CRegValue value;
        std::string strWhat;
        // The lambda is passed by value but captures by reference, so lines taken in ReadData move
        // this loop on as well.
        if (!ReadData(rest, value, strWhat, takeLine))
            return fail(strWhat);
        CRegTree::SetValue(*pKey, strName, value);
    }
    // The header is asked for only when a line with content comes, so a text of blank and comment
    // lines alone gives an empty tree and succeeds.
    return true;
}

std::string FormatRegText(const CRegTree& tree, const std::string& strRootName)
{
    std::string strOut(HEADER_5);
    strOut += "\n\n";
    const CRegTree::CNode& root = tree.GetRoot();
    // The root gets a key line only if it has values, unlike the keys below it, which AppendKey
    // writes even when they are empty.
    if (!root.m_lstValues.empty()) {
        strOut += '[' + strRootName + "]\n";
        for (const auto& [strName, value] : root.m_lstValues)
            AppendValue(strOut, strName, value);
        strOut += '\n';
    }
    for (const auto& [strFolded, pChild] : root.m_mapSubKeys)
        AppendKey(strOut, *pChild, strRootName + '\\' + pChild->m_strName);
    return strOut;
}
