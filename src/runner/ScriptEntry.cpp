#include "runner/ScriptEntry.h"

#include "model/EntryFlags.h"
#include "platform/FolderEnum.h"
#include "platform/LastError.h"
#include "platform/Paths.h"
#include "platform/PreviewChecks.h"
#include "platform/Process.h"
#include "runner/EntryPaths.h"
#include "runner/LogOperations.h"
#include "runner/ReportError.h"
#include "runner/RunContext.h"

#include <cerrno>
#include <vector>

std::string ScriptExitText(int nStatus)
{
    return "The script ended with exit status " + std::to_string(nStatus) + ".\r\n";
}

std::string ScriptSignalText(int nSignal)
{
    return "The script was ended by signal " + std::to_string(nSignal) + ".\r\n";
}

void RunScriptEntry(RunContext& ctx, const std::string& strScript, uint32_t dwFlags)
{
    if (!IsUsablePath(strScript)) {
        ReportInvalidPath(ctx, SourceInvalidText(), strScript);
        return;
    }
    ShowStatus(ctx, "Run Script.");
    ShowCurrentFile(ctx, strScript, true, true);
    // The log shows what runs while it runs.
    FlushLog(ctx);
    // A folder is no script: the shell would read nothing from it and end as if it had succeeded.
    if (platform::IsFolder(strScript)) {
        platform::SetLastError(EISDIR);
        ReportError(ctx);
        return;
    }

    if (ctx.IsPreview()) {
        // Nothing runs; a script file that could not be started is said as a run would say it.
        // What the script itself would do and end with is not known.
        if ((dwFlags & EF_WSH_SCRIPT) && !platform::CanExecute(strScript))
            ReportError(ctx);
        return;
    }
    std::vector<std::string> argv;
    if (dwFlags & EF_WSH_SCRIPT)
        argv = {strScript};
    else
        argv = {"/bin/sh", strScript};
    const platform::CProcessResult result =
        platform::RunAndWait(argv, platform::GetFolderOf(strScript), [&ctx] { return ctx.IsStopped(); });
    switch (result.nEnd) {
    case platform::EProcessEnd::EXITED:
        if (result.nStatus != 0)
            ReportErrorText(ctx, ScriptExitText(result.nStatus));
        break;
    case platform::EProcessEnd::SIGNALLED:
        ReportErrorText(ctx, ScriptSignalText(result.nStatus));
        break;
    case platform::EProcessEnd::START_FAILED:
        platform::SetLastError(result.nStatus);
        ReportError(ctx);
        break;
    case platform::EProcessEnd::STOPPED:
        break;
    }
}
