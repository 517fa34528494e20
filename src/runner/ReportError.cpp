#include "runner/ReportError.h"

#include "settings/StringTable.h"
#include "platform/LastError.h"
#include "runner/LogOperations.h"
#include "runner/RunContext.h"

namespace {

const char* const CANCEL_QUESTION = "  Do you want to CANCEL file processing?";

bool MayAsk(const RunContext& ctx) { return !ctx.AreErrorBoxesSuppressed() && !ctx.IsInvisible(); }

} // namespace

std::string SourceInvalidText() { return LoadString(IDS_SOURCE_INVALID); }

std::string DestinationInvalidText() { return "Destination path is invalid. "; }

void ReportError(RunContext& ctx)
{
    ReportErrorText(ctx, platform::FormatMessage(platform::GetLastError()));
}

void ReportErrorText(RunContext& ctx, const std::string& strText)
{
    if (MayAsk(ctx)) {
        ctx.m_display.PauseClock();
        if (ctx.m_display.AskYesNo(strText + CANCEL_QUESTION, "Error", EMessageIcon::WARNING, ctx.m_flags.m_bStop))
            ctx.SetStop();
        ctx.m_display.ResumeClock();
    }
    WriteLog(ctx, "ERROR: ", strText);
    ctx.m_decisions.OnError(strText, {});
    FlushLog(ctx);
    ctx.AddCount(ERunCounter::ERROR_COUNT);
    if (ctx.IsInvisible() && ctx.GetCount(ERunCounter::ERROR_COUNT) > ERROR_MAXIMUM)
        ctx.SetStop();
}

void ReportInvalidPath(RunContext& ctx, const std::string& strText, std::string_view strPath)
{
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
    ctx.AddCount(ERunCounter::ERROR_COUNT);
}
