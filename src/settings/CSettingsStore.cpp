#include "settings/CSettingsStore.h"

#include "platform/Paths.h"

std::string CSettingsStore::GetUserHivePath() { return platform::GetConfigHome() + "/tarvex/user.reg"; }

std::string CSettingsStore::GetMachineHivePath() { return platform::GetConfigHome() + "/tarvex/machine.reg"; }

CSettingsStore::CSettingsStore(IMessageSink* pMessages)
    : m_userHive(GetUserHivePath(), USER_ROOT),
      m_machineHive(GetMachineHivePath(), MACHINE_ROOT),
      m_settings(m_userHive, m_machineHive, pMessages)
{
}
