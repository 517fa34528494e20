// lists_demo: the entry list in a frame with a few entries, for looking at it (screenshots under
// Xvfb), and with --bench a list of 100,000 rows whose first paint and scrolling are timed.
//   lists_demo [--seconds N] [--width W] [--more N]
//                                 shows the entry list for N seconds (default 30) in a frame W wide
//                                 (default 760), with N more entries after the first five
//                                 [--scroll-x X] scrolled X pixels to the right
//   lists_demo --bench            prints the timings and ends
#include "settings/CSettings.h"
#include "settings/CAppContext.h"
#include "editing/ui/CQMREditView.h"
#include "model/ui/CQMRDoc.h"
#include "platform/CMemoryHive.h"
#include "resources/CommandIds.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock does not jump when the system time is set, and the fractional milliseconds keep
// steps shorter than 1 ms from reading as zero.
double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Stands in for the wx assertion dialog, which would wait for a click in an unattended run. It
// returns normally, so the program goes on after a failed assertion.
void PrintAssert(const wxString& strFile, int nLine, const wxString&, const wxString& strCond, const wxString& strMsg)
{
    std::fprintf(stderr, "wx assertion %s:%d: %s %s\n", strFile.utf8_string().c_str(), nLine,
                 strCond.utf8_string().c_str(), strMsg.utf8_string().c_str());
}

class CBenchList : public CListViewEx {
public:
    using CListViewEx::CListViewEx;
    int m_nPaints = 0;

protected:
    // Texts are computed from the row number at each request, so 100,000 rows need no stored data.
    // Row 3000, for example, reads "folder-003000/file name 90.txt" and, as 111000 % 100000,
    // "11000 KB".
    wxString GetItemText(int nRow, int nColumn) const override
    {
        switch (nColumn) {
        case 0:
            return wxString::Format("/home/user/projects/folder-%06d/file name %d.txt", nRow, nRow % 97);
        case 1:
            return wxString::Format("%d KB", (nRow * 37) % 100000);
        default:
            return "Text document";
        }
    }
};

std::unique_ptr<CDirCopy> Entry(const char* pszSource, const char* pszDest, uint32_t dwFlags, int32_t nKind, int32_t nId,
                                std::vector<std::string> lstProcess, std::vector<std::string> lstTypes = {})
{
    auto pEntry = std::make_unique<CDirCopy>(pszSource, pszDest, dwFlags, nKind, nId);
    pEntry->m_lstProcess = std::move(lstProcess);
    pEntry->m_lstFolderTypes = std::move(lstTypes);
    return pEntry;
}

// Both modes share m_pFrame and end the same way: a timer handler destroys the frame, and wx
// leaves the main loop once its last top-level window is gone.
class CDemoApp : public wxApp {
public:
    bool OnInit() override
    {
        wxSetAssertHandler(PrintAssert);
        int nSeconds = 30;
        for (int n = 1; n < argc; ++n) {
            // Each option with a value steps n past that value. One given last without a value
            // fails the n + 1 < argc test and is ignored, leaving the default.
            if (argv[n] == "--bench")
                m_bBench = true;
            else if (argv[n] == "--seconds" && n + 1 < argc)
                nSeconds = std::atoi(argv[++n].utf8_string().c_str());
            else if (argv[n] == "--width" && n + 1 < argc)
                m_nWidth = std::atoi(argv[++n].utf8_string().c_str());
            else if (argv[n] == "--scroll-x" && n + 1 < argc)
                m_nScrollX = std::atoi(argv[++n].utf8_string().c_str());
            else if (argv[n] == "--more" && n + 1 < argc)
                m_nMore = std::atoi(argv[++n].utf8_string().c_str());
        }
        // Set before the document is constructed, because the document is given this context.
        m_context.m_pSettings = &m_settings;
        m_pDoc = std::make_unique<CQMRDoc>(m_context);
        // The bench starts no quit timer; BenchStep ends the run after its last page.
        if (m_bBench)
            return StartBench();
        ShowEntries();
        m_quit.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_pFrame->Destroy(); });
        m_quit.StartOnce(nSeconds * 1000);
        return true;
    }

    int OnExit() override
    {
        // wx calls OnExit after the windows are destroyed, so the view that was given this
        // document is gone before the document is released.
        m_pDoc.reset();
        return wxApp::OnExit();
    }

private:
    void ShowEntries()
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Tarvex entry list", wxPoint(0, 0), wxSize(m_nWidth, 260));
        auto* pView = new CQMREditView(m_pFrame, m_pDoc.get());
        CBatch& batch = m_pDoc->GetBatch();
        batch.AppendEntry(Entry("/home/anna/Documents", "/media/backup/Documents", EF_SUBFOLDERS, 0, 0,
                                {"*.doc", "*.txt", "*.odt"}));
        batch.AppendEntry(Entry("/home/anna", "/media/backup/anna", EF_FOLDERS | EF_SUBFOLDERS, 1, 1,
                                {"Mail", "Photos", "Music"}, {"*.jpg", "*.png", "*.mp3"}));
        batch.AppendEntry(Entry("/home/anna/projects/tarvex/build", "", EF_DELETE | EF_SUBFOLDERS, 0, 2, {"*.o", "*.obj"}));
        batch.AppendEntry(Entry("/home/anna/Desktop", "/srv/archive/2024/very/long/destination/folder/for/the/desktop/files",
                                0, 1, 3, {"notes.txt", "plan.ods", "todo.md"}));
        batch.AppendEntry(Entry("/var/tmp/cache", "", EF_DELETE | EF_DELETE_FOLDERS | EF_FOLDERS, 1, 4,
                                {"thumbnails", "previews"}));
        // Ids 0 to 4 are taken by the entries above, so these go on from 5.
        for (int n = 0; n < m_nMore; ++n)
            batch.AppendEntry(Entry("/data/more", "/media/backup/more", 0, 1, 5 + n, {"entry " + std::to_string(n)}));
        // Sent once after the last append, and before the selection below, which needs row 1 to be
        // in the list.
        m_pDoc->UpdateAllViews(nullptr, HINT_REFILL_ENTRIES, nullptr);
        pView->Select(1);
        pView->SetFocusedItem(1);
        m_pFrame->Show();
        pView->SetFocus();
        pView->ScrollList(m_nScrollX, 0);
    }

    bool StartBench()
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1000, 800));
        m_pBench = new CBenchList(m_pFrame);
        m_pBench->InsertColumn(0, "Name", wxALIGN_LEFT, 300);
        m_pBench->InsertColumn(1, "Size", wxALIGN_RIGHT, 90);
        m_pBench->InsertColumn(2, "Type", wxALIGN_LEFT, 140);
        // Skip passes the event on to the list's own paint handling; without it the paint would be
        // counted but the rows not drawn.
        m_pBench->GetRowWindow()->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++m_pBench->m_nPaints;
            event.Skip();
        });
        // Started before the rows are set and the frame shown, so the first figure includes both.
        m_start = Clock::now();
        m_pBench->SetItemCount(100000);
        m_pFrame->Show();
        // Poll until each step has been painted; the loop runs as the program's own.
        m_poll.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { BenchStep(); });
        m_poll.Start(1);
        return true;
    }

    // Runs at each timer tick but acts only when the paint count has changed. Step 0 reports the
    // first paint, steps 0 to 499 each scroll one page on, and step 500 prints the totals and ends
    // the program.
    void BenchStep()
    {
        if (m_pBench->m_nPaints == m_nPaintsSeen)
            return;
        // Several paints between two ticks count as one step.
        m_nPaintsSeen = m_pBench->m_nPaints;
        if (m_nStep == 0) {
            std::printf("first paint of 100000 rows: %.1f ms after SetItemCount (window shown in between)\n",
                        MillisecondsSince(m_start));
            // The same clock is restarted here and from now on times the scrolling.
            m_start = Clock::now();
        }
        const int nPage = m_pBench->GetCountPerPage();
        if (m_nStep < 500) {
            // Line by line would be slow to watch; a page at a time, each one painted.
            const auto now = Clock::now();
            // At step 0 no earlier scroll exists, so m_last holds no time to measure from.
            if (m_nStep > 0)
                m_dWorst = std::max(m_dWorst, MillisecondsSince(m_last));
            m_last = now;
            ++m_nStep;
            // Aims at the bottom row of the next page: with 40 rows a page, step 1 asks for row
            // 79, which puts row 40 on top. Each call has to move the rows, since the next step
            // waits for a new paint. The last target, 501 * nPage - 1, stays within 100,000 rows
            // for pages of up to 199 rows.
            m_pBench->EnsureVisible(m_nStep * nPage + nPage - 1);
            return;
        }
        std::printf("scrolled 500 pages of %d rows: %.2f ms a page on average, %.2f ms the slowest "
                    "(from one paint to the next, frame clock included)\n",
                    nPage, MillisecondsSince(m_start) / 500, m_dWorst);
        m_poll.Stop();
        m_pFrame->Destroy();
    }

    // The hives come before m_settings because members are constructed in declaration order and
    // the settings are built from both.
    CMemoryHive m_user{"HKEY_CURRENT_USER"};
    CMemoryHive m_machine{"HKEY_LOCAL_MACHINE"};
    CSettings m_settings{m_user, m_machine, nullptr};
    CAppContext m_context;
    std::unique_ptr<CQMRDoc> m_pDoc;
    // Owned by wx and ended through Destroy, never deleted here.
    wxFrame* m_pFrame = nullptr;
    CBenchList* m_pBench = nullptr;
    wxTimer m_quit;
    wxTimer m_poll;
    bool m_bBench = false;
    int m_nWidth = 760;
    int m_nMore = 0;
    int m_nScrollX = 0;
    int m_nStep = 0;
    // Equal to the list's own starting count, so BenchStep does nothing until the first paint.
    int m_nPaintsSeen = 0;
    double m_dWorst = 0;
    Clock::time_point m_start;
    Clock::time_point m_last;
};

} // namespace

wxIMPLEMENT_APP(CDemoApp);
