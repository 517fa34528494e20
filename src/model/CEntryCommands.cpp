#include "model/CEntryCommands.h"

#include "model/IBrowserState.h"
#include "model/ISetupRuns.h"
#include "model/CBatch.h"
#include "model/CDirCopy.h"
#include "settings/CSettings.h"
#include "settings/ProfileValues.h"

#include <memory>

namespace {

std::unique_ptr<CDirCopy> BuildEntry(const CSetupResult& result, int32_t nKind, int32_t nId, bool bFolderTypes)
{
    auto pEntry = std::make_unique<CDirCopy>(result.strSource, result.strDestination, result.dwFlags, nKind, nId);
    pEntry->m_lstProcess = result.lstItems;
    if (bFolderTypes)
        pEntry->m_lstFolderTypes = result.lstFolderTypes;
    return pEntry;
}

} // namespace

CEntryCommands::CEntryCommands(CBatch& batch, IBrowserState* pBrowser, ISetupRuns* pRuns, const CSettings* pSettings,
                               std::function<void()> fnRefill)
    : m_batch(batch)
    , m_pBrowser(pBrowser)
    , m_pRuns(pRuns)
    , m_pSettings(pSettings)
    , m_fnRefill(std::move(fnRefill))
{
}

void CEntryCommands::AppendAndTell(std::unique_ptr<CDirCopy> pEntry)
{
    m_batch.AppendEntry(std::move(pEntry));   // marks the batch modified
    if (m_fnRefill)
        m_fnRefill();
}

bool CEntryCommands::AddFileTypeEntry()
{
    if (m_pRuns == nullptr)
        return false;
    const bool bDelete = m_pBrowser != nullptr && m_pBrowser->IsTreeDeleteMode();
    CSetupResult result;
    if (!m_pRuns->RunFileTypeSetup(m_pBrowser, nullptr, bDelete, result))
        return false;
    AppendAndTell(BuildEntry(result, 0, m_batch.NextEntryId(), false));
    return true;
}

bool CEntryCommands::AddCopyEntry()
{
    if (m_pRuns == nullptr)
        return false;
    const bool bFiles = m_pBrowser != nullptr && m_pBrowser->GetSelKind() == IBrowserState::SEL_FILES;
    const bool bDelete = m_pBrowser != nullptr && m_pBrowser->IsListDeleteMode();
    CSetupResult result;
    if (!m_pRuns->RunCopySetup(m_pBrowser, bFiles, nullptr, bDelete, result))
        return false;
    AppendAndTell(BuildEntry(result, 1, m_batch.NextEntryId(), true));
    return true;
}

bool CEntryCommands::AddNewEntry()
{
    if (m_pRuns == nullptr)
        return false;
    const bool bFiles = m_pBrowser == nullptr || m_pBrowser->GetSelKind() != IBrowserState::SEL_FOLDERS;
    CSetupResult result;
    if (!m_pRuns->RunCopySetup(m_pBrowser, bFiles, nullptr, false, result))
        return false;
    AppendAndTell(BuildEntry(result, 1, m_batch.NextEntryId(), true));
    return true;
}

bool CEntryCommands::AddDefaultEntry()
{
    const uint32_t dwFlags = static_cast<uint32_t>(
        m_pSettings != nullptr ? m_pSettings->GetProfileInt(profile::FILE_BITS) : profile::FILE_BITS.m_nDefault);
    const std::string strTypes =
        m_pSettings != nullptr ? m_pSettings->GetProfileString(profile::FILE_TYPES) : std::string(profile::FILE_TYPES.m_pszDefault);
    CSetupResult result;
    result.dwFlags = dwFlags;
    if (m_pBrowser != nullptr) {
        // After a drop of file-list rows the tree's source item is stale: the rows' folder is the source.
        IBrowserState::CDrop drop = m_pBrowser->GetDrop();
        result.strSource =
            drop.nKind == IBrowserState::EDropKind::NAMES ? drop.strFolder : m_pBrowser->GetSourcePath();
        result.strDestination = m_pBrowser->GetTargetPath();
    }
    result.lstItems = ParseDefaultFileTypes(strTypes);
    AppendAndTell(BuildEntry(result, 0, m_batch.NextEntryId(), false));
    return true;
}

bool CEntryCommands::AddAllTypesDefaultEntry()
{
    // The stored default flags; without them those of a new entry.
    constexpr int NOT_STORED = -1;
    const int nStored = m_pSettings != nullptr
                            ? m_pSettings->GetProfileInt(profile::FILE_BITS.m_pszSection, profile::FILE_BITS.m_pszEntry, NOT_STORED)
                            : NOT_STORED;
    CSetupResult result;
    result.dwFlags = nStored == NOT_STORED ? EF_NO_ATTRIBUTES : static_cast<uint32_t>(nStored);
    if (m_pBrowser != nullptr) {
        IBrowserState::CDrop drop = m_pBrowser->GetDrop();
        result.strSource =
            drop.nKind == IBrowserState::EDropKind::NAMES ? drop.strFolder : m_pBrowser->GetSourcePath();
        result.strDestination = m_pBrowser->GetTargetPath();
    }
    result.lstItems = {"*.*"};
    AppendAndTell(BuildEntry(result, 0, m_batch.NextEntryId(), false));
    return true;
}

bool CEntryCommands::AddScriptEntry()
{
    if (m_pRuns == nullptr)
        return false;
    CSetupResult result;
    if (!m_pRuns->RunScriptSetup(m_pBrowser, nullptr, result))
        return false;
    result.strDestination.clear();
    result.lstItems.clear();
    AppendAndTell(BuildEntry(result, 1, m_batch.NextEntryId(), false));
    return true;
}

bool CEntryCommands::EditEntryAt(int nIndex)
{
    if (m_pRuns == nullptr || nIndex < 0 || nIndex >= m_batch.GetEntryCount())
        return false;
    const CDirCopy& old = m_batch.GetEntry(nIndex);
    const bool bDelete = (old.m_dwFlags & EF_DELETE) != 0;
    CSetupResult result;
    int32_t nKind = 0;
    bool bFolderTypes = false;
    if (old.m_nKind == 0) {
        if (!m_pRuns->RunFileTypeSetup(m_pBrowser, &old, bDelete, result))
            return false;
    } else if ((old.m_dwFlags & EF_SCRIPT_MASK) != 0) {
        if (!m_pRuns->RunScriptSetup(m_pBrowser, &old, result))
            return false;
        result.strDestination.clear();
        result.lstItems.clear();
        nKind = 1;
    } else {
        const bool bFiles = (old.m_dwFlags & EF_FOLDERS) == 0;
        if (!m_pRuns->RunCopySetup(m_pBrowser, bFiles, &old, bDelete, result))
            return false;
        nKind = old.m_nKind;
        bFolderTypes = true;
    }
    // The new identifier is chosen while the old entry still holds its own.
    const int32_t nId = m_batch.NextEntryId();
    m_batch.ReplaceEntry(nIndex, BuildEntry(result, nKind, nId, bFolderTypes));
    if (m_fnRefill)
        m_fnRefill();
    return true;
}

std::vector<std::string> ParseDefaultFileTypes(std::string_view strTypes)
{
    if (strTypes == "*.*")
        return {"*.*"};
    std::vector<std::string> lstPatterns;
    size_t nStart = 0;
    while (nStart < strTypes.size()) {
        const size_t nEnd = strTypes.find_first_of("*.", nStart);
        const size_t nStop = nEnd == std::string_view::npos ? strTypes.size() : nEnd;
        if (nStop > nStart)
            lstPatterns.push_back("*." + std::string(strTypes.substr(nStart, nStop - nStart)));
        nStart = nStop + 1;
    }
    return lstPatterns;
}
