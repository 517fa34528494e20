#include "browser/CItemIdList.h"

#include <cstring>
#include <new>

CItemIdList CItemIdList::Clone() const
{
    if (m_pBytes == nullptr)
        return {};
    std::unique_ptr<uint8_t[]> pCopy(new (std::nothrow) uint8_t[m_nBytes]);
    if (pCopy == nullptr)
        return {};
    std::memcpy(pCopy.get(), m_pBytes.get(), m_nBytes);
    return CItemIdList(std::move(pCopy), m_nBytes);
}
