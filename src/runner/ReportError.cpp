#include "runner/ReportError.h"

#include "settings/StringTable.h"
#include "platform/LastError.h"
#include "runner/LogOperations.h"
#include "runner/RunContext.h"

namespace {

const char* const CANCEL_QUESTION = "  Do you want to CANCEL file processing?";

bool MayAsk(const RunContext& ctx) { return !ctx.AreErrorBoxesSuppressed() && !ctx.IsInvisible(); }

// The error maximum of an unattended run was reached: the run is stopping, and what fails while
// it winds up is not reported after the error that stopped it.
bool IsPastMaximum(const RunContext& ctx) { return ctx.m_bErrorMaximumReached; }

// Error count + 1; in an unattended run the error that takes the count above five stops it.
void CountErrorAndTestMaximum(RunContext& ctx)
{
    ctx.AddCount(ERunCounter::ERROR_COUNT);
    if (ctx.IsInvisible() && ctx.GetCount(ERunCounter::ERROR_COUNT) > ERROR_MAXIMUM) {
        ctx.m_bErrorMaximumReached = true;
        ctx.SetStop();
    }
}

} // namespace

std::string SourceInvalidText() { return LoadString(IDS_SOURCE_INVALID); }

std::string DestinationInvalidText() { return "Destination path is invalid. "; }

void ReportError(RunContext& ctx)
{
    // The last error is read before any display or log call can overwrite it.
    ReportErrorText(ctx, platform::FormatMessage(platform::GetLastError()));
}

void ReportErrorText(RunContext& ctx, const std::string& strText)
{
    if (IsPastMaximum(ctx))
        return;
    if (MayAsk(ctx)) {
        ctx.m_display.PauseClock();
        if (ctx.m_display.AskYesNo(strText + CANCEL_QUESTION, "Error", EMessageIcon::WARNING, ctx.m_flags.m_bStop))
            ctx.SetStop();
        ctx.m_display.ResumeClock();
    }
    WriteLog(ctx, "ERROR: ", strText);
    ctx.m_decisions.OnError(strText, {});
    FlushLog(ctx);
    CountErrorAndTestMaximum(ctx);
}

void ReportInvalidPath(RunContext& ctx, const std::string& strText, std::string_view strPath)
{
    if (IsPastMaximum(ctx))
        return;
    if (MayAsk(ctx)) {
        std::string strQuestion = strText;
        strQuestion += strPath;
        strQuestion += CANCEL_QUESTION;
        if (ctx.m_display.AskYesNo(strQuestion, LoadString(IDS_APP_TITLE), EMessageIcon::WARNING, ctx.m_flags.m_bStop))
            ctx.SetStop();
    }
    WriteLog(ctx, "ERROR: ", strText);
    ctx.m_decisions.OnError(strText, strPath);
    FlushLog(ctx);
    // Counted, but the maximum is not tested here: a missing source ends its entry, not the run.
    ctx.AddCount(ERunCounter::ERROR_COUNT);
}
