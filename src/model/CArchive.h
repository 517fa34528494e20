#pragma once
// The byte stream of a batch file: little-endian words, counted strings and the object-array count,
// read with bounds checks or written into a buffer. A read past the end, or a string or count
// longer than the bytes that remain, throws CArchiveException; nothing is ever sized from a count
// before the bytes for it are known to be there.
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
    size_t GetPosition() const { return m_nPos; }
    size_t GetRemaining() const { return m_bytes.size() - m_nPos; }

    // Storing.
    void WriteByte(uint8_t b);
    void WriteWord(uint16_t w);
    void WriteDWord(uint32_t dw);
    void WriteString(std::string_view str);
    void WriteCount(uint32_t nCount);
    void WriteBlock(const void* pBuffer, size_t nBytes);
    const std::string& GetBuffer() const { return m_strOut; }

private:
    void Need(size_t nBytes, const char* pszWhat) const;

    std::string_view m_bytes;
    size_t m_nPos = 0;
    std::string m_strOut;
    bool m_bStoring;
};
