#pragma once
// A folder of the name space, the handle the views keep beside the relative lists of its objects:
// the desktop, "My Computer" (the drives) or a file-system folder. Handles are shared
// (CShellFolderRef); each keeps its name space alive. The operations answer for the objects of
// this folder, named by one-item relative lists. User-interface thread (or any one thread).
#include "browser/CItemIdList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform { struct CFindData; }
class CNameSpace;
class CShellFolder;
using CShellFolderRef = std::shared_ptr<const CShellFolder>;

// One object met by EnumObjects; everything in it is valid during the callback only.
struct CShellEnumItem {
    const uint8_t* pRelativeId = nullptr;   // the object's one-item list (item and terminator)
    std::string_view strName;               // its normal display name
    uint32_t dwAttributes = 0;              // SFGAO_* bits, those of the mask asked
    // What the file-system listing gave for a file-system object (null for the desktop's "My
    // Computer" and the drives of "My Computer", whose data are not listed). Its attribute word may
    // lack user.DOSATTRIB (`bDosPending`): CShellFolder::ReadFileAttributes completes it.
    const platform::CFindData* pFindData = nullptr;
};

class CShellFolder {
public:
    enum class EKind { DESKTOP, MY_COMPUTER, FILE_FOLDER };

    CShellFolder(std::shared_ptr<CNameSpace> pNameSpace, EKind nKind, std::string strPath);

    EKind GetKind() const { return m_nKind; }
    // The folder's path ("" for the desktop and "My Computer"), without a trailing "/" except "/".
    const std::string& GetPath() const { return m_strPath; }
    CNameSpace& GetNameSpace() const { return *m_pNameSpace; }

    // Lists the objects: SHCONTF_FOLDERS and/or SHCONTF_NONFOLDERS, hidden ones only with
    // SHCONTF_INCLUDEHIDDEN; attributes asked under `dwAttributeMask` (SFGAO_HASSUBFOLDER costs a
    // scan of each sub folder: ask it only where needed). Order: the desktop's fixed order ("My
    // Computer", "Home", the desktop folder's folders), drives "/" first then by mount path,
    // folder entries by their ASCII upper-cased bytes, ties by bytes. The callback returns false
    // to stop. False when the folder cannot be listed (nothing was called then).
    using EnumCallback = std::function<bool(const CShellEnumItem&)>;
    bool EnumObjects(uint32_t dwFlags, uint32_t dwAttributeMask, const EnumCallback& fnItem) const;

    // The SFGAO_* bits of one object under the mask (0 when it is not there).
    uint32_t GetAttributesOf(const uint8_t* pRelative, uint32_t dwMask) const;
    // The object's name: SHGDN_NORMAL the shown name, SHGDN_FORPARSING the full path of a
    // file-system object (the shown name for the others). False for an unknown object.
    bool GetDisplayNameOf(const uint8_t* pRelative, uint32_t dwFlags, std::string& strName) const;
    // The object as a folder; null when it is not one (or no longer).
    CShellFolderRef BindToObject(const uint8_t* pRelative) const;
    // The order of two objects of this folder: negative when a comes first, 0 when they are the
    // same object (same bytes), positive otherwise.
    int CompareIDs(const uint8_t* pRelativeA, const uint8_t* pRelativeB) const;
    // The full path of an object; false when it has none ("My Computer").
    bool GetPathOf(const uint8_t* pRelative, std::string& strPath) const;
    // The complete attribute word of a listed file-system object (reads user.DOSATTRIB if the
    // listing left it pending).
    uint32_t ReadFileAttributes(const platform::CFindData& data) const;

private:
    std::shared_ptr<CNameSpace> m_pNameSpace;
    EKind m_nKind;
    std::string m_strPath;
};
