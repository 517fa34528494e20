#include "runner/RunHeadless.h"

#include "runner/CHeadlessDisplay.h"
#include "platform/CSignalWatch.h"
#include "runner/CRunDriver.h"
#include "platform/SafeReplace.h"
#include "platform/Paths.h"
#include "runner/EntryPaths.h"

int RunHeadless(const CBatch& batch, const CRunOptions& options)
{
    // Whoever starts an unattended run: a write past the file-size limit is reported as an error.
    platform::IgnoreFileSizeLimitSignal();
    // The log goes into the install folder: made again when it was removed since the first start.
    // One that cannot be made is reported when the log is created.
    if (IsUsablePath(options.m_strInstallPath))
        platform::CreateFolderPath(options.m_strInstallPath, LOG_FOLDER_MODE);
    CHeadlessDisplay display;
    CRunDriver driver(batch, display, options);
    // The signals are blocked before the run's threads start, so that they inherit that; the
    // watching thread comes after them (the run's worker has the first thread there is).
    platform::CSignalWatch watch([&driver](int nSignal) { driver.StopBySignal(nSignal); }, false);
    const bool bStarted = driver.Start();
    watch.Start();
    if (bStarted) {
        driver.Join();
        driver.Close();
    }
    return driver.GetExitCode();
}
