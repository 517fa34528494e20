/*
 * Reads and writes low-byte-first numbers, length-prefixed strings and raw blocks. The readers go
 * through Need, which checks that enough bytes remain and, with an open descriptor, lets Fill load
 * them into a window; long strings are read past that window. m_nPos counts within the window and
 * m_qwWindowStart is the window's place in the file, so both must move together, and m_bytes is
 * set again whenever the window changes. The writers append to m_strOut.
 */
#include "model/CArchive.h"

#include "platform/LastError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
// A file is read at least this much at a time.
constexpr size_t READ_CHUNK = 64 * 1024;
}

void CArchive::Need(uint64_t nBytes, const char* pszWhat)
{
    if (nBytes > GetRemaining())
        throw CArchiveException("the file ends inside " + std::string(pszWhat) + " at byte offset " +
                                std::to_string(GetPosition()));
    // A refill happens only when the window holds too little; without a descriptor m_bytes is used
    // as it is.
    if (m_fd >= 0 && m_bytes.size() - m_nPos < nBytes)
        Fill(static_cast<size_t>(nBytes));
}

void CArchive::Fill(size_t nBytes)
{
    // What was read already goes; the window then holds the bytes from the next one on.
    m_strWindow.erase(0, m_nPos);
    // With the window at 0, m_nPos 65534 and 4 bytes needed from a 65536-byte window, the last 2
    // bytes are kept, the window start becomes 65534 and m_nPos 0. The file offset stays the same.
    m_qwWindowStart += m_nPos;
    m_nPos = 0;
    const uint64_t qwLeft = m_qwSize - m_qwWindowStart;
    const size_t nWanted = static_cast<size_t>(std::min<uint64_t>(std::max(nBytes, READ_CHUNK), qwLeft));
    size_t nHave = m_strWindow.size();
    m_strWindow.resize(std::max(nHave, nWanted));
    // The loop stops once nBytes are there, not when the whole chunk is, so a short read can be
    // enough.
    while (nHave < nBytes) {
        const ssize_t n = ::read(m_fd, m_strWindow.data() + nHave, m_strWindow.size() - nHave);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // errno is saved first, because later calls may change it. The window is then cut to
            // the bytes really read.
            const int nError = errno;
            m_strWindow.resize(nHave);
            m_bytes = m_strWindow;
            throw CArchiveException("it cannot be read at byte offset " + std::to_string(m_qwWindowStart + nHave) +
                                    ": " + platform::ErrorText(nError));
        }
        if (n == 0) {
            // The file became shorter while it was read.
            m_strWindow.resize(nHave);
            m_bytes = m_strWindow;
            throw CArchiveException("the file ends inside a field at byte offset " +
                                    std::to_string(m_qwWindowStart + nHave));
        }
        nHave += static_cast<size_t>(n);
    }
    // Cuts off the zeros that resize added beyond the bytes read, which would otherwise pass for
    // file data.
    m_strWindow.resize(nHave);
    m_bytes = m_strWindow;
}

uint8_t CArchive::ReadByte()
{
    Need(1, "a field");
    return static_cast<uint8_t>(m_bytes[m_nPos++]);
}

uint16_t CArchive::ReadWord()
{
    Need(2, "a field");
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_nPos);
    m_nPos += 2;
    // The low byte comes first: 34 12 gives 0x1234. Reading through unsigned char keeps bytes from
    // 0x80 up from turning negative.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t CArchive::ReadDWord()
{
    Need(4, "a field");
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_nPos);
    m_nPos += 4;
    // Each byte is widened before its shift; p[3] shifted by 24 as a plain int could overflow.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::string CArchive::ReadString()
{
    const uint64_t nStart = GetPosition();
    uint64_t nLen = ReadByte();
    // A length below 0xFF is the byte itself. 0xFF says a word follows, and 0xFFFF in that word
    // says a double word follows: FF 2C 01 means 300 bytes.
    if (nLen == 0xFF) {
        nLen = ReadWord();
        if (nLen == 0xFFFE)
            throw CArchiveException("a wide-character string is not allowed, at byte offset " +
                                    std::to_string(nStart));
        if (nLen == 0xFFFF)
            nLen = ReadDWord();
    }
    // Checked before the string is allocated, so a false length fails without taking memory for
    // it.
    if (nLen > GetRemaining())
        throw CArchiveException("a string of " + std::to_string(nLen) + " bytes at byte offset " +
                                std::to_string(nStart) + " runs past the end of the file");
    if (m_fd >= 0 && nLen > READ_CHUNK)
        return ReadLongString(static_cast<size_t>(nLen));
    Need(nLen, "a string");
    std::string str(m_bytes.substr(m_nPos, static_cast<size_t>(nLen)));
    m_nPos += static_cast<size_t>(nLen);
    return str;
}

std::string CArchive::ReadLongString(size_t nLen)
{
    // What the window holds of it, then the rest read straight into the string (no second copy).
    const uint64_t qwStart = GetPosition();
    std::string str(m_bytes.substr(m_nPos, std::min(nLen, m_bytes.size() - m_nPos)));
    size_t nHave = str.size();
    // The descriptor already stands after the bytes the window held, so the emptied window is
    // placed there. For a string of 100000 bytes with 1000 in the window, the other 99000 are read
    // directly.
    m_qwWindowStart = qwStart + nHave;
    m_strWindow.clear();
    m_bytes = m_strWindow;
    m_nPos = 0;
    str.resize(nLen);
    while (nHave < nLen) {
        const ssize_t n = ::read(m_fd, str.data() + nHave, nLen - nHave);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int nError = n < 0 ? errno : 0;
            // The position is set to the point reached, which the messages below report.
            m_qwWindowStart = qwStart + nHave;
            if (nError != 0)
                throw CArchiveException("it cannot be read at byte offset " + std::to_string(m_qwWindowStart) + ": " +
                                        platform::ErrorText(nError));
            throw CArchiveException("the file ends inside a string at byte offset " + std::to_string(m_qwWindowStart));
        }
        nHave += static_cast<size_t>(n);
    }
    // The empty window now starts right after the string, so the next Need fills from there.
    m_qwWindowStart = qwStart + nLen;
    return str;
}

uint32_t CArchive::ReadCount()
{
    uint16_t w = ReadWord();
    // 0xFFFF is the mark for a double word to follow, so it is not itself a count.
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

void CArchive::WriteString(std::string_view str)
{
    const uint64_t nLen = str.size();
    if (nLen < 0xFF) {
        WriteByte(static_cast<uint8_t>(nLen));
    } else if (nLen < 0xFFFE) {
        // The limit is 0xFFFE because ReadString takes that word as the wide-character mark. A
        // length of 255 is stored as FF FF 00, and 65534 already goes to the double word form.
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
    // 65534 takes two bytes; 65535 equals the mark and so takes six.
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
