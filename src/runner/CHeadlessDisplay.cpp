/*
 * Prints messages and questions of a windowless run to a stream, flattened by OneLine so that each
 * takes one line, and flushed at once so that they appear while the run goes on.
 */
#include "runner/CHeadlessDisplay.h"

std::string CHeadlessDisplay::OneLine(const std::string& strText)
{
    // Each line break, with the blanks around it, becomes one blank.
    std::string strLine;
    strLine.reserve(strText.size());
    bool bBreak = false;
    for (char ch : strText) {
        if (ch == '\r' || ch == '\n') {
            while (!strLine.empty() && strLine.back() == ' ')
                strLine.pop_back();
            bBreak = true;
            continue;
        }
        // The blank is added when the next visible character arrives, so breaks at the start or
        // end leave none: "a \r\n b\n" gives "a b".
        if (bBreak) {
            if (ch == ' ')
                continue;
            if (!strLine.empty())
                strLine += ' ';
            bBreak = false;
        }
        strLine += ch;
    }
    return strLine;
}

void CHeadlessDisplay::ShowMessage(const std::string& strText, const std::string&, EMessageIcon)
{
    std::string strLine = "tarvex: " + OneLine(strText) + "\n";
    std::fputs(strLine.c_str(), m_pStream);
    std::fflush(m_pStream);
}

bool CHeadlessDisplay::AskYesNo(const std::string& strText, const std::string&, EMessageIcon,
                                const std::atomic<bool>&)
{
    // The printed line includes the answer, matching the false returned below.
    std::string strLine = "tarvex: " + OneLine(strText) + " No\n";
    std::fputs(strLine.c_str(), m_pStream);
    std::fflush(m_pStream);
    return false;
}
