/*
 * Deletes single files, single folders and folder trees, reporting failures through ReportError
 * and then carrying on. DeleteWholeFolder empties a folder through DeleteFolderTree and then
 * removes the folder itself; DeleteLevel does the emptying, one depth per call. The tree walk uses
 * the context's walk levels from 0 on, so it must not be started while another walk still needs
 * them.
 */
#include "runner/DeleteOperations.h"

#include "platform/FileAttributes.h"
#include "platform/FileSystem.h"
#include "runner/EntryPaths.h"
#include "runner/FileSelection.h"
#include "runner/LogOperations.h"
#include "runner/ReportError.h"
#include "runner/RunContext.h"

void DeleteSelectedFile(RunContext& ctx, const std::string& strPath)
{
    ShowStatus(ctx, "Delete File.");
    // Clears read-only and the like before the deletion. The result is not looked at here; the
    // outcome that counts is that of DeleteFile.
    platform::SetFileAttributes(strPath, platform::FILE_ATTRIBUTE_NORMAL);
    if (platform::DeleteFile(strPath))
        ctx.AddCount(ERunCounter::DELETE);
    else
        ReportError(ctx);
}

void RemoveFolder(RunContext& ctx, std::string_view strFolder)
{
    // The platform calls get the path without its trailing "/", so that a link is not followed.
    const std::string strPath(WithoutSeparator(strFolder));
    platform::SetFileAttributes(strPath, 0);
    ShowStatus(ctx, "Delete Folder.");
    ShowCurrentFile(ctx, strFolder, true, true);
    ShowDestinationFile(ctx, strFolder, true, true);
    if (!platform::RemoveDirectory(strPath))
        ReportError(ctx);
}

namespace {

// Empties the folder in the level's source path, which must end with "/" because names are
// appended directly. The name and attribute tests apply to files alone: subfolders are handled
// whatever they are called. Files deleted here do not raise the DELETE counter, unlike those of
// DeleteSelectedFile.
void DeleteLevel(RunContext& ctx, size_t nDepth, const std::vector<std::string>& lstNames, int32_t nKind,
                 uint32_t dwFlags, uint32_t dwMask)
{
    CWalkLevel& level = ctx.m_walk.Level(nDepth);
    // A folder that cannot be listed is passed over silently; the caller's later removal of it
    // reports an error if that fails too.
    if (!platform::EnumerateFolder(level.m_strSource, level.m_listing))
        return;
    const size_t nCount = level.m_listing.GetCount();
    for (size_t i = 0; i < nCount; ++i) {
        if (ctx.IsStopped())
            break;
        const platform::CFindData& data = level.m_listing.Get(i);
        // These two name the folder itself and its parent; going into them would lead the deletion
        // back up the tree.
        if (data.strName == "." || data.strName == "..")
            continue;
        if (data.nKind == platform::EFileKind::FOLDER) {
            CWalkLevel& next = ctx.m_walk.Level(nDepth + 1);
            next.m_strSource.assign(level.m_strSource).append(data.strName).push_back('/');
            // A link to a folder is not entered, so the files behind it stay; just the link is
            // handed to RemoveFolder.
            if (!data.bLink) {
                platform::SetFileAttributes(std::string(WithoutSeparator(next.m_strSource)),
                                            data.dwAttributes & ~platform::FILE_ATTRIBUTE_READONLY);
                DeleteLevel(ctx, nDepth + 1, lstNames, nKind, dwFlags, dwMask);
            }
            // The level's buffer may have been reused below; the path is rebuilt for the removal.
            next.m_strSource.assign(level.m_strSource).append(data.strName).push_back('/');
            // Comes after the recursion, since a folder has to be emptied before it can be
            // removed.
            RemoveFolder(ctx, next.m_strSource);
            continue;
        }
        if (!MatchAttributes(data.dwAttributes, dwFlags, dwMask))
            continue;
        if (!MatchName(lstNames, data.strName, nKind, dwFlags))
            continue;
        level.m_strSourceFile.assign(level.m_strSource).append(data.strName);
        // Takes away just the read-only bit and keeps the file's other attributes, so a file whose
        // deletion fails retains them.
        platform::SetFileAttributes(level.m_strSourceFile, data.dwAttributes & ~platform::FILE_ATTRIBUTE_READONLY);
        if (!platform::DeleteFile(level.m_strSourceFile))
            ReportError(ctx);
    }
}

} // namespace

void DeleteFolderTree(RunContext& ctx, const std::string& strFolder, const std::vector<std::string>& lstNames,
                      int32_t nKind, uint32_t dwFlags, uint32_t dwMask)
{
    ctx.m_walk.Level(0).m_strSource = strFolder;
    DeleteLevel(ctx, 0, lstNames, nKind, dwFlags, dwMask);
}

void DeleteWholeFolder(RunContext& ctx, const std::string& strFolder, const std::vector<std::string>& lstNames,
                       int32_t nKind, uint32_t dwFlags, uint32_t dwMask)
{
    platform::CFindData data;
    // The path goes in without its trailing "/", so that the look-up sees a link itself and not
    // the folder it leads to.
    const bool bLink = platform::LookUpFile(std::string(WithoutSeparator(strFolder)), data) && data.bLink;
    if (!bLink)
        DeleteFolderTree(ctx, strFolder, lstNames, nKind, dwFlags, dwMask);
    // Reads strFolder again after the walk, so the caller must not pass a deeper level's path
    // buffer, which the walk may have overwritten.
    RemoveFolder(ctx, strFolder);
}
