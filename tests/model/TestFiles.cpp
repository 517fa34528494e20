/*
 * Gives tests a private folder on the real file system and plain functions to fill and inspect it.
 * A CTempFolder creates its folder on construction and deletes it on destruction, so paths built
 * from it are valid while the object lives. The free functions keep no state and work on any path.
 */
#include "TestFiles.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

CTempFolder::CTempFolder()
{
    std::string strTemplate = std::filesystem::temp_directory_path().string() + "/tarvex-test-XXXXXX";
    // mkdtemp writes the unique name over the X characters in place, so the path is taken from
    // strTemplate afterwards.
    if (!mkdtemp(strTemplate.data()))
        throw std::runtime_error("mkdtemp failed");
    m_strPath = strTemplate;
}

CTempFolder::~CTempFolder()
{
    // Errors go into ec instead of being thrown, because an exception leaving a destructor ends
    // the program.
    std::error_code ec;
    // Make everything writable again so that removal cannot fail on a read-only folder.
    for (auto it = std::filesystem::recursive_directory_iterator(m_strPath, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Changing permissions follows links, so a link is skipped to leave its target alone. A
        // folder gets its rights back before the walk steps into it.
        if (!it->is_symlink(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    // The walk yields what is inside the folder, not the folder itself.
    std::filesystem::permissions(m_strPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_strPath, ec);
}

// A missing file reads as an empty string, the same as an empty file.
std::string ReadFileBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& strPath, const std::string& strBytes)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
}

// lstat does not follow links, so a dangling link counts as existing.
bool FileExists(const std::string& strPath)
{
    struct stat st {};
    return lstat(strPath.c_str(), &st) == 0;
}

std::string ListFolder(const std::string& strPath)
{
    std::vector<std::string> names;
    if (DIR* pDir = opendir(strPath.c_str())) {
        while (dirent* pEntry = readdir(pDir)) {
            std::string strName = pEntry->d_name;
            if (strName != "." && strName != "..")
                names.push_back(strName);
        }
        closedir(pDir);
    }
    // readdir promises no order, so sorting lets tests compare the result with a fixed text such
    // as "a b".
    std::sort(names.begin(), names.end());
    std::string strResult;
    for (const auto& strName : names)
        strResult += (strResult.empty() ? "" : " ") + strName;
    return strResult;
}
