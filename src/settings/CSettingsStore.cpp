#include "settings/CSettingsStore.h"

#include "platform/LastError.h"
#include "platform/Paths.h"

#include <algorithm>

std::string CSettingsStore::GetUserHivePath() { return platform::GetConfigHome() + "/tarvex/user.reg"; }

std::string CSettingsStore::GetMachineHivePath() { return platform::GetConfigHome() + "/tarvex/machine.reg"; }

CSettingsStore::CSettingsStore(IMessageSink* pMessages)
    : m_userHive(GetUserHivePath(), USER_ROOT),
      m_machineHive(GetMachineHivePath(), MACHINE_ROOT),
      m_settings(m_userHive, m_machineHive, pMessages)
{
    m_settings.SetInstallKeyAdvice(
        [this](bool bWriteFailed, int nError) { return AdviseOnInstallKey(bWriteFailed, nError); });
}

std::vector<std::string> CSettingsStore::TakeDamageNotes()
{
    std::vector<std::string> lstNotes;
    for (const CFileHive* pHive : {&m_userHive, &m_machineHive}) {
        std::string strNote = pHive->GetDamageNote();
        if (strNote.empty() || std::find(m_lstNotesTaken.begin(), m_lstNotesTaken.end(), strNote) != m_lstNotesTaken.end())
            continue;
        m_lstNotesTaken.push_back(strNote);
        lstNotes.push_back(std::move(strNote));
    }
    return lstNotes;
}

std::string CSettingsStore::AdviseOnInstallKey(bool bWriteFailed, int nError)
{
    const std::string& strPath = m_machineHive.GetPath();
    if (bWriteFailed)
        return "The file " + strPath + " cannot be written: " + platform::ErrorText(nError) + ".";
    const std::string strNote = m_machineHive.GetDamageNote();
    if (!strNote.empty()) {
        m_lstNotesTaken.push_back(strNote);
        if (m_machineHive.GetKeptAsidePath().empty())
            return strNote + " Repair or delete " + strPath + " (the next start then writes a new one).";
        return strNote + " To go on, start again: a new " + strPath
            + " is then written with the default settings (or repair the kept file and rename it back).";
    }
    return "The file " + strPath + " holds no installation key (" + MACHINE_ROOT + "\\" + CSettings::GetInstallKeyPath()
        + " with a sub key such as " + CSettings::INSTALL_VERSION + " holding \"" + CSettings::VALUE_INSTALL_PATH
        + "\"): delete " + strPath + " to have the next start write a new one, or add the key.";
}
