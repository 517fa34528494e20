#pragma once
// One typed value of a registry key, as the hives store it.
#include <cstdint>
#include <string>
#include <utility>

// Value types, by the numbers the .reg text uses in "hex(N):".
constexpr uint32_t REG_SZ = 1;        // text
constexpr uint32_t REG_BINARY = 3;    // raw bytes ("hex:")
constexpr uint32_t REG_DWORD = 4;     // 32-bit number ("dword:")

// Options of a key creation: a volatile key lives only in the process that created it.
constexpr uint32_t REG_OPTION_NON_VOLATILE = 0;
constexpr uint32_t REG_OPTION_VOLATILE = 1;

struct CRegValue {
    uint32_t m_dwType = REG_SZ;
    std::string m_strData;      // REG_SZ: the text, bytes, without a terminating zero; other types
                                // except REG_DWORD: the raw bytes
    uint32_t m_dwNumber = 0;    // REG_DWORD only

    static CRegValue Text(std::string strText) { return {REG_SZ, std::move(strText), 0}; }
    static CRegValue Number(uint32_t dwNumber) { return {REG_DWORD, {}, dwNumber}; }

    bool operator==(const CRegValue&) const = default;
};
