#pragma once
// The owner of one item identifier list: a sequence of items, each a 16-bit little-endian byte
// count (counting its own two bytes) and that many bytes less two of payload, ended by an item
// whose count is 0. Here an item's payload is the name bytes of one level of the name space.
// Moves, never copies by accident (Clone copies).
#include <cstddef>
#include <cstdint>
#include <memory>

class CItemIdList {
public:
    CItemIdList() = default;
    CItemIdList(CItemIdList&&) noexcept = default;
    CItemIdList& operator=(CItemIdList&&) noexcept = default;
    CItemIdList(const CItemIdList&) = delete;
    CItemIdList& operator=(const CItemIdList&) = delete;

    // Takes over a block of `nBytes` bytes (the caller has filled it).
    CItemIdList(std::unique_ptr<uint8_t[]> pBytes, size_t nBytes) noexcept
        : m_pBytes(std::move(pBytes)), m_nBytes(nBytes) {}

    const uint8_t* Get() const noexcept { return m_pBytes.get(); }
    uint8_t* Get() noexcept { return m_pBytes.get(); }
    bool IsNull() const noexcept { return m_pBytes == nullptr; }
    explicit operator bool() const noexcept { return m_pBytes != nullptr; }

    // A byte copy; a null list when this one is null or memory is short.
    CItemIdList Clone() const;

private:
    std::unique_ptr<uint8_t[]> m_pBytes;
    size_t m_nBytes = 0;
};
