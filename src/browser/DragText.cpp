/*
 * Converts browser drags between three forms: the plain text, the private zero-separated block and
 * the CDrop structure. On the receiving side, ParseDropText strips the common prefix and
 * DropFromText turns the rest into a drop, while DecodePrivateDrag restores a drop directly from
 * the private block. Drops from other programs arrive as URI lists: ParseLocalUriList turns them
 * into paths, and ClassifyDroppedPaths decides whether those form one folder, rows of one folder
 * or a refused mix. The functions share no state beyond the prefix and separator constants.
 */
#include "browser/DragText.h"

#include "platform/AsciiText.h"

namespace {

constexpr std::string_view FOLDER_PREFIX = "QMRD";
constexpr std::string_view NAMES_PREFIX = "QMRF";
constexpr std::string_view NAME_SEPARATOR = ", ";

int HexValue(char c) { return HexDigitValue(c); }

// Fails on a cut-off escape, a non-hex digit or an encoded zero byte, and strOut may then hold a
// partial result. "%41" gives 4 * 16 + 1 = 65, the letter A.
bool DecodePercent(std::string_view strText, std::string& strOut)
{
    strOut.clear();
    for (size_t n = 0; n < strText.size(); ++n) {
        if (strText[n] != '%') {
            strOut += strText[n];
            continue;
        }
        if (n + 2 >= strText.size())
            return false;
        const int nHigh = HexValue(strText[n + 1]);
        const int nLow = HexValue(strText[n + 2]);
        if (nHigh < 0 || nLow < 0)
            return false;
        const char c = static_cast<char>(nHigh * 16 + nLow);
        // A zero byte cannot be part of a file path and would cut the path short in C calls.
        if (c == '\0')
            return false;
        strOut += c;
        n += 2;
    }
    return true;
}

} // namespace

std::string RowNameOfPath(std::string_view strPath)
{
    // Without this case the part after the last slash would be empty for the root.
    if (strPath == "/")
        return std::string(strPath);
    const size_t nSlash = strPath.rfind('/');
    return std::string(nSlash == std::string_view::npos ? strPath : strPath.substr(nSlash + 1));
}

std::string BuildNames(const std::vector<std::string>& lstNames)
{
    std::string strNames;
    for (size_t n = 0; n < lstNames.size(); ++n) {
        if (n != 0)
            strNames += NAME_SEPARATOR;
        strNames += lstNames[n];
    }
    return strNames;
}

std::string MakeFolderDragText(const std::string& strPath)
{
    return std::string(FOLDER_PREFIX) + strPath;
}

std::string MakeNamesDragText(const std::vector<std::string>& lstNames)
{
    return std::string(NAMES_PREFIX) + BuildNames(lstNames);
}

// Rows x and y of folder /a become "QMRF/a", "x" and "y", each followed by a zero byte. A drop of
// kind NONE gives an empty block, which DecodePrivateDrag rejects.
std::string EncodePrivateDrag(const IBrowserState::CDrop& drop)
{
    std::string strBlock;
    switch (drop.nKind) {
    case IBrowserState::EDropKind::FOLDER:
        strBlock = FOLDER_PREFIX;
        strBlock += drop.strFolder;
        strBlock += '\0';
        break;
    case IBrowserState::EDropKind::NAMES:
        strBlock = NAMES_PREFIX;
        strBlock += drop.strFolder;
        strBlock += '\0';
        for (const std::string& strName : drop.lstNames) {
            strBlock += strName;
            strBlock += '\0';
        }
        break;
    case IBrowserState::EDropKind::NONE:
        break;
    }
    return strBlock;
}

bool DecodePrivateDrag(std::string_view block, IBrowserState::CDrop& drop)
{
    // Reset first, so a rejected block leaves no fields of an earlier drop behind.
    drop = {};
    const bool bFolder = block.substr(0, 4) == FOLDER_PREFIX;
    const bool bNames = block.substr(0, 4) == NAMES_PREFIX;
    // The closing zero byte is required here because the loop below relies on it: every find from
    // nStart then succeeds, and nEnd is never npos.
    if ((!bFolder && !bNames) || block.empty() || block.back() != '\0')
        return false;
    std::vector<std::string> lstFields;
    size_t nStart = 4;
    while (nStart < block.size()) {
        const size_t nEnd = block.find('\0', nStart);
        lstFields.emplace_back(block.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    // A folder block holds exactly its path. A names block needs only the folder field, so an
    // empty list of names is accepted.
    if (lstFields.empty() || (bFolder && lstFields.size() != 1))
        return false;
    drop.nKind = bFolder ? IBrowserState::EDropKind::FOLDER : IBrowserState::EDropKind::NAMES;
    drop.strFolder = std::move(lstFields.front());
    // Starts at the second field, as the first is the folder and has just been moved out.
    drop.lstNames.assign(std::make_move_iterator(lstFields.begin() + 1), std::make_move_iterator(lstFields.end()));
    return true;
}

// Leaves strDropText untouched on failure. "QMRD/a" gives "D/a": the kind letter stays, for
// DropFromText to read.
bool ParseDropText(std::string_view block, std::string& strDropText)
{
    const size_t nZero = block.find('\0');
    if (nZero != std::string_view::npos)
        block = block.substr(0, nZero);
    if (block.substr(0, 3) != "QMR")
        return false;
    strDropText = block.substr(3);
    return true;
}

IBrowserState::CDrop DropFromText(const std::string& strDropText, const std::string& strFolder)
{
    IBrowserState::CDrop drop;
    if (strDropText.empty())
        return drop;
    const std::string_view strRest = std::string_view(strDropText).substr(1);
    if (strDropText[0] == 'D') {
        drop.nKind = IBrowserState::EDropKind::FOLDER;
        drop.strFolder = strRest;
    } else if (strDropText[0] == 'F') {
        drop.nKind = IBrowserState::EDropKind::NAMES;
        // The text carries only row names, so the folder they belong to must come from the caller.
        drop.strFolder = strFolder;
        size_t nStart = 0;
        while (!strRest.empty()) {
            const size_t nEnd = strRest.find(NAME_SEPARATOR, nStart);
            // For "a, b" the first find gives 1, yielding "a", and nStart becomes 3; the next find
            // gives npos, which as a length takes the rest, "b".
            drop.lstNames.emplace_back(strRest.substr(nStart, nEnd == std::string_view::npos ? nEnd : nEnd - nStart));
            if (nEnd == std::string_view::npos)
                break;
            nStart = nEnd + NAME_SEPARATOR.size();
        }
    }
    return drop;
}

// For rows the folder is not part of the text, so turning it back with DropFromText needs that
// folder supplied again.
std::string DropTextOf(const IBrowserState::CDrop& drop)
{
    switch (drop.nKind) {
    case IBrowserState::EDropKind::FOLDER:
        return "D" + drop.strFolder;
    case IBrowserState::EDropKind::NAMES:
        return "F" + BuildNames(drop.lstNames);
    case IBrowserState::EDropKind::NONE:
        break;
    }
    return {};
}

bool ParseSingleLocalUri(std::string_view block, std::string& strPath)
{
    const size_t nZero = block.find('\0');
    if (nZero != std::string_view::npos)
        block = block.substr(0, nZero);
    std::vector<std::string_view> lstUris;
    size_t nStart = 0;
    while (nStart < block.size()) {
        size_t nEnd = block.find('\n', nStart);
        if (nEnd == std::string_view::npos)
            nEnd = block.size();
        std::string_view strLine = block.substr(nStart, nEnd - nStart);
        // Lines of a URI list end in CR LF; splitting at LF alone leaves the CR, which would
        // otherwise become part of the path.
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.remove_suffix(1);
        if (!strLine.empty() && strLine.front() != '#')
            lstUris.push_back(strLine);
        nStart = nEnd + 1;
    }
    if (lstUris.size() != 1)
        return false;
    std::string_view strUri = lstUris.front();
    for (std::string_view strScheme : {std::string_view("file://localhost/"), std::string_view("file:///")}) {
        if (strUri.substr(0, strScheme.size()) == strScheme) {
            std::string strDecoded;
            // Starts one character before the end of the scheme text, so the slash that ends it is
            // kept as the root of the path.
            if (!DecodePercent(strUri.substr(strScheme.size() - 1), strDecoded))
                return false;
            while (strDecoded.size() > 1 && strDecoded.back() == '/')
                strDecoded.pop_back();
            strPath = std::move(strDecoded);
            return true;
        }
    }
    return false;
}

bool ParseLocalUriList(std::string_view block, std::vector<std::string>& lstPaths)
{
    lstPaths.clear();
    const size_t nZero = block.find('\0');
    if (nZero != std::string_view::npos)
        block = block.substr(0, nZero);
    size_t nStart = 0;
    while (nStart < block.size()) {
        size_t nEnd = block.find('\n', nStart);
        if (nEnd == std::string_view::npos)
            nEnd = block.size();
        std::string_view strLine = block.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.remove_suffix(1);
        if (strLine.empty() || strLine.front() == '#')
            continue;
        std::string strPath;
        // Blank and comment lines are skipped above because ParseSingleLocalUri, given such a line
        // alone, finds no URI and would fail the whole list.
        if (!ParseSingleLocalUri(strLine, strPath)) {
            // One bad line refuses the whole drop, so the paths gathered before it are dropped
            // too.
            lstPaths.clear();
            return false;
        }
        lstPaths.push_back(std::move(strPath));
    }
    return !lstPaths.empty();
}

// Only the NAMES and FOLDER results fill outer.drop; a refusal returns it as default-constructed.
// The callback must be valid unless the list is empty.
COuterDrop ClassifyDroppedPaths(const std::vector<std::string>& lstPaths, bool (*pfnIsFolder)(const std::string&))
{
    using R = COuterDrop::EResult;
    COuterDrop outer;
    if (lstPaths.empty())
        return outer;
    if (lstPaths.size() == 1 && pfnIsFolder(lstPaths.front())) {
        outer.nResult = R::FOLDER;
        outer.drop.nKind = IBrowserState::EDropKind::FOLDER;
        outer.drop.strFolder = lstPaths.front();
        return outer;
    }
    const auto parentOf = [](const std::string& strPath) {
        const size_t nSlash = strPath.rfind('/');
        // "/a/b" gives "/a"; "/a" has its slash at 0 and gives "/", where a plain substr would
        // give an empty string.
        return nSlash == 0 || nSlash == std::string::npos ? std::string("/") : strPath.substr(0, nSlash);
    };
    const std::string strFolder = parentOf(lstPaths.front());
    bool bFolders = false;
    bool bFiles = false;
    std::vector<std::string> lstNames;
    for (const std::string& strPath : lstPaths) {
        // The root needs its own test: parentOf("/") is also "/", so it would pass for a sibling
        // of "/a".
        if (strPath == "/" || parentOf(strPath) != strFolder) {
            outer.nResult = R::SEVERAL_FOLDERS;
            return outer;
        }
        (pfnIsFolder(strPath) ? bFolders : bFiles) = true;
        lstNames.push_back(RowNameOfPath(strPath));
    }
    if (bFolders && bFiles) {
        outer.nResult = R::MIXED;
        return outer;
    }
    outer.nResult = R::NAMES;
    // Mixed lists have returned and the list is not empty, so exactly one of the two flags is set
    // here.
    outer.nSelKind = bFolders ? IBrowserState::SEL_FOLDERS : IBrowserState::SEL_FILES;
    outer.drop.nKind = IBrowserState::EDropKind::NAMES;
    outer.drop.strFolder = strFolder;
    outer.drop.lstNames = std::move(lstNames);
    return outer;
}
