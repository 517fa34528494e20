#pragma once
// Helpers over item identifier lists and the name space: measure, allocate, join and copy lists,
// an object's display name, a relative list made absolute, an object's icon, and the " on " rule
// for names above the file system. No state between calls; every operation is a free function in
// all but name. Lists returned are owned by the caller (CItemIdList).
#include "browser/CItemIdList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CNameSpace;
class CShellFolder;

class CShellPidl {
public:
    // The position of the next item: `pItem` plus the item's count. An item whose count is 1
    // (malformed) is treated as the terminator: the result is `pItem`.
    static const uint8_t* SkipItemId(const uint8_t* pItem);
    // 0 for a null list; otherwise 2 plus the counts of all items before the terminator.
    static size_t ItemListSize(const uint8_t* pList);
    // The number of items before the terminator (0 for a null list).
    static size_t ItemCount(const uint8_t* pList);
    // A zero-filled block of `nBytes` bytes; null when memory is short.
    static CItemIdList AllocItemList(size_t nBytes);
    // The items of `pFirst` (may be null) without its terminator, then the whole of `pSecond`.
    static CItemIdList JoinItemLists(const uint8_t* pFirst, const uint8_t* pSecond);
    // The first item of `pList` and a terminator.
    static CItemIdList DupFirstItemId(const uint8_t* pList);
    // The first items of `pList`, `nItems` of them, and a terminator (the list of an ancestor).
    static CItemIdList DupFirstItems(const uint8_t* pList, size_t nItems);

    // A one-item list with `strPayload` as the item's payload; null when the payload does not fit
    // a 16-bit count (more than 65,533 bytes) or memory is short.
    static CItemIdList MakeItem(std::string_view strPayload);
    // The payload of the item at `pItem` (empty for the terminator).
    static std::string_view ItemPayload(const uint8_t* pItem);

    // The name of an object of `folder` in the form `dwFlags` asks (SHGDN_NORMAL or
    // SHGDN_FORPARSING); false when the folder does not know the object. Names are not cut.
    static bool ItemDisplayName(const CShellFolder& folder, const uint8_t* pRelative, uint32_t dwFlags,
                                std::string& strName);
    // The absolute list of an object of `folder`, from its parsing name; null when that fails.
    static CItemIdList ParseAbsoluteItemList(const CShellFolder& folder, const uint8_t* pRelative);
    // The icon theme name of the object an absolute list names; `dwFlags` as SHGFI_* (the open
    // form for SHGFI_OPENICON). "folder" when the list names nothing known.
    static std::string ItemIconName(CNameSpace& nameSpace, const uint8_t* pAbsolute, uint32_t dwFlags);
    // Cuts `strName` at its first " on " when it holds " on " + `strParentText` and that first
    // " on " is not at its start.
    static void TrimOnSuffix(std::string& strName, std::string_view strParentText);
};
