#pragma once
// The settings of this user account as the program opens them at start, for the window and the
// unattended run alike: the two hive files, HKEY_CURRENT_USER in $XDG_CONFIG_HOME/tarvex/user.reg
// and HKEY_LOCAL_MACHINE in $XDG_CONFIG_HOME/tarvex/machine.reg, and the CSettings over them.
// The paths are fixed when the store is made. User-interface (main) thread.
#include "settings/CSettings.h"
#include "platform/CFileHive.h"

#include <string>
#include <vector>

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

    // The notes of hive files found damaged (and kept aside) since the last call, one line each,
    // so that a run without a window can say so.
    std::vector<std::string> TakeDamageNotes();

    // The registry error's advice for an unusable installation key in the machine hive file
    // (see CSettings::SetInstallKeyAdvice); the store gives it to its settings.
    std::string AdviseOnInstallKey(bool bWriteFailed, int nError);

private:
    CFileHive m_userHive;
    CFileHive m_machineHive;
    CSettings m_settings;
    std::vector<std::string> m_lstNotesTaken;
};
