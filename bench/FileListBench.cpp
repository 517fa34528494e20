// The file list over a folder of many files: the time to list, sort and first paint it, the time
// of each page-by-page scroll step in each presentation, and the memory a row costs beyond its
// name. Not a test: run it with bench/run-filelist-bench.sh (under Xvfb when there is no display).
//   filelist_bench [--files N] [FOLDER]   (default 100000 files in /tmp/tarvex-filelist-bench)
#include "BenchWindow.h"
#include "FolderNode.h"

#include "browser/CNameSpace.h"
#include "browser/CShellPidl.h"
#include "browser/ShellNodeData.h"
#include "browser/ui/CDriveView.h"
#include "browser/ui/CFileView.h"
#include "browser/ui/CWxTreeModel.h"
#include "model/ui/CQMRDoc.h"
#include "settings/CAppContext.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/splitter.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int g_nExit = 0;
int g_nFiles = 100000;
std::string g_strFolder = "/tmp/tarvex-filelist-bench";

const char* const EXTENSIONS[] = {".txt", ".pdf", ".png", ".c", ".h", ".cpp", ".jpg", ".tar.gz", ".odt", ".xyz1"};

// Makes the folder with its files once (kept for the next run when the count matches).
bool MakeFolder()
{
    mkdir(g_strFolder.c_str(), 0755);
    const std::string strStamp = g_strFolder + ".count-" + std::to_string(g_nFiles);
    if (access(strStamp.c_str(), F_OK) == 0)
        return true;
    for (int n = 0; n < g_nFiles; ++n) {
        char szName[64];
        std::snprintf(szName, sizeof szName, "/file%06d%s", (n * 7919) % g_nFiles, EXTENSIONS[n % 10]);
        const std::string strPath = g_strFolder + szName;
        const int fd = open(strPath.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) {
            std::perror(strPath.c_str());
            return false;
        }
        close(fd);
    }
    const int fd = open(strStamp.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0)
        close(fd);
    return true;
}

void Pump()
{
    wxTheApp->ProcessPendingEvents();
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

// The whole gesture: the folder selected in the drive tree (which fills the node's sub folders),
// the file list told, filled, sorted and painted.
void MeasureThroughTheTree()
{
    CAppContext context;
    CQMRDoc doc(context);
    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "tree and list", wxPoint(0, 0), wxSize(1000, 750));
    auto* pSplitter = new wxSplitterWindow(pFrame);
    auto* pView = new CFileView(pSplitter, &doc);
    auto* pTree = new CDriveView(pSplitter, CNameSpace::CreateForSystem());
    doc.AddView(pTree);
    pSplitter->SplitVertically(pTree, pView, 250);
    pView->OnCommand(113);
    pFrame->Show();
    Pump();
    pTree->InitialFill();
    Pump();
    const TreeItemId item = OpenTreeDownTo(*pTree, g_strFolder);
    if (item == TREE_NONE) {
        g_nExit = 2;
    } else {
        Pump();
        const auto start = Clock::now();
        pTree->SelectItem(CWxTreeModel::ToItem(item));
        pView->GetRowWindow()->Refresh(false);
        pView->GetRowWindow()->Update();
        std::printf("selected in the tree, listed, sorted and painted: %.1f ms, %d rows (target < 1000)\n", Ms(start),
                    pView->GetRowCount());
    }
    pFrame->Destroy();
    Pump();
}

void Run()
{
    if (!MakeFolder()) {
        g_nExit = 2;
        return;
    }
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "file list bench", wxPoint(0, 0), wxSize(1000, 750));
    auto* pView = new CFileView(pFrame, nullptr);
    pView->OnCommand(113); // report
    pFrame->Show();
    Pump();
    std::shared_ptr<CNameSpace> pNameSpace = CNameSpace::CreateForSystem();
    const ShellNodeData node = MakeFolderNode(*pNameSpace, g_strFolder);

    // A first fill warms the caches (directory entries, icons, type names) as a user's second
    // visit would; the figures are of the second.
    pView->FillFromNode(node);
    pView->GetRowWindow()->Refresh(false);
    pView->GetRowWindow()->Update();
    pView->Destroy();
    pView = new CFileView(pFrame, nullptr);
    pView->OnCommand(113);
    pFrame->SendSizeEvent();
    Pump();

    // In-use heap: small blocks and the blocks given their own mappings (the large arrays).
    const auto heapInUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    const size_t nHeapBefore = heapInUse();
    const auto start = Clock::now();
    if (!pView->FillFromNode(node)) {
        std::fprintf(stderr, "the folder could not be listed\n");
        g_nExit = 2;
        return;
    }
    const double dFill = Ms(start);
    pView->GetRowWindow()->Refresh(false);
    pView->GetRowWindow()->Update();
    const double dTotal = Ms(start);
    const size_t nHeapAfter = heapInUse();
    size_t nNameBytes = 0;
    for (int n = 0; n < pView->GetRowCount(); ++n)
        nNameBytes += pView->GetRowData(n).GetName().size();
    const int nRows = pView->GetRowCount();
    std::printf("rows: %d\n", nRows);
    std::printf("list filled and sorted: %.1f ms; with the first paint: %.1f ms (target < 1000)\n", dFill, dTotal);
    std::printf("memory per row beyond its name: %.0f bytes (heap %+.1f MiB, names %.1f MiB; target < 300)\n",
                (static_cast<double>(nHeapAfter) - static_cast<double>(nHeapBefore) - static_cast<double>(nNameBytes)) / nRows,
                (static_cast<double>(nHeapAfter) - static_cast<double>(nHeapBefore)) / 1048576.0,
                static_cast<double>(nNameBytes) / 1048576.0);

    struct {
        int nCommand;
        const char* pszName;
    } const views[] = {{113, "report"}, {114, "row detail"}, {110, "large icons"}, {111, "small icons"}, {112, "list"}};
    for (const auto& view : views) {
        pView->OnCommand(view.nCommand);
        Pump();
        pView->GetRowWindow()->Update();
        std::vector<double> lstSteps;
        const int nPage = std::max(pView->GetCountPerPage(), 1);
        for (int nStep = 0; nStep < 300; ++nStep) {
            const int nTarget = std::min((nStep + 1) * nPage, nRows - 1);
            const auto stepStart = Clock::now();
            pView->EnsureVisible(nTarget);
            pView->GetRowWindow()->Update();
            lstSteps.push_back(Ms(stepStart));
        }
        std::sort(lstSteps.begin(), lstSteps.end());
        std::printf("page-by-page scroll, %-11s: median %.2f ms, 95%% %.2f ms, max %.2f ms (one 60 Hz frame: 16.7)\n",
                    view.pszName, lstSteps[lstSteps.size() / 2], lstSteps[lstSteps.size() * 95 / 100], lstSteps.back());
        // The program's own share of a step: a new page drawn into memory (no X server round trip).
        const wxSize area = pView->GetRowWindow()->GetClientSize();
        wxBitmap bitmap(area);
        std::vector<double> lstDraws;
        for (int nStep = 300; nStep < 400; ++nStep) {
            pView->EnsureVisible(std::min((nStep + 1) * nPage, nRows - 1));
            const auto drawStart = Clock::now();
            {
                wxMemoryDC dc(bitmap);
                pView->DrawRowArea(dc, wxRect(area));
            }
            lstDraws.push_back(Ms(drawStart));
        }
        std::sort(lstDraws.begin(), lstDraws.end());
        std::printf("    a new page drawn into memory: median %.2f ms, max %.2f ms\n", lstDraws[lstDraws.size() / 2],
                    lstDraws.back());
    }
    pFrame->Destroy();
    Pump();
    MeasureThroughTheTree();
}

class CBenchApp : public wxApp {
public:
    bool OnInit() override
    {
        Run();
        return false;
    }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CBenchApp);

int main(int argc, char** argv)
{
    InstallBenchAssertHandler();
    for (int n = 1; n < argc; ++n) {
        if (std::strcmp(argv[n], "--files") == 0 && n + 1 < argc) {
            g_nFiles = std::atoi(argv[++n]);
        } else if (std::strcmp(argv[n], "--help") == 0) {
            std::printf("filelist_bench [--files N] [FOLDER]\n");
            return 0;
        } else if (argv[n][0] == '-') {
            std::fprintf(stderr, "filelist_bench: unknown option %s\n", argv[n]);
            return 2;
        } else {
            g_strFolder = argv[n];
        }
    }
    int nArgc = 1;
    wxEntry(nArgc, argv);
    return g_nExit;
}
