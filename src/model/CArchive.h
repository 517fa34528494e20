#pragma once
// The byte stream of a batch file: little-endian words, counted strings and the object-array count,
// read with bounds checks or written into a buffer. A read past the end, or a string or count
// longer than the bytes that remain, throws CArchiveException; nothing is ever sized from a count
// before the bytes for it are known to be there. A loading archive over a file reads the file only
// as far as the fields need it, a little at a time, so a huge file costs what its counts say.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A damaged or truncated stream; the text says what is wrong and where.
class CArchiveException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CArchive {
public:
    // A loading archive over bytes that must outlive it (it keeps a view, not a copy).
    explicit CArchive(std::string_view bytes) : m_bytes(bytes), m_bStoring(false) {}
    // A loading archive over an open regular file of `qwSize` bytes, read from its current offset
    // as the fields need them (the descriptor must outlive the archive). A read that fails throws
    // CArchiveException with the system's reason.
    CArchive(int fd, uint64_t qwSize) : m_fd(fd), m_qwSize(qwSize), m_bStoring(false) {}
    // A storing archive; the bytes collect in GetBuffer().
    CArchive() : m_bStoring(true) {}

    bool IsStoring() const { return m_bStoring; }

    // Loading (each throws CArchiveException when the stream ends inside the field).
    uint8_t ReadByte();
    uint16_t ReadWord();
    uint32_t ReadDWord();
    std::string ReadString();       // counted string: byte, or 0xFF + WORD, or 0xFF 0xFFFF + DWORD
    uint32_t ReadCount();           // WORD, or 0xFFFF + DWORD
    void ReadBlock(void* pBuffer, size_t nBytes);
    uint64_t GetPosition() const { return m_qwWindowStart + m_nPos; }
    uint64_t GetRemaining() const { return GetSize() - GetPosition(); }

    // Storing.
    void WriteByte(uint8_t b);
    void WriteWord(uint16_t w);
    void WriteDWord(uint32_t dw);
    void WriteString(std::string_view str);
    void WriteCount(uint32_t nCount);
    void WriteBlock(const void* pBuffer, size_t nBytes);
    const std::string& GetBuffer() const { return m_strOut; }

private:
    uint64_t GetSize() const { return m_fd >= 0 ? m_qwSize : m_bytes.size(); }
    // Makes sure the next `nBytes` are in m_bytes from m_nPos on (reading the file if need be);
    // throws when the stream ends before them.
    void Need(uint64_t nBytes, const char* pszWhat);
    // Reads from the file until the window holds `nBytes` from m_nPos on.
    void Fill(size_t nBytes);
    // A string longer than a read chunk, from a file: read into the string itself.
    std::string ReadLongString(size_t nLen);

    std::string_view m_bytes;    // the bytes given, or the window of the file read so far
    size_t m_nPos = 0;           // the next byte in m_bytes
    int m_fd = -1;               // the file, for a loading archive over one
    uint64_t m_qwSize = 0;       // its size
    uint64_t m_qwWindowStart = 0;   // the file offset of m_bytes[0]
    std::string m_strWindow;     // what m_bytes views for a file
    std::string m_strOut;
    bool m_bStoring;
};
