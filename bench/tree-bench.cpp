// Times the drive tree: opening a folder of 10,000 sub folders, and Refresh of a tree with 50 open
// folders of 1,000 sub folders each; in the window's tree control and in the in-memory model.
// Usage: tree_bench [--keep] [FOLDER]   (under a display; bench/tree-bench.sh starts Xvfb)
#include "browser/CMemoryTreeModel.h"
#include "browser/CNameSpace.h"
#include "browser/CShellTree.h"
#include "browser/INameSpaceSource.h"
#include "browser/ui/CShellTreeBinding.h"
#include "browser/ui/CShellTreeCtrl.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <string>

namespace {

// Makes the bench folder pass for the mount point of a second drive, so that the tree shows it as
// a drive of its own. The labels, home and desktop come back empty, which keeps the machine's own
// places out of the tree being timed.
class CBenchSource : public INameSpaceSource {
public:
    explicit CBenchSource(std::string strDrive) : m_strDrive(std::move(strDrive)) {}
    bool ReadMountInfo(std::string& strText) override
    {
        // Two lines in the layout of /proc/self/mountinfo: mount ID, parent ID, device, root,
        // mount point, options. The second line names 22, the first line's ID, as its parent, so
        // the drive hangs below "/".
        strText = "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n23 22 8:2 / " + m_strDrive + " rw - ext4 /dev/sdb1 rw\n";
        return true;
    }
    std::vector<std::pair<std::string, std::string>> ReadDiskLabels() override { return {}; }
    std::string GetHomeFolder() override { return {}; }
    std::string GetDesktopFolder() override { return {}; }

private:
    std::string m_strDrive;
};

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void MakeFolders(const std::string& strBase)
{
    namespace fs = std::filesystem;
    // wide/: 10,000 sub folders, every other one holding a folder (the expand-button scan finds it
    // at once) and the rest a file (the scan reads the whole folder).
    for (int i = 0; i < 10000; ++i) {
        const std::string strFolder = strBase + "/wide/folder " + std::to_string(i);
        fs::create_directories(strFolder);
        if (i % 2 == 0)
            fs::create_directory(strFolder + "/sub");
        else
            std::fclose(std::fopen((strFolder + "/file.txt").c_str(), "w"));
    }
    // deep/: 50 folders of 1,000 sub folders each.
    for (int i = 0; i < 50; ++i) {
        // The first item of a group creates the group folder as well. Every item is left empty,
        // which ChangeGroups relies on when it removes one.
        for (int j = 0; j < 1000; ++j)
            fs::create_directories(strBase + "/deep/group " + std::to_string(i) + "/item " + std::to_string(j));
    }
}

// Wall-clock seconds of the three timed steps of one Measure call.
struct CFigures {
    double dExpand = 0;
    double dRefresh = 0;
    double dRefreshChanged = 0;
};

// Adds one folder to and removes one from every group (or puts them back).
void ChangeGroups(const std::string& strBase, bool bChange)
{
    // Each group keeps 1,000 sub folders either way: one comes and one goes. The two branches undo
    // each other, and filesystem::remove deletes a folder only when it is empty.
    for (int i = 0; i < 50; ++i) {
        const std::string strGroup = strBase + "/deep/group " + std::to_string(i);
        if (bChange) {
            std::filesystem::create_directory(strGroup + "/new");
            std::filesystem::remove(strGroup + "/item 500");
        } else {
            std::filesystem::remove(strGroup + "/new");
            std::filesystem::create_directory(strGroup + "/item 500");
        }
    }
}

// Opens wide/ (timed), then opens deep/ and its 50 groups and times two Refreshes: one with
// nothing changed on disk, one after a folder was added to and one removed from every group.
CFigures Measure(CShellTree& tree, ITreeModel& model, const std::string& strBase, const std::string& strDriveText,
                 const std::function<void()>& fnPaint)
{
    CFigures figures;
    // The order matters from here on: the root is filled before the drive is looked up, and each
    // folder is expanded before its children are searched by name.
    tree.InitialFill();
    const TreeItemId drive = tree.FindChildByText(tree.GetRootItem(), strDriveText);
    if (drive == TREE_NONE) {
        std::fprintf(stderr, "tree_bench: the drive is not in the tree\n");
        std::exit(1);
    }
    model.Expand(drive);
    const TreeItemId wide = tree.FindChildByText(drive, "wide");
    // The clock starts after the lookup of "wide", so the search among the drive's children is not
    // counted.
    auto start = std::chrono::steady_clock::now();
    model.Expand(wide);
    fnPaint();
    figures.dExpand = Seconds(start);
    // Closed again so that the Refresh figures below are about the 50 groups and not about these
    // 10,000 rows.
    model.Collapse(wide);

    const TreeItemId deep = tree.FindChildByText(drive, "deep");
    model.Expand(deep);
    for (int i = 0; i < 50; ++i)
        model.Expand(tree.FindChildByText(deep, "group " + std::to_string(i)));
    // Painting before the clock starts keeps the cost of showing the newly opened groups out of
    // the first Refresh figure.
    fnPaint();
    start = std::chrono::steady_clock::now();
    tree.Refresh();
    fnPaint();
    figures.dRefresh = Seconds(start);

    // The disk is changed before the clock starts, so only the tree's work of finding the changes
    // is timed.
    ChangeGroups(strBase, true);
    start = std::chrono::steady_clock::now();
    tree.Refresh();
    fnPaint();
    figures.dRefreshChanged = Seconds(start);
    // Puts the folders back, because the second Measure and later runs on a kept folder expect
    // "item 500" to be there and "new" to be gone.
    ChangeGroups(strBase, false);
    return figures;
}

void Print(const char* pszWhat, const CFigures& figures)
{
    // The targets are only printed beside the figures; a missed one does not change the exit
    // status.
    std::printf("%-22s open 10,000 sub folders %6.3f s (target < 1 s); Refresh of 50 x 1,000 open: unchanged %6.3f s, "
                "one added and one removed in each %6.3f s (target < 0.5 s)\n",
                pszWhat, figures.dExpand, figures.dRefresh, figures.dRefreshChanged);
}

} // namespace

int RunBench(int argc, char** argv)
{
    bool bKeep = false;
    std::string strBase;
    for (int i = 1; i < argc; ++i) {
        const std::string strArg = argv[i];
        if (strArg == "--keep")
            bKeep = true;
        else if (strArg == "--help") {
            std::puts("Usage: tree_bench [--keep] [FOLDER]");
            return 0;
        } else if (!strArg.empty() && strArg[0] == '-') {
            std::fprintf(stderr, "tree_bench: unknown option %s\n", strArg.c_str());
            return 2;
        } else
            strBase = strArg;
    }
    // Noted before strBase gets a value: at the end only a folder made here is removed, while one
    // given by the user stays even without --keep.
    const bool bMadeBase = strBase.empty();
    if (strBase.empty()) {
        // mkdtemp writes the final name over the X's, so it needs a writable array and not a
        // literal.
        char szTemplate[] = "/tmp/tarvex-tree-bench.XXXXXX";
        if (::mkdtemp(szTemplate) == nullptr)
            return 2;
        strBase = szTemplate;
    }
    // The path serves as a mount point and as part of the drive's text, so it must be absolute and
    // without a slash at the end: filename() of "/data/bench/" is empty, that of "/data/bench" is
    // "bench".
    strBase = std::filesystem::absolute(strBase).lexically_normal().string();
    while (strBase.size() > 1 && strBase.back() == '/')
        strBase.pop_back();
    // Only wide/ is looked for; a folder that has it counts as complete and is used again as it
    // is.
    if (!std::filesystem::exists(strBase + "/wide")) {
        std::printf("making 60,000 folders in %s ...\n", strBase.c_str());
        MakeFolders(strBase);
    }
    auto pSource = std::make_shared<CBenchSource>(strBase);
    // For "/data/bench" this gives "bench (/data/bench)". It must equal the text the tree gives
    // the drive, or Measure ends the program.
    const std::string strDriveText = std::filesystem::path(strBase).filename().string() + " (" + strBase + ")";

    {
        auto pNameSpace = CNameSpace::Create(pSource);
        CMemoryTreeModel model;
        CShellTree tree(model, pNameSpace);
        // The tree has to receive the model's events before Measure expands the first folder.
        model.SetEvents(&tree);
        Print("in-memory model:", Measure(tree, model, strBase, strDriveText, [] {}));
    }
    {
        auto* pFrame = new wxFrame(nullptr, wxID_ANY, "tree bench", wxDefaultPosition, wxSize(400, 700));
        auto* pCtrl = new CShellTreeCtrl(pFrame, wxID_ANY, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
        pFrame->Show();
        wxTheApp->Yield();
        {
            // The binding holds a reference to the control, so this inner block ends it before the
            // frame and its control are destroyed.
            CShellTreeBinding binding(*pCtrl, CNameSpace::Create(pSource));
            // Refresh only marks the control as dirty; Update paints it at once, which brings the
            // painting inside the timed span.
            Print("wxTreeCtrl (painted):", Measure(binding.GetTree(), binding.GetModel(), strBase, strDriveText, [&] {
                pCtrl->Refresh();
                pCtrl->Update();
            }));
        }
        pFrame->Destroy();
        wxTheApp->Yield();
    }
    if (bMadeBase && !bKeep)
        std::filesystem::remove_all(strBase);
    return 0;
}

// Carries RunBench's result out of OnInit, whose own return value can only say whether to go on.
int g_nExitCode = 0;

// The figures are taken in OnInit, with the toolkit up; the program ends there.
class CBenchApp : public wxApp {
public:
    bool OnInit() override
    {
        std::vector<std::string> lstArgs;
        std::vector<char*> lstPointers;
        // All strings are collected before a pointer is taken, since a growing vector moves its
        // strings and would leave earlier pointers dangling.
        for (int i = 0; i < argc; ++i)
            lstArgs.push_back(argv[i].utf8_string());
        for (std::string& strArg : lstArgs)
            lstPointers.push_back(strArg.data());
        g_nExitCode = RunBench(static_cast<int>(lstPointers.size()), lstPointers.data());
        // False makes wxEntry return without starting the event loop.
        return false;
    }
};

wxIMPLEMENT_APP_NO_MAIN(CBenchApp);

int main(int argc, char** argv)
{
    wxEntry(argc, argv);
    return g_nExitCode;
}
