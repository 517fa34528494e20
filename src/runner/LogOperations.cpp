/*
 * Writes the run's log lines and passes the same facts to the progress display and to m_decisions.
 * Lines go through WriteLog, which checks for a log failure after each write. An action starts
 * with ShowStatus, and the calls for source, destination and size then add its details. Names are
 * escaped by LogText for the log only; the display and the decisions get them unchanged.
 */
#include "runner/LogOperations.h"

#include "settings/StringTable.h"
#include "model/CBatch.h"
#include "platform/CSignalWatch.h"
#include "platform/LastError.h"
#include "runner/RunContext.h"

#include <algorithm>
#include <charconv>

namespace {

// Decimal text of a number in a caller's buffer (no allocation).
std::string_view Decimal(char (&szBuffer)[24], int64_t nValue)
{
    // The longest 64-bit value takes 20 characters with its sign, so the buffer cannot run out.
    // The view has no zero at its end and holds only until the buffer is used again.
    auto result = std::to_chars(szBuffer, szBuffer + sizeof szBuffer, nValue);
    return std::string_view(szBuffer, static_cast<size_t>(result.ptr - szBuffer));
}

// The C0 control bytes and DEL; bytes from 0x80 up belong to UTF-8 names.
bool IsControlByte(char ch)
{
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
    // byte without the cast.
    const auto by = static_cast<unsigned char>(ch);
    return by < 0x20 || by == 0x7F;
}

} // namespace

void ReportLogFailure(RunContext& ctx)
{
    if (!ctx.m_log.HasFailed())
        return;
    // A failed log alone shows nothing: the message appears only when TakeFirstFailure hands over
    // a nonzero error.
    if (const int nError = ctx.m_log.TakeFirstFailure()) {
        ctx.m_display.ShowMessage(LoadString(IDS_LOG_WRITE_ERROR) + " \"" + ctx.m_log.GetPath() + "\": " +
                                      platform::ErrorText(nError) + ".",
                                  LoadString(IDS_APP_TITLE), EMessageIcon::STOP);
    }
}

void WriteLog(RunContext& ctx, std::string_view strText, std::string_view strMore)
{
    ctx.m_log.WriteLine(strText, strMore);
    ReportLogFailure(ctx);
}

void FlushLog(RunContext& ctx)
{
    ctx.m_log.Flush();
    ReportLogFailure(ctx);
}

void CloseLog(RunContext& ctx)
{
    ctx.m_log.Close();
    ReportLogFailure(ctx);
}

std::string_view LogText(std::string_view strName, std::string& strBuffer)
{
    // One plain pass over the name: most names hold no control byte and are returned as they are.
    size_t nBreak = 0;
    while (nBreak < strName.size() && !IsControlByte(strName[nBreak]))
        ++nBreak;
    if (nBreak == strName.size())
        return strName;
    static constexpr char HEX[] = "0123456789ABCDEF";
    // The buffer is overwritten, so strName must not point into it. The part before the first
    // control byte is copied as it stands.
    strBuffer.assign(strName.substr(0, nBreak));
    for (; nBreak < strName.size(); ++nBreak) {
        const char ch = strName[nBreak];
        if (!IsControlByte(ch)) {
            strBuffer.push_back(ch);
        } else if (ch == '\r') {
            strBuffer.append("\\r", 2);
        } else if (ch == '\n') {
            strBuffer.append("\\n", 2);
        } else if (ch == '\t') {
            strBuffer.append("\\t", 2);
        } else {
            const auto by = static_cast<unsigned char>(ch);
            // The high half of the byte comes first: 0x1B becomes \x1B. The array has no ending
            // zero, hence the explicit length below.
            const char szHex[4] = {'\\', 'x', HEX[by >> 4], HEX[by & 0xF]};
            strBuffer.append(szHex, 4);
        }
    }
    return strBuffer;
}

void ShowStatus(RunContext& ctx, std::string_view strText)
{
    // Such a text leaves the display, the decisions and the log untouched, the empty line
    // included.
    if (strText.find("Searching for Files") != std::string_view::npos)
        return;
    ctx.m_display.SetFileStatus(strText);
    ctx.m_decisions.OnAction(strText);
    WriteLog(ctx, {});
    WriteLog(ctx, "Action: ", strText);
}

void ShowCurrentFile(RunContext& ctx, std::string_view strPath, bool bWriteLog, bool bShow)
{
    if (bShow)
        ctx.m_display.SetCurrentFile(strPath);
    if (bWriteLog) {
        std::string strBuffer;
        // The text is escaped for the log line only; OnSource below still gets the real path.
        WriteLog(ctx, "Current File: ", LogText(strPath, strBuffer));
        ctx.m_decisions.OnSource(strPath);
    }
}

void ShowDestinationFile(RunContext& ctx, std::string_view strPath, bool bWriteLog, bool bShow)
{
    if (bShow)
        ctx.m_display.SetDestinationFile(strPath);
    if (bWriteLog) {
        std::string strBuffer;
        WriteLog(ctx, "Destination File: ", LogText(strPath, strBuffer));
        ctx.m_decisions.OnDest(strPath);
    }
}

uint64_t SizeInKB(uint64_t qwSize)
{
    if (qwSize < 1024)
        return 1;
    // 1499 bytes give 10 against 14, a difference of 4, and stay 1 KB; 1500 give 10 against 15 and
    // become 2 KB. As KB counts 1024 bytes, the two values drift apart with size: 25600 bytes give
    // 250 against 256 and are shown as 26 KB.
    const uint64_t qwKB = qwSize / 1024;
    const uint64_t qwTens = 10 * qwKB;
    const uint64_t qwHundreds = qwSize / 100;
    const uint64_t qwDiff = qwTens > qwHundreds ? qwTens - qwHundreds : qwHundreds - qwTens;
    return qwDiff >= 5 ? qwKB + 1 : qwKB;
}

void ShowFileSize(RunContext& ctx, uint64_t qwSize, bool bWriteLog, bool bShow)
{
    const uint64_t qwKB = SizeInKB(qwSize);
    if (bShow)
        ctx.m_display.SetFileSizeKB(qwKB);
    if (bWriteLog) {
        // Room for the digits (20 at most) and for " KB". The conversion is limited to the first
        // 24 bytes, so the suffix always fits.
        char szBuffer[24 + 3];
        auto result = std::to_chars(szBuffer, szBuffer + 24, qwKB);
        char* p = result.ptr;
        *p++ = ' ';
        *p++ = 'K';
        *p++ = 'B';
        WriteLog(ctx, "File Size: ", std::string_view(szBuffer, static_cast<size_t>(p - szBuffer)));
        // The decision gets the exact size in bytes, not the rounded KB of the log.
        ctx.m_decisions.OnSize(qwSize);
    }
}

void WriteLogHeader(RunContext& ctx)
{
    std::string strBuffer;
    WriteLog(ctx, "Tarvex   File name: ", LogText(ctx.m_batch.m_strFilePath, strBuffer));
    WriteLog(ctx, {});
    WriteLog(ctx, "To find file operations, search on these texts:");
    for (const char* pszWord : {"Copying File.", "Create Folder.", "Didn't Sync File.", "Sync File.", "Delete File.",
                                "Delete Folder.", "ERROR."})
        WriteLog(ctx, pszWord);
    WriteLog(ctx, {});
}

void WriteStopLine(RunContext& ctx)
{
    // A signal is named first, whatever kind of run it ended. Without one, a stopped invisible run
    // is put down to the error maximum, and any other run to the user.
    if (const int nSignal = ctx.m_flags.GetStopSignal())
        WriteLog(ctx, "\r\n**** Stopped by signal " + platform::CSignalWatch::GetName(nSignal) + ". ****");
    else if (ctx.IsInvisible())
        WriteLog(ctx, "***** Error maximum was reached *****");
    else
        WriteLog(ctx, "\r\n**** Stopped by user. ****");
}

void WriteSummary(RunContext& ctx, std::string_view strElapsed)
{
    char szBuffer[24];
    // Ended before the summary: the lines below go to the log through WriteLog alone and add
    // nothing to a decision.
    ctx.m_decisions.Finish();
    WriteLog(ctx, {});
    WriteLog(ctx, {});
    WriteLog(ctx, "Elapsed time: ", strElapsed);
    WriteLog(ctx, "Total Count: ", ctx.m_strTotal);
    const std::pair<const char*, ERunCounter> COUNTS[] = {
        {"Delete Count: ", ERunCounter::DELETE},       {"Sync Count: ", ERunCounter::SYNC},
        {"Didn't Sync Count: ", ERunCounter::DIDNT_SYNC}, {"Copy Count: ", ERunCounter::COPY},
        {"Backup Count: ", ERunCounter::BACKUP},       {"Error Count: ", ERunCounter::ERROR_COUNT},
    };
    // One buffer serves all the counts, which works because each line is written before the next
    // number replaces the text.
    for (const auto& [pszLabel, nCounter] : COUNTS)
        WriteLog(ctx, pszLabel, Decimal(szBuffer, static_cast<int64_t>(ctx.GetCount(nCounter))));
}
