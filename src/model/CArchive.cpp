/*
 * Moves numbers, strings and raw blocks between memory and a byte sequence, one field after
 * another. Loading advances m_nPos over m_bytes and checks the length before touching the data;
 * storing appends to m_strOut. Multi-byte values are built and split by shifts, so the layout does
 * not depend on the machine's byte order. Each write method mirrors the read method of the same
 * kind, and the two must change together.
 */
#include "model/CArchive.h"

#include <cstring>

// Compares with the bytes left instead of adding to m_nPos, so a huge nBytes cannot wrap around.
void CArchive::Need(size_t nBytes, const char* pszWhat) const
{
    if (nBytes > GetRemaining())
        throw CArchiveException("the file ends inside " + std::string(pszWhat) + " at byte offset " +
                                std::to_string(m_nPos));
}

uint8_t CArchive::ReadByte()
{
    Need(1, "a field");
    return static_cast<uint8_t>(m_bytes[m_nPos++]);
}

uint16_t CArchive::ReadWord()
{
    Need(2, "a field");
    // Unsigned bytes keep values from 0x80 up from being sign-extended into the higher bits.
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_nPos);
    m_nPos += 2;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t CArchive::ReadDWord()
{
    Need(4, "a field");
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_nPos);
    m_nPos += 4;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::string CArchive::ReadString()
{
    size_t nStart = m_nPos;
    uint64_t nLen = ReadByte();
    if (nLen == 0xFF) {
        nLen = ReadWord();
        // After 0xFF, the word 0xFFFE marks a wide string and 0xFFFF a longer length, so neither
        // can be a length itself.
        if (nLen == 0xFFFE)
            throw CArchiveException("a wide-character string is not allowed, at byte offset " +
                                    std::to_string(nStart));
        if (nLen == 0xFFFF)
            nLen = ReadDWord();
    }
    if (nLen > GetRemaining())
        throw CArchiveException("a string of " + std::to_string(nLen) + " bytes at byte offset " +
                                std::to_string(nStart) + " runs past the end of the file");
    std::string str(m_bytes.substr(m_nPos, static_cast<size_t>(nLen)));
    m_nPos += static_cast<size_t>(nLen);
    return str;
}

uint32_t CArchive::ReadCount()
{
    uint16_t w = ReadWord();
    if (w != 0xFFFF)
        return w;
    return ReadDWord();
}

void CArchive::ReadBlock(void* pBuffer, size_t nBytes)
{
    Need(nBytes, "a block");
    std::memcpy(pBuffer, m_bytes.data() + m_nPos, nBytes);
    m_nPos += nBytes;
}

void CArchive::WriteByte(uint8_t b) { m_strOut.push_back(static_cast<char>(b)); }

void CArchive::WriteWord(uint16_t w)
{
    WriteByte(static_cast<uint8_t>(w & 0xFF));
    WriteByte(static_cast<uint8_t>(w >> 8));
}

void CArchive::WriteDWord(uint32_t dw)
{
    WriteWord(static_cast<uint16_t>(dw & 0xFFFF));
    WriteWord(static_cast<uint16_t>(dw >> 16));
}

// Picks the shortest prefix: 254 bytes give FE, 255 give FF FF 00, and 65534 already takes the
// DWORD form, FF FF FF FE FF 00 00, because ReadString refuses the word 0xFFFE.
void CArchive::WriteString(std::string_view str)
{
    const uint64_t nLen = str.size();
    if (nLen < 0xFF) {
        WriteByte(static_cast<uint8_t>(nLen));
    } else if (nLen < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<uint16_t>(nLen));
    } else {
        if (nLen > 0xFFFFFFFFu)
            throw CArchiveException("a string of " + std::to_string(nLen) + " bytes is too long to store");
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDWord(static_cast<uint32_t>(nLen));
    }
    m_strOut.append(str);
}

void CArchive::WriteCount(uint32_t nCount)
{
    // 65535 itself needs the long form, since that word announces the DWORD.
    if (nCount < 0xFFFF) {
        WriteWord(static_cast<uint16_t>(nCount));
    } else {
        WriteWord(0xFFFF);
        WriteDWord(nCount);
    }
}

void CArchive::WriteBlock(const void* pBuffer, size_t nBytes)
{
    m_strOut.append(static_cast<const char*>(pBuffer), nBytes);
}
