// The "Process Files" dialog under Xvfb: its template, real runs on small trees with the worker held
// at chosen points (counts and files left as the run goes, Cancel while counting and while
// processing, Stop Counting), the error question, the clock, and the endings of "/VS" and "/VO".
#include "RunDialogTest.h"

#include "resources/CommandIds.h"
#include "runner/CRunDriver.h"
#include "runner/RunMode.h"
#include "resources/CDlgBuilder.h"
#include "runner/ui/ProgressDlgTemplate.h"

#include <unistd.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// The text of the box after a cancel while processing, shared by the tests that expect it.
const std::string CANCELED_TEXT = "Process canceled by user.  Hit OK to continue.";
// A mask of every icon style, for checking that a box has none of them.
constexpr long ANY_ICON = wxICON_ERROR | wxICON_WARNING | wxICON_INFORMATION | wxICON_QUESTION;

// Turns the dialog's clock text into a number that can be compared: "0:01:05" gives 65. A text
// without three numbers gives -1, so a field not filled in yet cannot pass a "has reached" check.
int Seconds(const std::string& strElapsed)
{
    int nHours = 0, nMinutes = 0, nSeconds = 0;
    if (std::sscanf(strElapsed.c_str(), "%d:%d:%d", &nHours, &nMinutes, &nSeconds) != 3)
        return -1;
    return nHours * 3600 + nMinutes * 60 + nSeconds;
}

bool Contains(const std::string& strText, const std::string& strPart) { return strText.find(strPart) != std::string::npos; }

} // namespace

// The fixture for the dialog's tests. A test lays out files and entries, makes the dialog, sets
// holds on the worker if it needs them, and queues steps in a CDialogScript; RunModal then blocks
// while the script's steps run inside the dialog's loop. What a step checks is therefore the live
// dialog, and what follows RunModal is the result.
class ProgressDlg : public RunDialogTest {
protected:
    // Five 3000-byte files in src, an empty dst.
    void MakeFiveFiles()
    {
        // At 3000 bytes each file shows as "3 KB" in the size field.
        for (const char* pszName : {"a", "b", "c", "d", "e"})
            WriteFile(P(std::string("src/") + pszName + ".txt"), std::string(3000, 'x'));
        MakeFolder(P("dst"));
        AddCopyEntry(P("src"), P("dst"), {"*.txt"});
    }
    // Asks for both sides of the end: the driver has ended, and the dialog has noticed it and
    // turned its button from "&Cancel" to "OK". The driver is null before the run is started and
    // after the dialog has closed, so it is tested first.
    bool IsFinished() const
    {
        return m_pDlg->GetDriver() != nullptr && m_pDlg->GetDriver()->IsEnded() && Text(IDC_CANCEL) == "OK";
    }
    wxGauge& Gauge() const { return *dynamic_cast<wxGauge*>(m_pDlg->FindWindow(IDC_PROGRESS)); }
    // Holds the worker once, at the first change of `nField` in `nPhase` for which `fnWhen` holds.
    void HoldAt(CWorkerGate& gate, EProgressField nField, ERunPhase nPhase, std::function<bool()> fnWhen)
    {
        // May be called several times in a test. Each call adds to the list and sets the hook
        // again, and the hook always goes through the whole list. Call it after MakeDialog and
        // before RunModal, because the worker reads the list without a lock.
        m_lstHolds.push_back({&gate, nField, nPhase, std::move(fnWhen)});
        m_pDlg->GetDisplay().SetWorkerHook([this](EProgressField nChanged) {
            // runs on the worker
            for (CHold& hold : m_lstHolds) {
                // The condition comes last, so it is asked only for a hold not yet used and only
                // at its own field and phase.
                if (!hold.m_bDone && nChanged == hold.m_nField && m_pDlg->GetDisplay().GetPhase() == hold.m_nPhase &&
                    hold.m_fnWhen()) {
                    // Marked as done before the worker stops, so later changes that fulfil the
                    // same condition pass without another hold.
                    hold.m_bDone = true;
                    hold.m_pGate->Hold();
                }
            }
        });
    }

private:
    // One place to stop the worker. The gate belongs to the test and is only pointed to, so it
    // must live until the run has ended. The condition is called on the worker's thread.
    struct CHold {
        CWorkerGate* m_pGate;
        EProgressField m_nField;
        ERunPhase m_nPhase;
        std::function<bool()> m_fnWhen;
        bool m_bDone = false;
    };
    std::vector<CHold> m_lstHolds;
};

// Goes through the template in its order and compares each item with the control made from it:
// kind, text, place and room for the text. The order matters, since a label is checked against the
// last group box met before it.
TEST_F(ProgressDlg, EveryControlHasItsIdTextAndPlaceAndNothingIsClippedOrOverlaps)
{
    CProgressDlg& dlg = MakeDialog();
    EXPECT_EQ(dlg.GetTitle(), "Process Files");
    const wxRect client(wxPoint(0, 0), dlg.GetClientSize());
    wxRect group;
    std::vector<wxRect> lstPlaced;
    for (const CDlgItem& item : PROGRESS_DLG_TEMPLATE) {
        // Names the item in a failure message by its text, or by its id when it has none.
        SCOPED_TRACE(item.m_pszText[0] != '\0' ? item.m_pszText : std::to_string(item.m_nId).c_str());
        wxWindow* pControl = nullptr;
        // Labels that never change share IDC_STATIC, so an id cannot tell them apart; they are
        // found among the children by their text.
        if (item.m_nId != IDC_STATIC) {
            pControl = dlg.FindWindow(CDlgBuilder::ToWindowId(item.m_nId));
        } else {
            for (wxWindow* pChild : dlg.GetChildren()) {
                if (pChild->GetLabel() == item.m_pszText)
                    pControl = pChild;
            }
        }
        ASSERT_NE(pControl, nullptr);
        const wxRect rect = pControl->GetRect();
        EXPECT_TRUE(client.Contains(rect));
        switch (item.m_nKind) {
        case EDlgItem::GROUP:
            EXPECT_NE(dynamic_cast<wxStaticBox*>(pControl), nullptr);
            EXPECT_EQ(pControl->GetLabel(), item.m_pszText);
            EXPECT_LT(pControl->GetTextExtent(item.m_pszText).x, rect.width);
            group = rect;
            // A group box is not added to the placed rectangles, because the controls inside it
            // would all count as overlapping it. It also skips the size check below.
            continue;
        case EDlgItem::LABEL:
        case EDlgItem::VALUE:
            ASSERT_NE(dynamic_cast<wxStaticText*>(pControl), nullptr);
            // GetLabelText gives the text without the mnemonic marks, as the user sees it.
            EXPECT_EQ(dynamic_cast<wxStaticText*>(pControl)->GetLabelText(), item.m_pszText);
            // Inside its group, below the group's caption.
            EXPECT_TRUE(group.Contains(rect));
            EXPECT_GE(rect.y, group.y + pControl->GetTextExtent("Ag").y);
            break;
        case EDlgItem::PROGRESS:
            EXPECT_NE(dynamic_cast<wxGauge*>(pControl), nullptr);
            // The progress bar stands outside the groups. An empty rectangle contains nothing, so
            // a label placed after it without a new group box would fail.
            group = wxRect();
            break;
        case EDlgItem::BUTTON:
            ASSERT_NE(dynamic_cast<wxButton*>(pControl), nullptr);
            EXPECT_EQ(pControl->GetLabel(), item.m_pszText);
            break;
        case EDlgItem::EDIT:
        case EDlgItem::CHECK:
        case EDlgItem::RADIO:
        case EDlgItem::COMBO:
        case EDlgItem::LIST:
        case EDlgItem::TREE:
            // Listed by name so that a template item of one of these kinds fails here and does not
            // pass with nothing checked about its class.
            ADD_FAILURE() << "a kind the dialog does not use";
            break;
        }
        // Its text fits: labels and buttons whole, values at least in height.
        const wxSize best = pControl->GetBestSize();
        EXPECT_LE(best.y, rect.height);
        if (item.m_nKind == EDlgItem::LABEL || item.m_nKind == EDlgItem::BUTTON) {
            EXPECT_LE(best.x, rect.width);
        }
        // Each control is compared with those placed before it, which covers every pair once.
        for (const wxRect& other : lstPlaced)
            EXPECT_FALSE(other.Intersects(rect)) << "overlaps a control at " << other.x << "," << other.y;
        lstPlaced.push_back(rect);
    }
    // The state before a run: only Start and Cancel can be used.
    EXPECT_TRUE(IsEnabled(IDC_START_BATCH));
    EXPECT_FALSE(IsEnabled(IDC_STOP_COUNTING));
    EXPECT_FALSE(IsEnabled(IDC_VIEW_LOG));
    EXPECT_TRUE(IsEnabled(IDC_CANCEL));
    EXPECT_FALSE(dlg.IsBusy());
}

TEST_F(ProgressDlg, ARealRunShowsItsCountsAsItGoesAndOkClosesIt)
{
    MakeFiveFiles();
    SetOptFlags(OPT_REFRESH_VIEWS);
    m_strViewerMessage = "File not found while attempting to open text editor.";
    CProgressDlg& dlg = MakeDialog();
    CWorkerGate gate;
    // The copy counter changes before the file is taken off the files left, so a hold at 2 catches
    // the dialog in the middle of b.txt.
    HoldAt(gate, EProgressField::COUNTER, ERunPhase::PROCESSING,
           [&] { return dlg.GetDisplay().GetCounter(ERunCounter::COPY) == 2; });

    CDialogScript script(dlg);
    // If a step fails while the worker is held, nothing else would let it go and the run could not
    // end; the script opens the gate in that case.
    script.ReleaseOnFailure(gate);
    script
        .Then("the worker held after two copies", [&] { return gate.IsHeld() && Text(IDC_COPY_COUNT) == "2"; },
              [&] {
                  EXPECT_EQ(Text(IDC_TOTAL_COUNT), "5");
                  EXPECT_EQ(Text(IDC_FILES_LEFT), "4");   // the second file is copied, not yet counted off
                  EXPECT_EQ(Text(IDC_CURRENT_FILE), P("src/b.txt"));
                  EXPECT_EQ(Text(IDC_DESTINATION_FILE), P("dst/b.txt"));
                  EXPECT_EQ(Text(IDC_FILE_STATUS), "Copying File.");
                  EXPECT_EQ(Text(IDC_FILE_SIZE), "3 KB");
                  // The gauge runs over the total and stands at the files finished: 5 in all less
                  // 4 left is 1.
                  EXPECT_EQ(Gauge().GetRange(), 5);
                  EXPECT_EQ(Gauge().GetValue(), 1);
                  EXPECT_FALSE(IsEnabled(IDC_START_BATCH));
                  EXPECT_FALSE(IsEnabled(IDC_STOP_COUNTING));
                  EXPECT_FALSE(IsEnabled(IDC_VIEW_LOG));
                  EXPECT_EQ(Text(IDC_CANCEL), "&Cancel");
                  EXPECT_TRUE(dlg.IsBusy());
                  // Comes last in the step: once the worker moves again, none of the values above
                  // can be relied on.
                  gate.Release();
              })
        .Then("the end of the run", [&] { return IsFinished(); },
              [&] {
                  EXPECT_EQ(Text(IDC_COPY_COUNT), "5");
                  EXPECT_EQ(Text(IDC_FILES_LEFT), "0");
                  EXPECT_EQ(Text(IDC_ERROR_COUNT), "0");
                  EXPECT_EQ(Gauge().GetValue(), 5);
                  EXPECT_TRUE(IsEnabled(IDC_VIEW_LOG));
                  // View Log opens the "Log File" setting's path; the editor's failure is a box.
                  ExpectBox(wxID_OK, [](const CSeenBox& box) {
                      EXPECT_EQ(box.m_strText, "File not found while attempting to open text editor.");
                      EXPECT_EQ(box.m_strCaption, "Tarvex");
                      EXPECT_TRUE(box.m_nStyle & wxICON_ERROR);
                  });
                  // The click is handled before it returns, box included, so the path handed to
                  // the viewer can be checked right after it.
                  Click(IDC_VIEW_LOG);
                  EXPECT_EQ(m_lstViewed, std::vector<std::string>{LogPath()});
                  // The refresh of the views is sent when the dialog closes, not when the run
                  // ends.
                  EXPECT_TRUE(m_lstPosted.empty());
                  Click(IDC_CANCEL);
              });

    // The button keeps its id when its text becomes "OK", so closing a finished run gives
    // wxID_CANCEL too.
    EXPECT_EQ(dlg.RunModal(), wxID_CANCEL);
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(m_lstBoxes.size(), 1u);
    EXPECT_EQ(m_lstPosted, std::vector<int>{ID_REFRESH});
    EXPECT_EQ(m_context.m_nExitCode, 0);
    EXPECT_EQ(dlg.GetDriver(), nullptr);   // the run is released once closed
    EXPECT_FALSE(dlg.IsBusy());
    for (const char* pszName : {"a", "b", "c", "d", "e"})
        EXPECT_EQ(ReadFile(P(std::string("dst/") + pszName + ".txt")).size(), 3000u) << pszName;
    // A real run stores the path of its log in the settings, where View Log finds it.
    EXPECT_EQ(m_settings.ReadInstallValue(EInstallValue::LOG_FILE), LogPath());
    EXPECT_TRUE(Contains(ReadFile(LogPath()), "Total Count: 5\r\nDelete Count: 0\r\nSync Count: 0\r\n"
                                              "Didn't Sync Count: 0\r\nCopy Count: 5\r\n"));
}

TEST_F(ProgressDlg, CancelWhileCountingProcessesNothingAndAsksNothing)
{
    MakeFiveFiles();
    CProgressDlg& dlg = MakeDialog();
    CWorkerGate gate;
    // Holds the worker when the counting has come to two of the five files, so the cancel falls in
    // the middle of it.
    HoldAt(gate, EProgressField::FILES_LEFT, ERunPhase::COUNTING, [&] { return dlg.GetDisplay().GetFilesLeft() == 2; });

    CDialogScript script(dlg);
    script.ReleaseOnFailure(gate);
    script
        .Then("the worker held while counting", [&] { return gate.IsHeld() && Text(IDC_FILES_LEFT) == "2"; },
              [&] {
                  EXPECT_TRUE(IsEnabled(IDC_STOP_COUNTING));
                  // The worker is still held here, so the request is certain to be there before
                  // the counting goes on.
                  Click(IDC_CANCEL);
                  // A run in progress only hears the request; the dialog stays.
                  EXPECT_TRUE(dlg.IsModal());
                  EXPECT_EQ(Text(IDC_CANCEL), "&Cancel");
                  gate.Release();
              })
        .Then("the end of the run", [&] { return IsFinished(); },
              [&] {
                  // The run ends without going on to the processing, so both counts stay at 0
                  // although two files had been counted.
                  EXPECT_EQ(Text(IDC_COPY_COUNT), "0");
                  EXPECT_EQ(Text(IDC_TOTAL_COUNT), "0");
                  EXPECT_FALSE(IsEnabled(IDC_STOP_COUNTING));
                  EXPECT_TRUE(IsEnabled(IDC_VIEW_LOG));
                  Click(IDC_CANCEL);
              });

    EXPECT_EQ(dlg.RunModal(), wxID_CANCEL);
    EXPECT_TRUE(script.IsDone());
    EXPECT_TRUE(m_lstBoxes.empty());   // no canceled message after a stop while counting
    EXPECT_TRUE(m_lstPosted.empty());  // the refresh option is off
    EXPECT_FALSE(Exists(P("dst/a.txt")));
    const std::string strLog = ReadFile(LogPath());
    EXPECT_FALSE(Contains(strLog, "Stopped by user"));
    // The log is still written with its summary, only without the line about the stop.
    EXPECT_TRUE(Contains(strLog, "Copy Count: 0\r\n"));
}

TEST_F(ProgressDlg, CancelWhileProcessingStopsTheRunAndTheClock)
{
    // The script is added first, so the copy entry is still waiting when the cancel comes. Its 20
    // seconds leave ample time for the cancel to arrive while it runs.
    AddScriptEntry("wait.sh", "sleep 20\n");
    MakeFiveFiles();
    ExpectBox(wxID_OK, [](const CSeenBox& box) {
        EXPECT_EQ(box.m_strText, CANCELED_TEXT);
        EXPECT_EQ(box.m_strCaption, "Process stopped.");
        EXPECT_EQ(box.m_nStyle & ANY_ICON, 0);
        EXPECT_TRUE(box.m_nStyle & wxOK);
    });
    CProgressDlg& dlg = MakeDialog();
    std::string strStopped;
    auto stoppedAt = std::chrono::steady_clock::now();

    CDialogScript script(dlg);
    script
        .Then("the script runs and the clock has ticked",
              [&] { return Text(IDC_FILE_STATUS) == "Run Script." && Seconds(Text(IDC_ELAPSED_TIME)) >= 3; },
              [&] {
                  EXPECT_EQ(Text(IDC_CURRENT_FILE), P("wait.sh"));
                  Click(IDC_CANCEL);
                  EXPECT_TRUE(dlg.IsModal());
              })
        .Then("the end of the run", [&] { return IsFinished() && m_lstBoxes.size() == 1; })
        .Then("the clock stopped", [&] { return !dlg.GetDisplay().IsClockTicking(); },
              [&] {
                  // The reading is kept only after the clock has been seen to stop. The next step
                  // waits 250 ms, room for five ticks, and the text must still be the same.
                  strStopped = Text(IDC_ELAPSED_TIME);
                  stoppedAt = std::chrono::steady_clock::now();
              })
        .Then("a quarter second later", [&] { return std::chrono::steady_clock::now() - stoppedAt > std::chrono::milliseconds(250); },
              [&] {
                  EXPECT_EQ(Text(IDC_ELAPSED_TIME), strStopped);
                  Click(IDC_CANCEL);
              });

    EXPECT_EQ(dlg.RunModal(), wxID_CANCEL);
    EXPECT_TRUE(script.IsDone());
    const std::string strLog = ReadFile(LogPath());
    EXPECT_TRUE(Contains(strLog, "\r\n\r\n**** Stopped by user. ****\r\n"));
    EXPECT_FALSE(Exists(P("dst/a.txt")));   // the entry after the script never ran
}

TEST_F(ProgressDlg, StopCountingLeavesTheTotalUnknownUntilTheSummary)
{
    MakeFiveFiles();
    CProgressDlg& dlg = MakeDialog();
    CWorkerGate counting;
    CWorkerGate processing;
    // Two holds in one run: the first catches the counting before it is complete, so that Stop
    // Counting can still be clicked; the second catches the processing after one copy, when the
    // total has to read "Unknown".
    HoldAt(counting, EProgressField::FILES_LEFT, ERunPhase::COUNTING, [&] { return dlg.GetDisplay().GetFilesLeft() == 2; });
    HoldAt(processing, EProgressField::COUNTER, ERunPhase::PROCESSING,
           [&] { return dlg.GetDisplay().GetCounter(ERunCounter::COPY) == 1; });
    std::string strFilesLeft;

    CDialogScript script(dlg);
    // Both gates are registered, because a failure may come while the worker stands at either of
    // them.
    script.ReleaseOnFailure(counting);
    script.ReleaseOnFailure(processing);
    script
        .Then("the worker held while counting", [&] { return counting.IsHeld() && IsEnabled(IDC_STOP_COUNTING); },
              [&] {
                  Click(IDC_STOP_COUNTING);
                  EXPECT_FALSE(IsEnabled(IDC_STOP_COUNTING));
                  counting.Release();
              })
        .Then("processing with an unknown total", [&] { return processing.IsHeld() && Text(IDC_TOTAL_COUNT) == "Unknown"; },
              [&] {
                  EXPECT_FALSE(IsEnabled(IDC_STOP_COUNTING));
                  // The value is not known beforehand, as it depends on where the counting
                  // stopped. It is only kept, to show at the end that processing did not change
                  // it.
                  strFilesLeft = Text(IDC_FILES_LEFT);
                  processing.Release();
              })
        .Then("the end of the run", [&] { return IsFinished(); },
              [&] {
                  // The summary makes up the total from what was done: 5 copied and 0 for the
                  // three others.
                  EXPECT_EQ(Text(IDC_TOTAL_COUNT), "5");   // copy + sync + didn't sync + delete
                  EXPECT_EQ(Text(IDC_COPY_COUNT), "5");
                  EXPECT_EQ(Text(IDC_FILES_LEFT), strFilesLeft);   // not counted down
                  // Without a total the gauge has no range to move over, so it stays at 0 to the
                  // end.
                  EXPECT_EQ(Gauge().GetValue(), 0);
                  Click(IDC_CANCEL);
              });

    EXPECT_EQ(dlg.RunModal(), wxID_CANCEL);
    EXPECT_TRUE(script.IsDone());
    EXPECT_TRUE(m_lstBoxes.empty());
    EXPECT_TRUE(Exists(P("dst/e.txt")));
    EXPECT_TRUE(Contains(ReadFile(LogPath()), "Total Count: 5\r\n"));
}

TEST_F(ProgressDlg, TheLogThatCannotBeCreatedIsReportedAndEndsTheProgram)
{
    // A plain file stands where the install path below needs a folder, so "plain/logs" cannot be
    // made and the log cannot be created. Permissions would not do for this, since root passes
    // them.
    WriteFile(P("plain"), "not a folder");
    std::string strError;
    ASSERT_TRUE(m_machine.LoadText("Windows Registry Editor Version 5.00\n\n"
                                   "[HKEY_LOCAL_MACHINE\\Software\\Zellor Software\\Tarvex\\1.00]\n"
                                   "\"Install Path\"=\"" + P("plain/logs") + "\"\n", strError))
        << strError;
    MakeFiveFiles();
    ExpectBox(wxID_OK, [this](const CSeenBox& box) {
        // The dialog ends only after its message has been seen.
        EXPECT_TRUE(m_pDlg->IsModal());
        EXPECT_TRUE(Contains(box.m_strText, "The log file \"")) << box.m_strText;
        EXPECT_EQ(box.m_strCaption, "Tarvex");
        EXPECT_TRUE(box.m_nStyle & wxICON_ERROR);
    });
    CProgressDlg& dlg = MakeDialog();
    CDialogScript script(dlg);
    // This step's condition is never true, so the script can only fail by running out of time. The
    // dialog closing by itself is therefore the way to pass, and the test asks HasFailed() and not
    // IsDone().
    script.Then("the dialog closes by itself", [] { return false; });

    EXPECT_EQ(dlg.RunModal(), wxID_CANCEL);
    EXPECT_FALSE(script.HasFailed());
    // The program is ended with code 1 even though no run switch is set here.
    EXPECT_EQ(m_lstPosted, std::vector<int>{ID_APP_EXIT});
    EXPECT_EQ(m_context.m_nExitCode, 1);
    // The run stopped at the log, before any file was touched.
    EXPECT_FALSE(Exists(P("dst/a.txt")));
}

// A log that cannot be written: one box with the reason, and "/VS" ends the program with code 1.
TEST_F(ProgressDlg, ALogThatCannotBeWrittenShowsOneBoxAndEndsWithOne)
{
    m_context.m_nRunSwitches = RUN_SWITCH_VS;
    // On Linux /dev/full can be opened like any file, but every write to it fails with "No space
    // left on device". So the log is there and it is the writing that fails, unlike in the test
    // above.
    ASSERT_EQ(::symlink("/dev/full", LogPath().c_str()), 0);
    MakeFiveFiles();
    ExpectBox(wxID_OK, [this](const CSeenBox& box) {
        EXPECT_EQ(box.m_strText, "Error writing to the logfile. \"" + LogPath() + "\": No space left on device.");
        EXPECT_TRUE(box.m_nStyle & wxICON_ERROR);
    });
    CProgressDlg& dlg = MakeDialog();
    CDialogScript script(dlg);
    script.Then("the dialog closes by itself", [] { return false; });

    EXPECT_EQ(dlg.RunModal(), wxID_CANCEL);
    EXPECT_FALSE(script.HasFailed());
    EXPECT_EQ(m_lstPosted, std::vector<int>{ID_APP_EXIT});
    EXPECT_EQ(m_context.m_nExitCode, 1);
    // The failing log did not keep the files from being copied.
    EXPECT_TRUE(Exists(P("dst/a.txt")));
}

// The error question: a read-only destination makes a copy fail, for root too.
struct CQuestionCase {
    // One answer to the error question and what the run must then show. The answer is given to
    // every question; the counts are texts, compared with the dialog's fields as they stand.
    const char* m_pszName;
    int m_nAnswer;
    size_t m_nQuestions;
    const char* m_pszCopies;
    const char* m_pszErrors;
    bool m_bCanceled;
};
// Lets GoogleTest name a case in its messages; without it the structure would be printed as raw
// bytes.
void PrintTo(const CQuestionCase& test, std::ostream* pOut) { *pOut << test.m_pszName; }

class ProgressDlgQuestion : public ProgressDlg, public ::testing::WithParamInterface<CQuestionCase> {};

TEST_P(ProgressDlgQuestion, IsAskedOnTheDialogWithTheClockPaused)
{
    const CQuestionCase& test = GetParam();
    for (const char* pszName : {"a", "b", "c"})
        WriteFile(P(std::string("src/") + pszName + ".txt"), "new");
    // Two read-only destinations give two errors, one after the other, while c.txt has nothing in
    // its way. That tells a run that goes on from one that stops at the first question.
    WriteFile(P("dst/a.txt"), "old", 0444);
    WriteFile(P("dst/b.txt"), "old", 0444);
    AddCopyEntry(P("src"), P("dst"), {"*.txt"});
    AddScriptEntry("pause.sh", "sleep 0.3\n");   // the clock goes on after the answer
    CProgressDlg& dlg = MakeDialog();
    std::vector<int> lstAskedAt;
    for (size_t i = 0; i < test.m_nQuestions; ++i) {
        // Runs while the question is open, with the worker waiting for the answer, so the clock
        // can be watched from in here.
        ExpectBox(test.m_nAnswer, [&](const CSeenBox& box) {
            EXPECT_TRUE(Contains(box.m_strText, "\n  Do you want to CANCEL file processing?")) << box.m_strText;
            // The message is put together with line feeds only; a carriage return would come from
            // text in the log's form.
            EXPECT_FALSE(Contains(box.m_strText, "\r"));
            EXPECT_EQ(box.m_strCaption, "Error");
            EXPECT_TRUE(box.m_nStyle & wxYES_NO);
            EXPECT_TRUE(box.m_nStyle & wxICON_WARNING);
            // While the question is open the clock stands still (its ticks are 50 ms here).
            EXPECT_TRUE(dlg.GetDisplay().IsClockPaused());
            const std::string strAsked = Text(IDC_ELAPSED_TIME);
            // 300 ms with events handled is room for six ticks, so a clock that was still running
            // would show another time below.
            PumpEvents(std::chrono::milliseconds(300));
            EXPECT_FALSE(dlg.GetDisplay().IsClockTicking());
            EXPECT_EQ(Text(IDC_ELAPSED_TIME), strAsked);
            lstAskedAt.push_back(Seconds(strAsked));
        });
    }
    // Queued after the question, because the boxes are met in the order they are expected: first
    // the "Yes", then the notice that the run was canceled.
    if (test.m_bCanceled)
        ExpectBox(wxID_OK, [](const CSeenBox& box) { EXPECT_EQ(box.m_strText, CANCELED_TEXT); });

    CDialogScript script(dlg);
    // Waits for the boxes as well, since the notice after a cancel may still be to come when the
    // run has ended.
    script.Then("the end of the run", [&] { return IsFinished() && m_hook.AllMet(); },
                [&] {
                    EXPECT_EQ(Text(IDC_COPY_COUNT), std::string(test.m_pszCopies));
                    EXPECT_EQ(Text(IDC_ERROR_COUNT), std::string(test.m_pszErrors));
                    if (!test.m_bCanceled) {
                        // The clock went on after the last answer, through the script's 0.3 s.
                        ASSERT_FALSE(lstAskedAt.empty());
                        // The script's 0.3 seconds are about six ticks of 50 ms; asking for more
                        // than two leaves room on a slow machine.
                        EXPECT_GT(Seconds(Text(IDC_ELAPSED_TIME)), lstAskedAt.back() + 2);
                    }
                    Click(IDC_CANCEL);
                });

    EXPECT_EQ(dlg.RunModal(), wxID_CANCEL);
    EXPECT_TRUE(script.IsDone());
    EXPECT_EQ(lstAskedAt.size(), test.m_nQuestions);
    // The read-only file keeps its content whatever the answer was.
    EXPECT_EQ(ReadFile(P("dst/a.txt")), "old");
    EXPECT_EQ(Exists(P("dst/c.txt")), !test.m_bCanceled);
    EXPECT_EQ(Contains(ReadFile(LogPath()), "**** Stopped by user. ****"), test.m_bCanceled);
    EXPECT_EQ(m_context.m_nExitCode, 0);   // an interactive run keeps the program's exit code
}

// With "No" the run goes on: a.txt and b.txt fail with a question each and c.txt is copied, so 2
// questions, 1 copy, 2 errors. With "Yes" the first question ends it at a.txt: 1 question, no
// copy, 1 error.
INSTANTIATE_TEST_SUITE_P(Answers, ProgressDlgQuestion,
                         ::testing::Values(CQuestionCase{"No", wxID_NO, 2, "1", "2", false},
                                           CQuestionCase{"Yes", wxID_YES, 1, "0", "1", true}),
                         [](const auto& param) { return std::string(param.param.m_pszName); });

// "/VS" closes the dialog by itself at the end; "/VO" waits for OK. Both then end the program, with
// exit code 1 after errors, and neither refreshes the views.
struct CEndingCase {
    // One run switch, with or without an error on the way. m_bClosesItself says whether the dialog
    // goes by itself or waits for the button.
    const char* m_pszName;
    uint32_t m_nSwitches;
    bool m_bError;
    bool m_bClosesItself;
    int m_nExitCode;
};
void PrintTo(const CEndingCase& test, std::ostream* pOut) { *pOut << test.m_pszName; }

class ProgressDlgEnding : public ProgressDlg, public ::testing::WithParamInterface<CEndingCase> {};

TEST_P(ProgressDlgEnding, EndsTheProgramWithTheExitCode)
{
    const CEndingCase& test = GetParam();
    m_context.m_nRunSwitches = test.m_nSwitches;
    // The refresh option is switched on so that its absence means something: at the end only the
    // program's exit may have been posted.
    SetOptFlags(OPT_REFRESH_VIEWS);
    WriteFile(P("src/a.txt"), "new");
    WriteFile(P("src/b.txt"), "new");
    // With the error wanted, a.txt meets a read-only destination and asks its question; the "No"
    // expected below lets the run go on to b.txt.
    if (test.m_bError)
        WriteFile(P("dst/a.txt"), "old", 0444);
    else
        MakeFolder(P("dst"));
    AddCopyEntry(P("src"), P("dst"), {"*.txt"});
    if (test.m_bError)
        ExpectBox(wxID_NO);
    CProgressDlg& dlg = MakeDialog();
    // Set by the first step and read by the second, which wants 200 ms to pass, so that a dialog
    // closing by itself a little late would be caught.
    std::chrono::steady_clock::time_point finishedAt;

    CDialogScript script(dlg);
    if (test.m_bClosesItself) {
        script.Then("the dialog closes by itself", [] { return false; });
    } else {
        script.Then("the end of the run", [&] { return IsFinished(); },
                    [&] { finishedAt = std::chrono::steady_clock::now(); })
            .Then("still open a moment later",
                  [&] { return std::chrono::steady_clock::now() - finishedAt > std::chrono::milliseconds(200); },
                  [&] {
                      EXPECT_TRUE(dlg.IsModal());
                      // The exit is posted when the dialog closes, so nothing may be there while
                      // it waits.
                      EXPECT_TRUE(m_lstPosted.empty());
                      Click(IDC_CANCEL);
                  });
    }

    EXPECT_EQ(dlg.RunModal(), wxID_CANCEL);
    EXPECT_FALSE(script.HasFailed());
    EXPECT_EQ(m_lstPosted, std::vector<int>{ID_APP_EXIT});
    EXPECT_EQ(m_context.m_nExitCode, test.m_nExitCode);
    // Checked in all cases: b.txt is copied even when a.txt before it failed.
    EXPECT_EQ(ReadFile(P("dst/b.txt")), "new");
}

// The exit code follows the errors and not the switch: 1 in both cases with an error, 0 in the one
// without.
INSTANTIATE_TEST_SUITE_P(Switches, ProgressDlgEnding,
                         ::testing::Values(CEndingCase{"VsAfterAnError", RUN_SWITCH_VS, true, true, 1},
                                           CEndingCase{"VsWithoutErrors", RUN_SWITCH_VS, false, true, 0},
                                           CEndingCase{"VoAfterAnError", RUN_SWITCH_VO, true, false, 1}),
                         [](const auto& param) { return std::string(param.param.m_pszName); });

TEST_F(ProgressDlg, TheProgramsWayQueuesExitToTheMainWindowAfterTheLoop)
{
    m_context.m_nRunSwitches = RUN_SWITCH_VS;
    MakeFiveFiles();
    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "main");
    std::vector<int> lstMenuIds;
    pFrame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { lstMenuIds.push_back(event.GetId()); });
    // With these arguments the dialog sends its command to the frame as the program does, and
    // m_lstPosted is not used; the frame's menu handler above collects what arrives.
    CProgressDlg& dlg = MakeDialog(pFrame, false);
    CDialogScript script(dlg);
    script.Then("the dialog closes by itself", [] { return false; });

    EXPECT_EQ(dlg.RunModal(), wxID_CANCEL);
    EXPECT_TRUE(lstMenuIds.empty());   // queued, not handled inside the dialog's loop
    // The dialog is gone before the events are pumped, so the exit command must reach the frame
    // without needing it.
    DeleteDialog();
    PumpEvents();
    // The frame hears the menu id made from the command, so the expected value goes through the
    // same ToMenuId.
    EXPECT_EQ(lstMenuIds, std::vector<int>{ToMenuId(ID_APP_EXIT)});
    EXPECT_EQ(m_context.m_nExitCode, 0);
    DestroyTopLevel(pFrame);
}

namespace {

// A preview in the window ("/VO --preview"): the run's counts, nothing copied, and View Log opens
// the preview's own log, not the last run's.
TEST_F(ProgressDlg, APreviewShowsTheRunAndViewLogOpensItsOwnLog)
{
    // The preview switch is combined with "/VO", so the dialog waits at the end and View Log can
    // be clicked.
    m_context.m_nRunSwitches = RUN_SWITCH_VO | RUN_SWITCH_PREVIEW;
    MakeFiveFiles();
    CProgressDlg& dlg = MakeDialog();
    const std::string strPreviewLog = P("logs/job.preview.log");
    CDialogScript script(dlg);
    script.Then("the end of the preview", [&] { return IsFinished(); },
                [&] {
                    // The counts are those a real run would end with, although no file is copied.
                    EXPECT_EQ(Text(IDC_COPY_COUNT), "5");
                    Click(IDC_VIEW_LOG);
                    EXPECT_EQ(m_lstViewed, std::vector<std::string>{strPreviewLog});
                    Click(IDC_CANCEL);
                });
    EXPECT_EQ(dlg.RunModal(), wxID_CANCEL);
    EXPECT_FALSE(script.HasFailed());
    EXPECT_EQ(m_lstPosted, std::vector<int>{ID_APP_EXIT});
    EXPECT_EQ(m_context.m_nExitCode, 0);
    EXPECT_EQ(ListFolder(P("dst")), "");
    EXPECT_FALSE(Exists(LogPath()));
    EXPECT_TRUE(Contains(ReadFile(strPreviewLog), "Copy Count: 5\r\n"));
    // A real run stores its log's path here; a preview must leave the setting empty, so that it
    // still stands for the last real run.
    EXPECT_EQ(m_settings.ReadInstallValue(EInstallValue::LOG_FILE), "");
}

} // namespace
