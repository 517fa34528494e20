/*
 * Reads and builds item lists held as raw bytes: an item is a 16-bit count, low byte first, that
 * includes its own two bytes, followed by the payload, and a zero count ends the list. New lists
 * come zero-filled from AllocItemList, so the builders copy items and leave the last two bytes as
 * the terminator. The walks have no length limit of their own, so a list passed in must be
 * terminated. The naming helpers hand their work to CShellFolder and CNameSpace.
 */
#include "browser/CShellPidl.h"

#include "browser/CNameSpace.h"
#include "browser/CShellFolder.h"
#include "browser/ShellFlags.h"

#include <cstring>
#include <new>

namespace {

uint16_t ReadCount(const uint8_t* pItem)
{
    return static_cast<uint16_t>(pItem[0] | (pItem[1] << 8));
}

// Low byte first, as ReadCount expects. Bits above the sixteenth are dropped, so MakeItem checks
// the range before calling.
void WriteCount(uint8_t* pItem, size_t nCount)
{
    pItem[0] = static_cast<uint8_t>(nCount & 0xFF);
    pItem[1] = static_cast<uint8_t>((nCount >> 8) & 0xFF);
}

// The bytes of the first `nItems` items (all when nItems is SIZE_MAX), without the terminator.
size_t ItemBytes(const uint8_t* pList, size_t nItems)
{
    size_t nBytes = 0;
    for (size_t i = 0; i < nItems; ++i) {
        const uint16_t nCount = ReadCount(pList + nBytes);
        // Stops at the terminator, so asking for more items than the list holds gives the bytes of
        // the whole list.
        if (nCount < 2)
            break;
        nBytes += nCount;
    }
    return nBytes;
}

} // namespace

const uint8_t* CShellPidl::SkipItemId(const uint8_t* pItem)
{
    const uint16_t nCount = ReadCount(pItem);
    return nCount < 2 ? pItem : pItem + nCount;
}

size_t CShellPidl::ItemListSize(const uint8_t* pList)
{
    if (pList == nullptr)
        return 0;
    return ItemBytes(pList, SIZE_MAX) + 2;
}

size_t CShellPidl::ItemCount(const uint8_t* pList)
{
    if (pList == nullptr)
        return 0;
    size_t nItems = 0;
    for (const uint8_t* p = pList; ReadCount(p) >= 2; p += ReadCount(p))
        ++nItems;
    return nItems;
}

CItemIdList CShellPidl::AllocItemList(size_t nBytes)
{
    if (nBytes == 0)
        return {};
    std::unique_ptr<uint8_t[]> pBytes(new (std::nothrow) uint8_t[nBytes]());
    if (pBytes == nullptr)
        return {};
    return CItemIdList(std::move(pBytes), nBytes);
}

CItemIdList CShellPidl::JoinItemLists(const uint8_t* pFirst, const uint8_t* pSecond)
{
    // A null pSecond still adds 2 zero bytes, which serve as the terminator. Joining lists of 12
    // and 8 bytes takes 10 + 8 = 18 bytes.
    const size_t nFirst = pFirst == nullptr ? 0 : ItemListSize(pFirst) - 2;
    const size_t nSecond = pSecond == nullptr ? 2 : ItemListSize(pSecond);
    CItemIdList list = AllocItemList(nFirst + nSecond);
    if (!list)
        return {};
    if (nFirst > 0)
        std::memcpy(list.Get(), pFirst, nFirst);
    if (pSecond != nullptr)
        std::memcpy(list.Get() + nFirst, pSecond, nSecond);
    return list;
}

CItemIdList CShellPidl::DupFirstItemId(const uint8_t* pList)
{
    return DupFirstItems(pList, 1);
}

CItemIdList CShellPidl::DupFirstItems(const uint8_t* pList, size_t nItems)
{
    // A null list gives a bare two-byte terminator, not a null result; null is kept for a failed
    // allocation.
    const size_t nBytes = pList == nullptr ? 0 : ItemBytes(pList, nItems);
    CItemIdList list = AllocItemList(nBytes + 2);
    if (list && nBytes > 0)
        std::memcpy(list.Get(), pList, nBytes);
    return list;
}

CItemIdList CShellPidl::MakeItem(std::string_view strPayload)
{
    if (strPayload.size() > 0xFFFF - 2)
        return {};
    // Two bytes for the count and two for the terminator: a 3-byte payload takes 7 bytes and
    // stores a count of 5.
    CItemIdList list = AllocItemList(strPayload.size() + 4);
    if (!list)
        return {};
    WriteCount(list.Get(), strPayload.size() + 2);
    if (!strPayload.empty())
        std::memcpy(list.Get() + 2, strPayload.data(), strPayload.size());
    return list;
}

std::string_view CShellPidl::ItemPayload(const uint8_t* pItem)
{
    if (pItem == nullptr)
        return {};
    const uint16_t nCount = ReadCount(pItem);
    if (nCount < 2)
        return {};
    return std::string_view(reinterpret_cast<const char*>(pItem + 2), nCount - 2u);
}

bool CShellPidl::ItemDisplayName(const CShellFolder& folder, const uint8_t* pRelative, uint32_t dwFlags,
                                 std::string& strName)
{
    return folder.GetDisplayNameOf(pRelative, dwFlags, strName);
}

CItemIdList CShellPidl::ParseAbsoluteItemList(const CShellFolder& folder, const uint8_t* pRelative)
{
    std::string strPath;
    if (!ItemDisplayName(folder, pRelative, SHGDN_FORPARSING, strPath))
        return {};
    return folder.GetNameSpace().ParseDisplayName(strPath);
}

std::string CShellPidl::ItemIconName(CNameSpace& nameSpace, const uint8_t* pAbsolute, uint32_t dwFlags)
{
    return nameSpace.GetIconName(pAbsolute, dwFlags);
}

void CShellPidl::TrimOnSuffix(std::string& strName, std::string_view strParentText)
{
    std::string strOn = " on ";
    strOn.append(strParentText);
    // The test needs the parent's text, but the cut falls at the first " on ": with the parent
    // text "host", "Backup on tape on host" becomes "Backup".
    if (strName.find(strOn) == std::string::npos)
        return;
    const size_t nFirst = strName.find(" on ");
    if (nFirst != std::string::npos && nFirst > 0)
        strName.resize(nFirst);
}
