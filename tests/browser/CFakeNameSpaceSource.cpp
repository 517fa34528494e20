/*
 * Keeps a mount table as mountinfo text and hands it out whole on a read. The constructor writes
 * the proc and root lines, AddMount appends a line under root's id 22, and RemoveMount rebuilds
 * the text without the matching lines. Escape serves both, so a path is searched for in the form
 * it was written.
 */
#include "CFakeNameSpaceSource.h"

namespace {

std::string Escape(const std::string& strPath)
{
    std::string strOut;
    for (const char ch : strPath) {
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\\') {
            static const char DIGITS[] = "01234567";
            const auto n = static_cast<unsigned char>(ch);
            strOut += '\\';
            // Three octal digits, high bits first: a space (32) becomes \040, a backslash (92)
            // \134.
            strOut += DIGITS[(n >> 6) & 7];
            strOut += DIGITS[(n >> 3) & 7];
            strOut += DIGITS[n & 7];
        } else {
            strOut += ch;
        }
    }
    return strOut;
}

} // namespace

CFakeNameSpaceSource::CFakeNameSpaceSource()
{
    m_strMountInfo = "21 1 0:20 / /proc rw - proc proc rw\n"
                     "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
}

int CFakeNameSpaceSource::AddMount(const std::string& strMountPoint, const std::string& strSource,
                                   const std::string& strFsType, const std::string& strDevice, const std::string& strRoot)
{
    const int nId = m_nNextId++;
    const std::string strDev = strDevice.empty() ? "9:" + std::to_string(nId) : strDevice;
    m_strMountInfo += std::to_string(nId) + " 22 " + strDev + " " + Escape(strRoot) + " " + Escape(strMountPoint) +
                      " rw,relatime - " + strFsType + " " + Escape(strSource) + " rw\n";
    return nId;
}

void CFakeNameSpaceSource::RemoveMount(const std::string& strMountPoint)
{
    // The tail after the path ties the match to the mount point field of lines written by
    // AddMount; the constructor's two lines lack that tail and stay.
    const std::string strNeedle = " " + Escape(strMountPoint) + " rw,relatime - ";
    std::string strKept;
    size_t nPos = 0;
    while (nPos < m_strMountInfo.size()) {
        const size_t nEnd = m_strMountInfo.find('\n', nPos);
        const std::string strLine = m_strMountInfo.substr(nPos, nEnd - nPos + 1);
        if (strLine.find(strNeedle) == std::string::npos)
            strKept += strLine;
        nPos = nEnd + 1;
    }
    m_strMountInfo = strKept;
}

bool CFakeNameSpaceSource::ReadMountInfo(std::string& strText)
{
    // Counted before the readable check, so failed reads count too.
    ++m_nMountInfoReads;
    if (!m_bMountInfoReadable)
        return false;
    strText = m_strMountInfo;
    return true;
}
