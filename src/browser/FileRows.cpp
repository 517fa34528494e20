#include "browser/FileRows.h"

#include "browser/CDeepPath.h"
#include "browser/CShellFolder.h"
#include "browser/NameOrder.h"
#include "browser/CShellPidl.h"
#include "browser/ShellFlags.h"
#include "browser/ShellNodeData.h"
#include "platform/FileSystem.h"
#include "platform/FindData.h"
#include "platform/LastError.h"

#include <unistd.h>

namespace {

// Which objects the list shows, by their attributes: a folder or file-system object; on the file
// system or above it (an ancestor); above it only when it can be renamed.
bool IsListed(uint32_t dwAttributes)
{
    if ((dwAttributes & (SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM | SFGAO_FOLDER)) == 0)
        return false;
    if ((dwAttributes & (SFGAO_FILESYSANCESTOR | SFGAO_FILESYSTEM)) == 0)
        return false;
    return (dwAttributes & SFGAO_FILESYSTEM) != 0 || (dwAttributes & SFGAO_CANRENAME) != 0;
}

} // namespace

bool ListFolderRows(const ShellNodeData& node, std::vector<FileRowData>& lstRows, std::string* pstrWhy)
{
    if (pstrWhy != nullptr)
        pstrWhy->clear();
    if (!node.parentFolder)
        return false;
    CShellFolderRef pFolder = node.parentFolder->BindToObject(node.relativeId.Get());
    if (!pFolder)
        return false;
    lstRows.clear();
    // Has-sub-folders is not asked: it costs a scan of every sub folder, and here no object is
    // kept or dropped by it alone (every object that has it is a folder).
    constexpr uint32_t ATTRIBUTE_MASK = SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_CANRENAME;
    const bool bListed = pFolder->EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, ATTRIBUTE_MASK,
                         [&](const CShellEnumItem& item) {
        if (item.strName.empty() || item.pRelativeId == nullptr)
            return true; // a name that cannot be read: left out
        if (!IsListed(item.dwAttributes))
            return true;
        FileRowData row;
        row.parentFolder = pFolder;
        row.relativeId = CShellPidl::DupFirstItemId(item.pRelativeId);
        if (row.relativeId.IsNull())
            return false; // memory is short: the rows so far stay
        std::string strName(item.strName);
        if ((item.dwAttributes & SFGAO_FILESYSANCESTOR) != 0)
            CShellPidl::TrimOnSuffix(strName, node.strText);
        // The name is kept once: only when it is not the list's own payload (drives).
        if (strName != CShellPidl::ItemPayload(row.relativeId.Get()))
            row.m_strName = std::move(strName);
        row.m_dwSortAttributes = item.dwAttributes;
        row.m_bLink = item.pFindData != nullptr && item.pFindData->bLink;
        if ((item.dwAttributes & SFGAO_FOLDER) != 0 && (item.dwAttributes & SFGAO_FILESYSTEM) != 0 &&
            !pFolder->GetPath().empty()) {
            const CDeepPath deep(JoinPath(pFolder->GetPath(), item.strName));
            row.m_bUnreadable = ::access(deep.Get().c_str(), R_OK | X_OK) != 0;
        }
        const bool bFile = (item.dwAttributes & SFGAO_FILESYSTEM) != 0 && (item.dwAttributes & SFGAO_FOLDER) == 0;
        if (!bFile) {
            row.m_nKind = EFileRowKind::OTHER;
        } else if (item.pFindData != nullptr &&
                   !(item.pFindData->bLink && item.pFindData->nKind == platform::EFileKind::OTHER)) {
            row.m_nKind = EFileRowKind::FOUND_FILE;
            row.m_qwSize = item.pFindData->qwSize;
            row.m_nModified = item.pFindData->nWriteTime;
            row.m_dwFileAttributes = pFolder->ReadFileAttributes(*item.pFindData);
        } else {
            // No data, or a link whose target cannot be looked up (dangling): size 0, time 0 and
            // no attribute letters, so that sorting never meets unset keys.
            row.m_nKind = EFileRowKind::UNKNOWN_FILE;
        }
        lstRows.push_back(std::move(row));
        return true;
    });
    if (!bListed && pstrWhy != nullptr) {
        // The system's text without the line break the run log's form carries.
        std::string strWhy = platform::FormatMessage(platform::GetLastError());
        while (!strWhy.empty() && (strWhy.back() == '\n' || strWhy.back() == '\r'))
            strWhy.pop_back();
        *pstrWhy = std::move(strWhy);
    }
    return true;
}
