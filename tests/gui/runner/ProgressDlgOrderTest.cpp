// The "Process Files" dialog on a run with eight threads: the pipeline's threads copy ahead, and the
// current-file label must still go through the files in the walk's order, as on the one-thread run.
// Every text the label takes is heard from GTK itself ("notify::label", inside the change), so the
// check does not depend on when the dialog's timer happens to refresh; the committer is held at
// some files until the label shows them, so that a fast run cannot show too few to test.
#include "RunDialogTest.h"

#include "model/EntryFlags.h"
#include "runner/CRunDriver.h"
#include "runner/ui/ProgressDlgTemplate.h"

#include <wx/stattext.h>

#include <glib-object.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <thread>

namespace {

// wxGTK's wxStaticText is a GtkLabel; its shown text (mnemonic marks taken out) needs this one call.
extern "C" const char* gtk_label_get_text(void* pLabel);

// Records every text a wxStaticText shows, in order, and lets the worker wait for a text.
// Connected on the user-interface thread; the signal comes there too.
class CLabelRecorder {
public:
    explicit CLabelRecorder(wxStaticText& label)
        : m_pLabel(G_OBJECT(label.GetHandle()))
    {
        m_nHandler = g_signal_connect(m_pLabel, "notify::label", G_CALLBACK(&CLabelRecorder::OnNotify), this);
    }
    ~CLabelRecorder() { Disconnect(); }
    CLabelRecorder(const CLabelRecorder&) = delete;
    CLabelRecorder& operator=(const CLabelRecorder&) = delete;

    static bool IsLabel(wxStaticText& label) { return std::string(G_OBJECT_TYPE_NAME(label.GetHandle())) == "GtkLabel"; }

    // User-interface thread, while the label lives: no more recording, and a waiting worker goes on.
    void Disconnect()
    {
        if (m_nHandler != 0)
            g_signal_handler_disconnect(m_pLabel, m_nHandler);
        m_nHandler = 0;
        const std::lock_guard lock(m_mutex);
        m_bDisconnected = true;
        m_cv.notify_all();
    }

    // Runs on the worker: waits until the label has shown the text; false if it does not within
    // 20 seconds (a label that shows something else instead, or a dialog that stopped refreshing).
    bool WaitUntilShown(const std::string& strText)
    {
        std::unique_lock lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::seconds(20), [&] {
            return m_bDisconnected || std::find(m_lstTexts.begin(), m_lstTexts.end(), strText) != m_lstTexts.end();
        }) && !m_bDisconnected;
    }

    std::vector<std::string> GetTexts() const
    {
        const std::lock_guard lock(m_mutex);
        return m_lstTexts;
    }

private:
    static void OnNotify(GObject* pLabel, GParamSpec*, gpointer pSelf)
    {
        auto& self = *static_cast<CLabelRecorder*>(pSelf);
        const std::lock_guard lock(self.m_mutex);
        self.m_lstTexts.emplace_back(gtk_label_get_text(pLabel));
        self.m_cv.notify_all();
    }

    GObject* m_pLabel;
    gulong m_nHandler = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::string> m_lstTexts;
    bool m_bDisconnected = false;
};

// What one run showed.
struct CRunRecord {
    std::vector<std::string> m_lstCurrent;   // every value the display's current file took (the committer's order)
    std::vector<std::string> m_lstLabel;     // every text the dialog's label took
    std::map<int, std::string> m_mapCounts;  // the count fields at the end
    std::atomic<int> m_nMissedHolds{0};      // holds at which the label did not show the file
    bool m_bOtherThread = false;             // the current file was set on more than one thread
};

// The first place where two sequences differ, for a failure message; empty when they are equal.
std::string FirstDifference(const std::vector<std::string>& lstA, const std::vector<std::string>& lstB)
{
    const auto [itA, itB] = std::mismatch(lstA.begin(), lstA.end(), lstB.begin(), lstB.end());
    if (itA == lstA.end() && itB == lstB.end())
        return {};
    return "at " + std::to_string(itA - lstA.begin()) + ": \"" + (itA != lstA.end() ? *itA : "<end>") + "\" against \"" +
           (itB != lstB.end() ? *itB : "<end>") + "\"";
}

// The first text shown out of the order (one that is neither the text at the place of the one
// before nor found after it), for a failure message; empty when every text keeps the order.
std::string FirstOutOfOrder(const std::vector<std::string>& lstShown, const std::vector<std::string>& lstOrder)
{
    auto itAt = lstOrder.begin();
    for (size_t i = 0; i < lstShown.size(); ++i) {
        const auto itFound = std::find(itAt, lstOrder.end(), lstShown[i]);
        if (itFound == lstOrder.end()) {
            const bool bKnown = std::find(lstOrder.begin(), lstOrder.end(), lstShown[i]) != lstOrder.end();
            return "text " + std::to_string(i) + " \"" + lstShown[i] + "\" after \"" + (i > 0 ? lstShown[i - 1] : "") +
                   "\": " + (bKnown ? "earlier in the walk's order" : "not in the walk's order");
        }
        itAt = itFound;
    }
    return {};
}

constexpr int COUNT_FIELDS[] = {IDC_TOTAL_COUNT,  IDC_FILES_LEFT,       IDC_COPY_COUNT,   IDC_SYNC_COUNT,
                                IDC_DELETE_COUNT, IDC_DIDNT_SYNC_COUNT, IDC_BACKUP_COUNT, IDC_ERROR_COUNT};
constexpr size_t HOLD_EVERY = 13;   // the committer waits for the label at every 13th file

class ProgressDlgOrder : public RunDialogTest {
protected:
    // Three levels: in each folder files "f000.txt".. before the sub folders "g0" and "g1" (the
    // walk goes down there where it meets them) and files "h000.txt".. after them. The listing's
    // order (upper-cased names) is the order they are made in here. 490 files in 7 folders.
    void MakeTree(const std::string& strFolder, int nDepth)
    {
        for (int i = 0; i < 40; ++i)
            MakeSourceFile(strFolder, 'f', i);
        if (nDepth < 2) {
            for (const char* pszSub : {"g0/", "g1/"})
                MakeTree(strFolder + pszSub, nDepth + 1);
        }
        for (int i = 0; i < 30; ++i)
            MakeSourceFile(strFolder, 'h', i);
    }

    // One run with the dialog showing, its label and its display recorded.
    void RunWithThreads(int nThreads, const std::string& strDest, CRunRecord& run)
    {
        m_context.m_nThreads = nThreads;
        m_batch.GetEntry(0).m_strDest = strDest;
        MakeFolder(strDest);
        CProgressDlg& dlg = MakeDialog();
        auto* pLabel = dynamic_cast<wxStaticText*>(dlg.FindWindow(IDC_CURRENT_FILE));
        ASSERT_NE(pLabel, nullptr);
        ASSERT_TRUE(CLabelRecorder::IsLabel(*pLabel));
        CLabelRecorder label(*pLabel);
        std::mutex mutex;
        std::thread::id committer;
        dlg.GetDisplay().SetWorkerHook([&](EProgressField nField) {
            // runs on the committer (and at the start on this thread, for the phase)
            if (nField != EProgressField::CURRENT_FILE)
                return;
            const std::string strFile = dlg.GetDisplay().GetCurrentFile();
            {
                const std::lock_guard lock(mutex);
                if (committer == std::thread::id())
                    committer = std::this_thread::get_id();
                run.m_bOtherThread |= committer != std::this_thread::get_id();
                if (!run.m_lstCurrent.empty() && run.m_lstCurrent.back() == strFile)
                    return;
                run.m_lstCurrent.push_back(strFile);
            }
            // After a hold that failed the rest go unheld: the run ends in its own time.
            if (m_setHolds.count(strFile) != 0 && run.m_nMissedHolds == 0 && !label.WaitUntilShown(strFile))
                ++run.m_nMissedHolds;
        });

        CDialogScript script(dlg, std::chrono::seconds(120));
        script.Then("the end of the run",
                    [&] { return dlg.GetDriver() != nullptr && dlg.GetDriver()->IsEnded() && Text(IDC_CANCEL) == "OK"; },
                    [&] {
                        for (int nId : COUNT_FIELDS)
                            run.m_mapCounts[nId] = Text(nId);
                        Click(IDC_CANCEL);
                    });
        EXPECT_EQ(dlg.RunModal(), wxID_CANCEL);
        EXPECT_TRUE(script.IsDone());
        label.Disconnect();
        DeleteDialog();   // the worker is joined by now, or here (after a failed script)
        run.m_lstLabel = label.GetTexts();
    }

    std::vector<std::string> m_lstWalk;            // the source files, in the walk's order
    std::map<std::string, std::string> m_mapContents;
    std::set<std::string> m_setHolds;

private:
    void MakeSourceFile(const std::string& strFolder, char chPrefix, int nIndex)
    {
        char szName[16];
        std::snprintf(szName, sizeof szName, "%c%03d.txt", chPrefix, nIndex);
        const std::string strRelative = strFolder + szName;
        std::string strContent;
        for (int i = 0; i <= nIndex % 40; ++i)
            strContent += strRelative + "\n";
        WriteFile(P("src/" + strRelative), strContent);
        if (m_lstWalk.size() % HOLD_EVERY == 0)
            m_setHolds.insert(P("src/" + strRelative));
        m_lstWalk.push_back(P("src/" + strRelative));
        m_mapContents[strRelative] = strContent;
    }
};

TEST_F(ProgressDlgOrder, EightThreadsShowTheFilesInTheWalksOrderAndEndWithTheOneThreadCounts)
{
    MakeTree("", 0);
    ASSERT_EQ(m_lstWalk.size(), 490u);
    auto pEntry = std::make_unique<CDirCopy>(P("src"), P("one"), EF_NO_ATTRIBUTES | EF_SUBFOLDERS | EF_KEEP_STRUCTURE,
                                             0, m_batch.NextEntryId());
    pEntry->m_lstProcess = {"*.txt"};
    m_batch.AppendEntry(std::move(pEntry));

    CRunRecord one;
    RunWithThreads(1, P("one"), one);
    CRunRecord eight;
    RunWithThreads(8, P("eight"), eight);

    // The one-thread run's display is the walk's order: every file as the walk meets it (with the
    // source folders of the folders it makes between them).
    std::vector<std::string> lstFiles;
    std::copy_if(one.m_lstCurrent.begin(), one.m_lstCurrent.end(), std::back_inserter(lstFiles),
                 [](const std::string& strShown) { return strShown.back() != '/'; });
    EXPECT_EQ(FirstDifference(lstFiles, m_lstWalk), "");
    const std::vector<std::string>& lstOrder = one.m_lstCurrent;

    // Eight threads: the committer shows exactly that, and the label never goes back in it.
    EXPECT_EQ(FirstDifference(eight.m_lstCurrent, lstOrder), "");
    EXPECT_FALSE(eight.m_bOtherThread) << "the current file was set on a thread other than the committer";
    for (const CRunRecord* pRun : {&one, &eight}) {
        SCOPED_TRACE(pRun == &one ? "one thread" : "eight threads");
        EXPECT_EQ(FirstOutOfOrder(pRun->m_lstLabel, lstOrder), "");
        // Every held file was on the label, and the label ends on the walk's last file.
        EXPECT_EQ(pRun->m_nMissedHolds.load(), 0);
        ASSERT_FALSE(pRun->m_lstLabel.empty());
        EXPECT_EQ(pRun->m_lstLabel.back(), m_lstWalk.back());
    }

    // The same end counts, and the same copies.
    EXPECT_EQ(eight.m_mapCounts, one.m_mapCounts);
    EXPECT_EQ(one.m_mapCounts[IDC_COPY_COUNT], "490");
    EXPECT_EQ(one.m_mapCounts[IDC_TOTAL_COUNT], "490");
    EXPECT_EQ(one.m_mapCounts[IDC_FILES_LEFT], "0");
    EXPECT_EQ(one.m_mapCounts[IDC_ERROR_COUNT], "0");
    for (const auto& [strRelative, strContent] : m_mapContents) {
        EXPECT_EQ(ReadFile(P("one/" + strRelative)), strContent) << strRelative;
        EXPECT_EQ(ReadFile(P("eight/" + strRelative)), strContent) << strRelative;
    }
}

} // namespace
