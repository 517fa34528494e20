// The panes following the disk: 10,000 files created (by another thread, as another program
// would) in the folder the file list shows; the time until the list holds them all, and how often
// the list was read again meanwhile (the disk watch coalesces changes). Not a test: run it with
// bench/run-diskwatch-bench.sh (under Xvfb when there is no display).
//   diskwatch_bench [--files N] [--spread MS] [FOLDER]   (default 10000 files at once in
//   /tmp/tarvex-diskwatch-bench; --spread stretches their creation over MS milliseconds)
#include "BenchWindow.h"

#include "browser/CNameSpace.h"
#include "browser/CShellTree.h"
#include "browser/ui/CDriveView.h"
#include "browser/ui/CFileView.h"
#include "browser/ui/CWxTreeModel.h"
#include "model/ui/CQMRDoc.h"
#include "settings/CAppContext.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/splitter.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

int g_nExit = 0;
int g_nFiles = 10000;
int g_nSpreadMs = 0;   // --spread: the creation stretched over this long (a copy that takes a while)
std::string g_strFolder = "/tmp/tarvex-diskwatch-bench";

void Pump()
{
    wxTheApp->ProcessPendingEvents();
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

// Empties the folder (its files only) so that every run starts from nothing.
void EmptyFolder()
{
    mkdir(g_strFolder.c_str(), 0755);
    for (int n = 0; n < g_nFiles; ++n)
        unlink((g_strFolder + "/new" + std::to_string(n) + ".txt").c_str());
}

void Run()
{
    EmptyFolder();
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    CAppContext context;
    CQMRDoc doc(context);
    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "disk watch", wxPoint(0, 0), wxSize(1000, 750));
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
        pFrame->Destroy();
        return;
    }
    pTree->SelectItem(CWxTreeModel::ToItem(item));
    pTree->SetDiskWatch(true);
    for (int n = 0; n < 10; ++n) {
        Pump();
        wxMilliSleep(10);
    }
    const int nRowsBefore = pView->GetRowCount();

    std::atomic<bool> bDone{false};
    Clock::time_point created;
    const auto start = Clock::now();
    std::thread maker([&] {
        for (int n = 0; n < g_nFiles; ++n) {
            const int fd = open((g_strFolder + "/new" + std::to_string(n) + ".txt").c_str(), O_CREAT | O_WRONLY, 0644);
            if (fd >= 0)
                close(fd);
            if (g_nSpreadMs > 0 && n % 100 == 99)
                std::this_thread::sleep_for(std::chrono::microseconds(g_nSpreadMs * 100LL * 1000 / g_nFiles));
        }
        created = Clock::now();
        bDone = true;
    });
    const int nTellsBefore = pTree->GetDiskWatch()->GetTellCount();
    while (!(bDone && pView->GetRowCount() >= nRowsBefore + g_nFiles) && Ms(start) < 60000) {
        Pump();
        wxMilliSleep(2);
    }
    const double dComplete = Ms(start);
    maker.join();
    const double dCreating = std::chrono::duration<double, std::milli>(created - start).count();
    const int nTells = pTree->GetDiskWatch()->GetTellCount() - nTellsBefore;
    std::printf("%d files created in the shown folder in %.0f ms; the list complete after %.0f ms (%.0f ms after the "
                "last file), %d rows; the list read again %d times (%.1f a second)\n",
                g_nFiles, dCreating, dComplete, dComplete - dCreating, pView->GetRowCount(), nTells,
                nTells * 1000.0 / std::max(dComplete, 1.0));
    if (pView->GetRowCount() < nRowsBefore + g_nFiles)
        g_nExit = 1;
    pFrame->Destroy();
    Pump();
    EmptyFolder();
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
        if (std::strcmp(argv[n], "--files") == 0 && n + 1 < argc)
            g_nFiles = std::atoi(argv[++n]);
        else if (std::strcmp(argv[n], "--spread") == 0 && n + 1 < argc)
            g_nSpreadMs = std::atoi(argv[++n]);
        else if (argv[n][0] == '-') {
            std::fprintf(stderr, "diskwatch_bench: unknown option %s\n", argv[n]);
            return 2;
        } else
            g_strFolder = argv[n];
    }
    wxEntry(argc, argv);
    return g_nExit;
}
