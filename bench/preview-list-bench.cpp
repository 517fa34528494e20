// Times the "Preview" window's list over many rows (1,000,000 by default, made in memory as a
// preview would record them): the rows stored, the view selected, the first paint, and scrolling
// page by page (each page painted on the screen), then a sort by the source path and its paint.
// Needs a display (bench/run-preview-list-bench.sh starts Xvfb). Usage: preview_list_bench [--rows N]
#include "BenchWindow.h"

#include "runner/CPreviewRows.h"
#include "runner/ui/CPreviewList.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/vlbox.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
int g_nRows = 1000000;

double Ms(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

void Pump()
{
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

void Run()
{
    CPreviewRows rows;
    Clock::time_point start = Clock::now();
    for (int n = 0; n < g_nRows; ++n) {
        CDecision decision;
        decision.m_nEntry = n / 250000;
        decision.m_nAction = n % 7 == 0 ? EDecisionAction::COPY_NEW : EDecisionAction::REPLACE_OLDER;
        const std::string strFolder = "/data/projects/folder" + std::to_string(n / 100) + "/";
        decision.m_strSource = strFolder + "file" + std::to_string(n) + ".dat";
        decision.m_strDest = "/backup" + decision.m_strSource;
        decision.m_bHasSize = true;
        decision.m_qwSize = static_cast<uint64_t>(n) * 37 % 100000;
        decision.m_nSourceTime = 1'700'000'000 + n;
        decision.m_nDestTime = 1'600'000'000 + n;
        rows.AddDecision(std::move(decision));
    }
    std::printf("%d rows stored: %.0f ms\n", g_nRows, Ms(start));
    start = Clock::now();
    std::vector<uint32_t> lstView = rows.Select(CPreviewFilter());
    std::printf("view of every row: %.0f ms\n", Ms(start));

    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "Preview list", wxDefaultPosition, wxSize(1200, 800));
    auto* pList = new CPreviewList(pFrame, rows, 0);
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(pList, 1, wxEXPAND);
    pFrame->SetSizer(pSizer);
    pFrame->Show();
    Pump();
    start = Clock::now();
    pList->SetView(&lstView);
    pList->GetRowBox()->Update();
    std::printf("first paint: %.1f ms\n", Ms(start));

    wxVListBox* pBox = pList->GetRowBox();
    std::vector<double> lstPages;
    for (int n = 0; n < 200; ++n) {
        start = Clock::now();
        pBox->ScrollPages(1);
        pBox->Update();
        lstPages.push_back(Ms(start));
    }
    // Far jumps, as a drag of the bar makes them.
    for (int n = 0; n < 50; ++n) {
        start = Clock::now();
        pBox->ScrollToRow(static_cast<size_t>(n) * static_cast<size_t>(g_nRows) / 50);
        pBox->Update();
        lstPages.push_back(Ms(start));
    }
    std::sort(lstPages.begin(), lstPages.end());
    std::printf("a page scrolled (the screen's paint comes later, on GTK's clock): median %.2f ms, max %.2f ms (%zu pages)\n",
                lstPages[lstPages.size() / 2], lstPages.back(), lstPages.size());
    // Each page's rows drawn into memory exactly as the list paints them: the cost of a page.
    const int nPage = std::max(1, static_cast<int>(pBox->GetVisibleRowsEnd() - pBox->GetVisibleRowsBegin()));
    wxBitmap bitmap(1200, 800);
    wxMemoryDC dc(bitmap);
    std::vector<double> lstDraws;
    for (int n = 0; n < 200; ++n) {
        const size_t nFirst = static_cast<size_t>(n) * static_cast<size_t>(g_nRows) / 200;
        start = Clock::now();
        pList->DrawRows(dc, nFirst, static_cast<size_t>(nPage), 1200);
        lstDraws.push_back(Ms(start));
    }
    std::sort(lstDraws.begin(), lstDraws.end());
    std::printf("a page of %d rows drawn into memory: median %.2f ms, max %.2f ms\n", nPage, lstDraws[lstDraws.size() / 2],
                lstDraws.back());
    start = Clock::now();
    rows.Sort(lstView, EPreviewColumn::SOURCE, false);
    pList->ViewChanged();
    pBox->Update();
    std::printf("sorted by source (descending) and painted: %.0f ms\n", Ms(start));
    pFrame->Destroy();
    Pump();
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
        if (std::strcmp(argv[n], "--rows") == 0 && n + 1 < argc) {
            g_nRows = std::max(1, std::atoi(argv[++n]));
        } else {
            std::printf("preview_list_bench [--rows N]\n");
            return std::strcmp(argv[n], "--help") == 0 ? 0 : 2;
        }
    }
    int nArgc = 1;
    wxEntry(nArgc, argv);
    return 0;
}
