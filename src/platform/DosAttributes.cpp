/*
 * Reads the DOS attribute bytes stored with a file and merges them with what stat tells into one
 * attribute word. ReadDosAttrib fetches the value into a stack buffer and hands it to
 * ParseDosAttrib, which tries the binary record first and the hex text second. The parsed field
 * then enters a word by one of two ways: MakeAttributeWord builds it from a stat, AddDosAttributes
 * amends a word built earlier without it. The functions share no state, and a failed parse leaves
 * the output value untouched.
 */
#include "platform/DosAttributes.h"

#include "platform/AsciiText.h"
#include "platform/FileAttributes.h"

#include <cerrno>
#include <cstring>
#include <sys/xattr.h>

namespace platform {

namespace {

constexpr uint32_t DOSINFO_ATTRIB_VALID = 0x1;   // valid_flags bit of the records of version 3 and up

uint32_t ReadLe16(const unsigned char* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }

uint32_t ReadLe32(const unsigned char* p)
{
    // Widened before the shift: a byte of 0x80 or more shifted by 24 as an int would reach the
    // sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool ParseHexText(const char* p, size_t nLength, uint32_t& dwValue)
{
    if (nLength < 3 || p[0] != '0' || (p[1] != 'x' && p[1] != 'X'))
        return false;
    uint64_t qwValue = 0;
    for (size_t i = 2; i < nLength; ++i) {
        const char c = p[i];
        const int nValue = HexDigitValue(c);
        if (nValue < 0)
            return false;
        const auto nDigit = static_cast<unsigned>(nValue);
        qwValue = (qwValue << 4) | nDigit;
        // Tested after each digit, so the 64-bit value cannot wrap; leading zeros may be of any
        // number.
        if (qwValue > 0xFFFFFFFFu)
            return false;
    }
    dwValue = static_cast<uint32_t>(qwValue);
    return true;
}

// Samba's NDR layout, aligned from the start of the value: the zero-terminated hex text, a 16-bit
// version, the 16-bit union selector (the version again), then at a 4-byte boundary the record:
// version 1 begins with the attribute, version 2 with flags and the attribute, versions 3 to 5 with
// valid_flags and the attribute.
bool ParseBinary(const unsigned char* p, size_t nLength, size_t nTextEnd, uint32_t& dwValue)
{
    // Rounds up to an even offset past the zero. For "0x20" the zero is at 4, so the version is at
    // 6 and, after the selector, the record at 12.
    size_t nPos = (nTextEnd + 1 + 1) & ~static_cast<size_t>(1);
    if (nPos + 4 > nLength)
        return false;
    const uint32_t nVersion = ReadLe16(p + nPos);
    nPos = (nPos + 4 + 3) & ~static_cast<size_t>(3);
    switch (nVersion) {
    case 1:
        if (nPos + 4 > nLength)
            return false;
        dwValue = ReadLe32(p + nPos);
        return true;
    case 2:
        if (nPos + 8 > nLength)
            return false;
        dwValue = ReadLe32(p + nPos + 4);
        return true;
    case 3:
    case 4:
    case 5:
        // With the flag clear the attribute field holds nothing to use; the caller falls back to
        // the hex text.
        if (nPos + 8 > nLength || !(ReadLe32(p + nPos) & DOSINFO_ATTRIB_VALID))
            return false;
        dwValue = ReadLe32(p + nPos + 4);
        return true;
    default:
        return false;
    }
}

} // namespace

bool ParseDosAttrib(const char* pValue, size_t nLength, uint32_t& dwAttributes)
{
    const void* pZero = std::memchr(pValue, 0, nLength);
    const size_t nTextEnd = pZero ? static_cast<size_t>(static_cast<const char*>(pZero) - pValue) : nLength;
    // Without a zero, or with nothing after it, only the text form is possible.
    if (nTextEnd + 1 < nLength &&
        ParseBinary(reinterpret_cast<const unsigned char*>(pValue), nLength, nTextEnd, dwAttributes))
        return true;
    return ParseHexText(pValue, nTextEnd, dwAttributes);
}

bool IsDotName(std::string_view strPath)
{
    // Stops at one character, so "/" stays and gives an empty name, which is no dot name;
    // "/a/.b//" gives ".b".
    while (strPath.size() > 1 && strPath.back() == '/')
        strPath.remove_suffix(1);
    const size_t nSlash = strPath.rfind('/');
    const std::string_view strName = nSlash == std::string_view::npos ? strPath : strPath.substr(nSlash + 1);
    return !strName.empty() && strName.front() == '.';
}

uint32_t MakeAttributeWord(const struct stat& st, bool bDotName, const uint32_t* pDosAttributes)
{
    uint32_t dwWord = 0;
    if (S_ISDIR(st.st_mode))
        dwWord |= FILE_ATTRIBUTE_DIRECTORY;
    else if (!(st.st_mode & S_IWUSR))
        dwWord |= FILE_ATTRIBUTE_READONLY;
    if (bDotName)
        dwWord |= FILE_ATTRIBUTE_HIDDEN;
    // A null pointer and an attribute of 0 differ: for a writable regular file without a dot name,
    // null gives 0x20, 0 gives FILE_ATTRIBUTE_NORMAL.
    if (pDosAttributes)
        dwWord |= *pDosAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    else if (S_ISREG(st.st_mode))
        dwWord |= FILE_ATTRIBUTE_ARCHIVE;
    return dwWord == 0 ? FILE_ATTRIBUTE_NORMAL : dwWord;
}

uint32_t AddDosAttributes(uint32_t dwWithoutDos, bool bRegularFile, uint32_t dwDosAttributes)
{
    // FILE_ATTRIBUTE_NORMAL stands for an empty word and must not remain beside other bits.
    uint32_t dwWord = dwWithoutDos & ~FILE_ATTRIBUTE_NORMAL;
    if (bRegularFile)
        dwWord &= ~FILE_ATTRIBUTE_ARCHIVE;
    dwWord |= dwDosAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    return dwWord == 0 ? FILE_ATTRIBUTE_NORMAL : dwWord;
}

bool ReadDosAttrib(const char* pszPath, uint32_t& dwAttributes, bool& bUnsupported)
{
    char value[DOSATTRIB_MAX];
    const ssize_t nLength = ::getxattr(pszPath, DOSATTRIB_NAME, value, sizeof value);
    if (nLength < 0) {
        // Other errors, such as a missing attribute or a value too long for the buffer (ERANGE),
        // concern this path only and leave the flag false.
        bUnsupported = errno == ENOTSUP;
        return false;
    }
    bUnsupported = false;
    return ParseDosAttrib(value, static_cast<size_t>(nLength), dwAttributes);
}

} // namespace platform
