/*
 * Deletes single files and whole folder trees by name inside an open parent folder; a preview run
 * sends the same steps to m_preview instead of the disk. DeleteWholeFolder opens the parent and
 * then the top folder, has the walker drive CDeleteVisitor through the contents, and removes the
 * top folder last. Sub folders, links to folders and the top folder share RemoveFolder, which logs
 * the action, tries the removal and ends the decision. Reasons for failures travel in the
 * platform's last error, not in return values.
 */
#include "runner/DeleteOperations.h"

#include "model/EntryFlags.h"
#include "platform/FolderAt.h"
#include "platform/LastError.h"
#include "runner/CEntryPlan.h"
#include "runner/EntryPaths.h"
#include "runner/FileSelection.h"
#include "runner/LogOperations.h"
#include "runner/ReportError.h"
#include "runner/RunContext.h"
#include "runner/pipeline/CCopyPipeline.h"

std::string MountPointText() { return "The folder is on another file system (a mount point) and was skipped.\r\n"; }

void ReportMountPoint(RunContext& ctx, std::string_view strFolder)
{
    ShowCurrentFile(ctx, strFolder, true, true);
    ReportErrorText(ctx, MountPointText());
}

namespace {

// Deletes a file by its name in the open folder (false with the last error set).
bool DeleteFileHeld(RunContext& ctx, int fdFolder, const char* pszName)
{
    // Without a pipeline there is no thread to hand a descriptor to, so the file is unlinked
    // directly.
    if (!ctx.m_pPipeline)
        return platform::DeleteFileAt(fdFolder, pszName);
    // Held open over the unlink, the file loses its name here and its blocks on a pipeline
    // thread, where the last descriptor goes (as a replaced file's, HoldReplaced).
    platform::CUniqueFd fdHeld = ctx.m_pPipeline->HoldReplaced(fdFolder, pszName);
    // Nothing tests fdHeld before this: the unlink is tried either way, and its result alone is
    // what the caller gets.
    const bool bDeleted = platform::DeleteFileAt(fdFolder, pszName);
    ctx.m_pPipeline->CloseHeld(std::move(fdHeld));
    return bDeleted;
}

} // namespace

void DeleteSelectedFile(RunContext& ctx, int fdFolder, const char* pszName)
{
    // Logged before the attempt, so that an error report follows the action it belongs to.
    ShowStatus(ctx, "Delete File.");
    // A deletion that succeeds in a preview counts like a real one; a failure leaves the DELETE
    // count alone.
    if (ctx.IsPreview() ? ctx.m_preview.DeleteFile(fdFolder, pszName, {}, false)
                        : DeleteFileHeld(ctx, fdFolder, pszName))
        ctx.AddCount(ERunCounter::DELETE);
    else
        ReportError(ctx);
}

void RemoveFolder(RunContext& ctx, int fdFolder, const char* pszName, std::string_view strShown)
{
    // Taken before the lines below write to the log and the display, which could replace the error
    // left by the caller's failed open.
    const int nOpenError = platform::GetLastError();
    ShowStatus(ctx, "Delete Folder.");
    ShowCurrentFile(ctx, strShown, true, true);
    ShowDestinationFile(ctx, strShown, true, true);
    // Nothing can be removed without the parent. The saved error is put back for ReportError, and
    // the decision is ended here because this path returns early.
    if (fdFolder < 0) {
        platform::SetLastError(nOpenError);
        ReportError(ctx);
        ctx.m_decisions.EndDecision();
        return;
    }
    if (!(ctx.IsPreview() ? ctx.m_preview.RemoveFolder(fdFolder, pszName, strShown)
                          : platform::RemoveFolderAt(fdFolder, pszName)))
        ReportError(ctx);
    ctx.m_decisions.EndDecision();
}

namespace {

// The walk of a tree being deleted: files that pass the attribute test go, each sub folder is
// emptied and then removed, links are removed as links. Runs on the worker.
class CDeleteVisitor : public platform::IFolderVisitor {
public:
    // With EF_NO_ATTRIBUTES, MatchAttributes accepts a file before it looks at the word, so the
    // separate attribute read for each file can be left out. The plan and the folder are kept by
    // reference and must outlive the visitor.
    CDeleteVisitor(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder)
        : m_ctx(ctx), m_plan(plan), m_folder(folder), m_bNeedsAttributes(!(plan.GetFlags() & EF_NO_ATTRIBUTES))
    {
    }

    bool IsStopped() override { return m_ctx.IsStopped(); }

    // Unlike DeleteSelectedFile, this writes no status line and raises no DELETE count; only a
    // failure is reported. A file that fails either test stays on disk.
    void VisitFile(int fdFolder, const std::string& strFolder, const platform::CListedEntry& listed) override
    {
        const platform::CFindData& entry = listed.Get();
        const uint32_t dwAttributes =
            m_bNeedsAttributes ? platform::ReadAttributesAt(fdFolder, strFolder, entry) : entry.dwAttributes;
        if (!MatchAttributes(dwAttributes, m_plan.GetFlags(), m_plan.GetMask()))
            return;
        if (!m_plan.SelectsFile(m_folder, entry.strName))
            return;
        bool bDeleted = false;
        if (m_ctx.IsPreview()) {
            // strFolder must already end with "/", since the name is appended directly. Only the
            // preview needs the full path; the real deletion works from the descriptor and the
            // name.
            m_strPath.assign(strFolder).append(entry.strName);
            bDeleted = m_ctx.m_preview.DeleteFile(fdFolder, entry.strName.data(), m_strPath, true);
        } else {
            bDeleted = DeleteFileHeld(m_ctx, fdFolder, entry.strName.data());
        }
        if (!bDeleted)
            ReportError(m_ctx);
    }
    // Every sub folder is entered: the attribute and name tests apply to files only.
    bool EnterFolder(int, const std::string&, const platform::CListedEntry&) override { return true; }
    void EnteredFolder(int fdSub, const std::string&) override
    {
        // Its read-only attribute cleared: Linux wants the write bit before entries inside can go.
        if (m_ctx.IsPreview())
            m_ctx.m_preview.MakeFolderWritable(fdSub);
        else
            platform::MakeFolderWritable(fdSub);
    }
    // fdFolder is the parent of the folder just left, so the removal is by name there. For
    // "/data/" and "old" the path shown is "/data/old/". A folder on another file system is only
    // reported and stays.
    void LeaveFolder(int fdFolder, const std::string& strFolder, const platform::CListedEntry& listed,
                     platform::EFolderEnd nEnd) override
    {
        const platform::CFindData& entry = listed.Get();
        m_strPath.assign(strFolder).append(entry.strName).push_back('/');
        if (nEnd == platform::EFolderEnd::OTHER_FILE_SYSTEM)
            ReportMountPoint(m_ctx, m_strPath);
        else
            RemoveFolder(m_ctx, fdFolder, entry.strName.data(), m_strPath);
    }
    // The "/" belongs to the shown path only. The removal gets the bare name, because a trailing
    // "/" would make a system call resolve the link instead of naming it.
    void VisitFolderLink(int fdFolder, const std::string& strFolder, const platform::CListedEntry& listed) override
    {
        const platform::CFindData& entry = listed.Get();
        m_strPath.assign(strFolder).append(entry.strName).push_back('/');
        RemoveFolder(m_ctx, fdFolder, entry.strName.data(), m_strPath);
    }

private:
    RunContext& m_ctx;
    const CEntryPlan& m_plan;
    const CPlannedFolder& m_folder;
    const bool m_bNeedsAttributes;
    // Scratch text overwritten by the callbacks, so its memory is reused. RemoveFolder receives a
    // view of it, which holds only until the next change.
    std::string m_strPath;
};

} // namespace

void DeleteWholeFolder(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder)
{
    // The folder by its name in its parent, so that the removal at the end takes exactly what was
    // emptied.
    const std::string strPath(WithoutSeparator(folder.m_strSource));
    // "/data/old/" gives the parent "/data" and the name "old"; "/old" has its slash at 0 and
    // gives the parent "/". For "/" the name would be empty.
    const size_t nSlash = strPath.rfind('/');
    const std::string strParent = nSlash == 0 ? std::string("/") : strPath.substr(0, nSlash);
    const std::string strName = strPath.substr(nSlash + 1);
    if (IsRefusedWholeFolder(strPath)) {
        ReportInvalidPath(ctx, SourceInvalidText(), folder.m_strSource);
        return;
    }
    // Through no link of another user on the way.
    const platform::CUniqueFd fdParent = platform::OpenTrustedFolder(strParent.c_str(), true);
    // The error must be read before another call can change it. This one kind is reported as an
    // invalid path; for the others RemoveFolder gets -1 and picks up the same last error.
    if (!fdParent && platform::GetLastError() == platform::ERROR_UNTRUSTED_LINK) {
        ReportInvalidPath(ctx, SourceInvalidText(), folder.m_strSource);
        return;
    }
    if (!fdParent) {
        RemoveFolder(ctx, -1, strName.c_str(), folder.m_strSource);
        return;
    }
    platform::CUniqueFd fdTop = platform::OpenSubFolder(fdParent.Get(), strName.c_str(), false);
    bool bMountRoot = false;
    // A failed check counts like a mount root: when in doubt, nothing is deleted.
    if (fdTop && (!platform::IsMountRoot(fdTop.Get(), bMountRoot) || bMountRoot)) {
        ReportInvalidPath(ctx, SourceInvalidText(), folder.m_strSource);
        return;
    }
    if (fdTop) {
        CDeleteVisitor visitor(ctx, plan, folder);
        ctx.m_walk.m_walker.Walk(std::move(fdTop), folder.m_strSource,
                                 plan.GetWalkOptions(folder, platform::EListing::FULL), visitor);
    }
    // Also reached when the top folder could not be opened, as with a link: the walk is skipped
    // and the name itself is removed, or the failure reported.
    RemoveFolder(ctx, fdParent.Get(), strName.c_str(), folder.m_strSource);
}
