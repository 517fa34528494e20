/*
 * Registers the program as the opener of batch files by keeping two files in the user's data
 * folder equal to text built here. WriteFileAssociation first asks IsCoveredByInstallation whether
 * a system data folder already serves this program; if so, it only clears away a leftover user
 * association, otherwise it writes the files whose bytes differ. What changed is noted in CResult,
 * which RefreshDesktopCaches takes afterwards to decide which caches to rebuild.
 */
#include "app/FileAssociation.h"

#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "platform/Process.h"

#include <cstdlib>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace association {

namespace {

bool IsValidUtf8(const std::string& strText)
{
    size_t i = 0;
    while (i < strText.size()) {
        const auto c = static_cast<unsigned char>(strText[i]);
        // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A
        // continuation byte in lead position gives 0 and is refused, as is a sequence that runs
        // past the end.
        size_t nLength = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (nLength == 0 || i + nLength > strText.size())
            return false;
        for (size_t k = 1; k < nLength; ++k) {
            if ((static_cast<unsigned char>(strText[i + k]) >> 6) != 0x2)
                return false;
        }
        i += nLength;
    }
    return true;
}

// True when the file holds exactly these bytes.
bool HasContent(const std::string& strPath, const std::string& strText)
{
    std::string strExisting;
    // A file that cannot be read counts as different, so the caller goes on to write it and
    // reports the failure from there.
    return platform::ReadWholeFile(strPath, strExisting) == 0 && strExisting == strText;
}

// Writes the file unless it already says the same. False with strError on failure.
bool WriteIfDifferent(const std::string& strPath, const std::string& strText, bool& bWritten, std::string& strError)
{
    // Cleared first, so the flag is true only after a write that succeeded, not when the file was
    // already right.
    bWritten = false;
    if (HasContent(strPath, strText))
        return true;
    const std::string strFolder = platform::GetFolderOf(strPath);
    if (!platform::CreateFolderPath(strFolder)) {
        strError = "Cannot create the folder \"" + strFolder + "\" for the file association.";
        return false;
    }
    std::string strWhy;
    if (!platform::WriteFileAtomically(strPath, strText, strWhy)) {
        strError = "Cannot write \"" + strPath + "\": " + strWhy + ".";
        return false;
    }
    bWritten = true;
    return true;
}

} // namespace

std::string GetMimePackagePath(const std::string& strDataHome)
{
    return strDataHome + "/mime/packages/tarvex-qmr.xml";
}

std::string GetDesktopEntryPath(const std::string& strDataHome)
{
    return strDataHome + "/applications/tarvex.desktop";
}

std::string BuildMimePackage()
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"")
        + MIME_TYPE
        + "\">\n"
          "    <comment>QMR Document</comment>\n"
          "    <glob pattern=\"*.qmr\"/>\n"
          "  </mime-type>\n"
          "</mime-info>\n";
}

// A reader undoes the escapes in two passes: a$b is written as a\\$b, the string pass makes that
// a\$b, and the quoting pass a$b. A single backslash needs four for the same reason.
std::string QuoteExecArgument(const std::string& strArgument)
{
    // Inside the quotes ", `, $ and \ take a backslash; then the string escape doubles every
    // backslash; "%" would start a field code.
    std::string strQuoted = "\"";
    for (char c : strArgument) {
        switch (c) {
        case '"':
        case '`':
        case '$':
            strQuoted += "\\\\";
            strQuoted += c;
            break;
        case '\\':
            strQuoted += "\\\\\\\\";
            break;
        case '%':
            strQuoted += "%%";
            break;
        default:
            strQuoted += c;
            break;
        }
    }
    strQuoted += '"';
    return strQuoted;
}

// RemoveBuildAssociation rebuilds this text to recognise an entry. After a change to the wording,
// entries with the former text no longer match there and stay, while WriteFileAssociation sees
// them as different and rewrites them.
bool BuildDesktopEntry(const std::string& strProgram, std::string& strText)
{
    // Also refuses an empty path, which GetProgramPath gives when the program's own path is not
    // known.
    if (strProgram.empty() || strProgram.find_first_of("\r\n") != std::string::npos || !IsValidUtf8(strProgram))
        return false;
    strText = std::string("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tarvex\n"
                          "GenericName=QMR batch files\n"
                          "Comment=Copy, sync, back up and delete files by batch file\n"
                          "Exec=")
        + QuoteExecArgument(strProgram)
        + " %f\n"
          "MimeType="
        + MIME_TYPE
        + ";\n"
          "Terminal=false\n"
          "Categories=Utility;FileTools;\n";
    return true;
}

namespace {

// The program an Exec line starts: its first word, unquoted; empty when there is none.
std::string GetExecProgram(const std::string& strEntry)
{
    size_t nLine = 0;
    while (nLine < strEntry.size()) {
        size_t nEnd = strEntry.find('\n', nLine);
        if (nEnd == std::string::npos)
            nEnd = strEntry.size();
        const std::string_view strLine(strEntry.data() + nLine, nEnd - nLine);
        // The first line that starts with Exec= decides; TryExec= does not match, since the test
        // is at the start of the line.
        if (strLine.starts_with("Exec=")) {
            std::string_view strValue = strLine.substr(5);
            if (strValue.starts_with('"')) {
                const size_t nQuote = strValue.find('"', 1);
                // A quote that is never closed gives no program at all, rather than a guess from
                // the rest of the line.
                return nQuote == std::string_view::npos ? std::string() : std::string(strValue.substr(1, nQuote - 1));
            }
            return std::string(strValue.substr(0, strValue.find(' ')));
        }
        nLine = nEnd + 1;
    }
    return {};
}

// The same file, following links; false when either cannot be resolved.
bool IsSameProgram(const std::string& strA, const std::string& strB)
{
    if (strA.empty() || strB.empty())
        return false;
    const std::string strRealA = platform::ResolvePath(strA);
    // Only the first result needs the test for empty: if the second alone cannot be resolved, the
    // two differ anyway.
    return !strRealA.empty() && strRealA == platform::ResolvePath(strB);
}

// The file's bytes, or empty when it cannot be read.
std::string ReadFileOrEmpty(const std::string& strPath)
{
    std::string strBytes;
    if (platform::ReadWholeFile(strPath, strBytes) != 0)
        strBytes.clear();
    return strBytes;
}

} // namespace

// Both files have to come from the same data folder; a MIME type in one and a desktop entry in
// another do not add up. A missing file reads as empty text and so fails its test.
bool IsCoveredByInstallation(const std::vector<std::string>& lstDataDirs, const std::string& strProgram)
{
    for (const std::string& strDir : lstDataDirs) {
        const std::string strMime = ReadFileOrEmpty(strDir + "/mime/packages/tarvex.xml");
        // Searched as plain text with the quotes included, so a longer type name or pattern that
        // merely contains ours does not match.
        if (strMime.find(std::string("type=\"") + MIME_TYPE + "\"") == std::string::npos
            || strMime.find("\"*.qmr\"") == std::string::npos)
            continue;
        std::string strExec = GetExecProgram(ReadFileOrEmpty(strDir + "/applications/tarvex.desktop"));
        // An Exec line may name the program without a folder; it is then looked up on the search
        // path before the comparison.
        if (!strExec.empty() && strExec.front() != '/')
            strExec = platform::FindProgramOnPath(strExec);
        if (IsSameProgram(strExec, strProgram))
            return true;
    }
    return false;
}

namespace {

// Removes the user's association when a build of this program wrote it (the files are exactly what
// it writes, for a program other than strProgram): it would shadow the installed one for ever. Files
// the user changed stay.
void RemoveBuildAssociation(const std::string& strDataHome, const std::string& strProgram, CResult& result)
{
    const std::string strEntryPath = GetDesktopEntryPath(strDataHome);
    const std::string strEntry = ReadFileOrEmpty(strEntryPath);
    const std::string strExec = GetExecProgram(strEntry);
    std::string strBuilt;
    // The entry is rebuilt from its own Exec program and compared whole, so one edited character
    // is enough to keep it. An entry that names strProgram itself is kept too. The MIME package is
    // touched only once the entry has been recognised.
    if (strExec.empty() || strExec == strProgram || !BuildDesktopEntry(strExec, strBuilt) || strBuilt != strEntry)
        return;
    // A removal sets the same flag as a write, because the desktop's cache has to be rebuilt in
    // both cases.
    if (::unlink(strEntryPath.c_str()) == 0)
        result.m_bDesktopWritten = true;
    const std::string strMimePath = GetMimePackagePath(strDataHome);
    if (ReadFileOrEmpty(strMimePath) == BuildMimePackage() && ::unlink(strMimePath.c_str()) == 0)
        result.m_bMimeWritten = true;
}

} // namespace

// The MIME package goes first, and its failure does not stop the desktop entry from being tried:
// either can succeed alone, and the return value is true only when both are in place.
bool WriteFileAssociation(const std::string& strDataHome, const std::string& strProgram, CResult& result)
{
    result = CResult();
    if (IsCoveredByInstallation(platform::GetDataDirs(), strProgram)) {
        result.m_bInstalled = true;
        RemoveBuildAssociation(strDataHome, strProgram, result);
        return true;
    }
    bool bOk = WriteIfDifferent(GetMimePackagePath(strDataHome), BuildMimePackage(), result.m_bMimeWritten,
                                result.m_strError);
    std::string strEntry;
    if (!BuildDesktopEntry(strProgram, strEntry)) {
        if (result.m_strError.empty())
            result.m_strError = "The program's path \"" + strProgram + "\" cannot be written in a desktop entry.";
        // The MIME package may have been written by now; its flag stays set, so the cache refresh
        // still covers it.
        return false;
    }
    // Kept apart from result.m_strError so that a failure of the MIME package, which came first,
    // is the one reported.
    std::string strError;
    if (!WriteIfDifferent(GetDesktopEntryPath(strDataHome), strEntry, result.m_bDesktopWritten, strError)) {
        if (result.m_strError.empty())
            result.m_strError = strError;
        bOk = false;
    }
    return bOk;
}

void RefreshDesktopCaches(const std::string& strDataHome, const CResult& result)
{
    // The tool takes the mime folder itself, not the packages folder below it where the file was
    // written.
    if (result.m_bMimeWritten && !platform::FindProgramOnPath("update-mime-database").empty())
        platform::StartDetached("update-mime-database", strDataHome + "/mime");
    if (result.m_bDesktopWritten && !platform::FindProgramOnPath("update-desktop-database").empty())
        platform::StartDetached("update-desktop-database", strDataHome + "/applications");
}

std::string GetProgramPath() { return platform::GetExecutablePath(); }

} // namespace association
