#pragma once
// The settings of this user account as the program opens them at start, for the window and the
// unattended run alike: the two hive files, HKEY_CURRENT_USER in $XDG_CONFIG_HOME/tarvex/user.reg
// and HKEY_LOCAL_MACHINE in $XDG_CONFIG_HOME/tarvex/machine.reg, and the CSettings over them.
// The paths are fixed when the store is made.
#include "settings/CSettings.h"
#include "platform/CFileHive.h"

#include <string>

class CSettingsStore {
public:
    static constexpr char USER_ROOT[] = "HKEY_CURRENT_USER";
    static constexpr char MACHINE_ROOT[] = "HKEY_LOCAL_MACHINE";

    // `pMessages` shows the settings' error boxes (see CSettings); it must outlive the store.
    explicit CSettingsStore(IMessageSink* pMessages);
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    CFileHive& GetUserHive() { return m_userHive; }
    CFileHive& GetMachineHive() { return m_machineHive; }
    CSettings& GetSettings() { return m_settings; }

    static std::string GetUserHivePath();
    static std::string GetMachineHivePath();

private:
    CFileHive m_userHive;
    CFileHive m_machineHive;
    CSettings m_settings;
};
