#include "settings/CStderrMessageSink.h"

#include <cstdio>

void CStderrMessageSink::ShowMessage(const std::string& strText, const std::string& /*strCaption*/, EIcon /*nIcon*/)
{
    std::string strLine = "tarvex: " + strText;
    for (char& c : strLine) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    strLine += '\n';
    // One write, so that lines from several threads do not mix.
    std::fwrite(strLine.data(), 1, strLine.size(), stderr);
    std::fflush(stderr);
}
