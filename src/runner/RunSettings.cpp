#include "runner/RunSettings.h"

#include "settings/CSettings.h"
#include "settings/ProfileValues.h"

CRunOptions ReadRunOptions(CSettings& settings, uint32_t nRunSwitches, int32_t nTimeTolerance, int nThreads)
{
    CRunOptions options;
    options.m_dwOptFlags = static_cast<uint32_t>(settings.GetProfileInt(profile::OPT_FLAGS));
    options.m_nRunSwitches = nRunSwitches;
    options.m_nThreads = nThreads >= 0 ? nThreads : settings.GetProfileInt(profile::THREADS);
    if (nTimeTolerance < 0)
        nTimeTolerance = settings.GetProfileInt(profile::TIME_TOLERANCE);
    // A negative value in the profile is taken for automatic.
    options.m_nTimeTolerance = nTimeTolerance > 0 ? nTimeTolerance : 0;
    options.m_strInstallPath = settings.ReadInstallValue(EInstallValue::INSTALL_PATH);
    options.m_fnStoreLogPath = [&settings](const std::string& strPath) {
        settings.WriteInstallValue("Log File", strPath, 0, true);
    };
    return options;
}
