/*
 * Runs a CRunDriver in preview mode over a batch, or over a copy of one entry, and shows its
 * decisions while it is still working. StartPreview gives the driver m_rows as its decision sink;
 * a timer then pulls new rows into m_lstView, the row indexes that the list draws and the CSV
 * export writes. Filter and sort changes rebuild those indexes and leave the stored rows alone.
 * The ended phase, Start, Close and the destructor go through StopAndJoin, which detaches the
 * display from the driver before the driver is released.
 */
#include "runner/ui/CPreviewDlg.h"

#include "model/CBatch.h"
#include "resources/DisplayText.h"
#include "resources/HelpPages.h"
#include "resources/HelpTopics.h"
#include "runner/CRunDriver.h"
#include "runner/PreviewExport.h"
#include "runner/RunMode.h"
#include "runner/RunSettings.h"
#include "runner/ui/CPreviewList.h"
#include "settings/CAppContext.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/gdicmn.h>

#include <algorithm>

namespace {

constexpr int64_t SORT_INTERVAL_MS = 1000;   // a sorted view takes new rows at most this often while the walk goes on

// Text for a size in steps of 1024: 1023 gives "1023 bytes", 1536 gives "1.5 KB".
std::string Bytes(uint64_t qwBytes)
{
    if (qwBytes < 1024)
        return std::to_string(qwBytes) + " bytes";
    const char* UNITS[] = {"KB", "MB", "GB", "TB"};
    double dValue = static_cast<double>(qwBytes) / 1024.0;
    size_t nUnit = 0;
    // The index stops at the last unit however large the value still is, so 2048 TB prints as
    // "2048.0 TB" and UNITS is not read past its end.
    while (dValue >= 1024.0 && nUnit + 1 < std::size(UNITS)) {
        dValue /= 1024.0;
        ++nUnit;
    }
    char szBuffer[32];
    std::snprintf(szBuffer, sizeof szBuffer, "%.1f %s", dValue, UNITS[nUnit]);
    return szBuffer;
}

// One summary line: the log's counts, then files and bytes per group.
std::string SummaryLine(const std::string& strWhat, const CPreviewSummary& summary)
{
    std::string strLine = strWhat + ": ";
    const std::pair<const char*, ERunCounter> COUNTS[] = {
        {"Copy", ERunCounter::COPY},     {"Sync", ERunCounter::SYNC},     {"Didn't Sync", ERunCounter::DIDNT_SYNC},
        {"Backup", ERunCounter::BACKUP}, {"Delete", ERunCounter::DELETE}, {"Error", ERunCounter::ERROR_COUNT},
    };
    for (size_t n = 0; n < std::size(COUNTS); ++n) {
        if (n != 0)
            strLine += ", ";
        strLine += std::string(COUNTS[n].first) + " Count " +
                   std::to_string(summary.m_anCounts[static_cast<size_t>(COUNTS[n].second)]);
    }
    strLine += ".";
    // Groups without rows are left out, and so is the error group, since errors are already given
    // above as Error Count. Three unchanged files of 1536 bytes in all add "  Unchanged: 3, 1.5
    // KB.".
    for (int n = 0; n < PREVIEW_CATEGORY_COUNT; ++n) {
        const auto nCategory = static_cast<EPreviewCategory>(n);
        const int64_t nRows = summary.m_anRows[static_cast<size_t>(n)];
        if (nRows == 0 || nCategory == EPreviewCategory::ERROR)
            continue;
        std::string strName(CategoryName(nCategory));
        if (nCategory == EPreviewCategory::UNCHANGED)
            strName = "Unchanged";
        strLine += "  " + strName + ": " + std::to_string(nRows) + ", " + Bytes(summary.m_aqwBytes[static_cast<size_t>(n)]) + ".";
    }
    return strLine;
}

} // namespace

// Members are initialised in the order the class declares them, so m_pEntryBatch must stay
// declared before m_batch, which binds to it. m_nEntryBase keeps the entry's index in the full
// batch, because in the copy that entry has index 0.
CPreviewDlg::CPreviewDlg(wxWindow* pParent, const CBatch& batch, CAppContext& context, int nOnlyEntry)
    : wxDialog(pParent, wxID_ANY, "Preview", wxDefaultPosition, wxSize(1200, 680),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      m_context(context),
      m_pEntryBatch(nOnlyEntry >= 0 ? std::make_unique<CBatch>() : nullptr),
      m_batch(m_pEntryBatch ? *m_pEntryBatch : batch),
      m_nEntryBase(nOnlyEntry >= 0 ? nOnlyEntry : 0),
      m_timer(this)
{
    // The copy takes over the batch's file path and the one entry. An index past the end leaves it
    // with no entry at all.
    if (m_pEntryBatch) {
        m_pEntryBatch->m_strFilePath = batch.m_strFilePath;
        if (nOnlyEntry < batch.GetEntryCount())
            m_pEntryBatch->AppendEntry(std::make_unique<CDirCopy>(batch.GetEntry(nOnlyEntry)));
        SetTitle(wxString::Format("Preview of Entry %d", nOnlyEntry + 1));
    }
    CreateControls(batch, nOnlyEntry);
    // As large as asked, but never beyond the screen.
    const wxRect rcScreen = wxGetClientDisplayRect();
    // On a screen area of 1000 by 700 this gives 950 by 630; the limits are 95% of the width and
    // 90% of the height.
    SetSize(std::min(1200, rcScreen.width * 19 / 20), std::min(680, rcScreen.height * 9 / 10));
    CentreOnScreen();
    m_display.SetBoxParent(this);
    BindHelpKey(this, help::IDD_PREVIEW);
    // The listener has to be in place before StartPreview, because the ended phase is what joins
    // the worker and enables Save As.
    m_display.SetPhaseListener([this](ERunPhase nPhase) { OnPhase(nPhase); });
    Bind(wxEVT_TIMER, &CPreviewDlg::OnTimer, this, m_timer.GetId());
    Bind(wxEVT_CLOSE_WINDOW, &CPreviewDlg::OnCloseWindow, this);
    // Skip keeps the dialog's own initialisation. CallAfter queues the start, so it runs from the
    // event loop after this handler has returned.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        CallAfter([this] { StartPreview(); });
    });
    // The default chooser, which SetSavePathChooser can replace. Filter index 0 is CSV and 1 the
    // log, so "out" picked under the log filter becomes "out.log".
    m_fnChooseSavePath = [](wxWindow* pWindow, std::string& strPath) {
        wxFileDialog dlg(pWindow, "Save Preview As", wxEmptyString, "preview.csv",
                         "CSV files (*.csv)|*.csv|Preview log (*.log)|*.log", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dlg.ShowModal() != wxID_OK)
            return false;
        strPath = dlg.GetPath().utf8_string();
        // The log chosen by its filter: the name says so (Save As tells the two apart by it).
        if (dlg.GetFilterIndex() == 1 && !wxString(dlg.GetPath()).Lower().EndsWith(".log"))
            strPath += ".log";
        return true;
    };
}

// The worker writes into m_rows and m_display, so it must be joined while both still exist. If a
// button has already joined it, StopAndJoin returns at once.
CPreviewDlg::~CPreviewDlg()
{
    m_timer.Stop();
    StopAndJoin();
}

void CPreviewDlg::CreateControls(const CBatch& batch, int nOnlyEntry)
{
    auto* pTop = new wxBoxSizer(wxVERTICAL);

    auto* pProgress = new wxBoxSizer(wxHORIZONTAL);
    m_pStatus = new wxStaticText(this, wxID_ANY, "Counting files...");
    // The range of 1000 is the scale UpdateStatus computes positions in; change both together.
    m_pGauge = new wxGauge(this, wxID_ANY, 1000, wxDefaultPosition, wxSize(220, -1));
    m_pStop = new wxButton(this, ID_PREVIEW_STOP, "Stop");
    pProgress->Add(m_pStatus, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    pProgress->Add(m_pGauge, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    pProgress->Add(m_pStop, 0, wxALIGN_CENTER_VERTICAL);
    pTop->Add(pProgress, 0, wxEXPAND | wxALL, 8);

    m_pSummary = new wxStaticText(this, wxID_ANY, " ", wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_END);
    pTop->Add(m_pSummary, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* pBoxes = new wxBoxSizer(wxHORIZONTAL);
    pBoxes->Add(new wxStaticText(this, wxID_ANY, "Show:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // Box n stands for category n in its id, in m_apCategories and as bit n of the filter mask, so
    // the three follow the order of EPreviewCategory.
    for (int n = 0; n < PREVIEW_CATEGORY_COUNT; ++n) {
        const auto nCategory = static_cast<EPreviewCategory>(n);
        auto* pBox = new wxCheckBox(this, ID_PREVIEW_CATEGORY_FIRST + n, wxString::FromUTF8(std::string(CategoryName(nCategory))) + " (0)");
        pBox->SetValue(nCategory != EPreviewCategory::UNCHANGED);
        pBox->Bind(wxEVT_CHECKBOX, &CPreviewDlg::OnFilterChanged, this);
        m_apCategories[static_cast<size_t>(n)] = pBox;
        pBoxes->Add(pBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    }
    pTop->Add(pBoxes, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    auto* pFilters = new wxBoxSizer(wxHORIZONTAL);
    pFilters->Add(new wxStaticText(this, wxID_ANY, "Entry:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pEntryFilter = new wxChoice(this, ID_PREVIEW_ENTRY_FILTER, wxDefaultPosition, wxSize(320, -1));
    // A disabled choice is also the sign that one entry is previewed alone: CurrentFilter and
    // UpdateCounts test IsEnabled before they use the selection.
    if (nOnlyEntry >= 0) {
        const std::string strSource = nOnlyEntry < batch.GetEntryCount() ? batch.GetEntry(nOnlyEntry).m_strSource : "";
        m_pEntryFilter->Append(wxString::Format("%d: ", nOnlyEntry + 1) + ToDisplayText(strSource));
        m_pEntryFilter->Disable();
    } else {
        // "All entries" takes position 0, so selection minus 1 is the entry's index, and -1 means
        // no restriction.
        m_pEntryFilter->Append("All entries");
        for (int n = 0; n < batch.GetEntryCount(); ++n)
            m_pEntryFilter->Append(wxString::Format("%d: ", n + 1) + ToDisplayText(batch.GetEntry(n).m_strSource));
    }
    m_pEntryFilter->SetSelection(0);
    m_pEntryFilter->Bind(wxEVT_CHOICE, &CPreviewDlg::OnFilterChanged, this);
    pFilters->Add(m_pEntryFilter, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    pFilters->Add(new wxStaticText(this, wxID_ANY, "Path contains:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // The filter applies as it is typed; Enter there is its own and starts no run.
    m_pTextFilter = new wxTextCtrl(this, ID_PREVIEW_TEXT_FILTER, wxString(), wxDefaultPosition, wxDefaultSize,
                                   wxTE_PROCESS_ENTER);
    m_pTextFilter->Bind(wxEVT_TEXT, &CPreviewDlg::OnFilterChanged, this);
    m_pTextFilter->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) {});
    pFilters->Add(m_pTextFilter, 1, wxALIGN_CENTER_VERTICAL);
    pTop->Add(pFilters, 0, wxEXPAND | wxALL, 8);

    m_pList = new CPreviewList(this, m_rows, m_nEntryBase);
    // The list keeps this pointer, so m_lstView may change its contents but has to be followed by
    // ViewChanged.
    m_pList->SetView(&m_lstView);
    m_pList->SetColumnClickHandler([this](EPreviewColumn nColumn) { ClickColumn(nColumn); });
    pTop->Add(m_pList, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
    pButtons->Add(new wxStaticText(this, wxID_ANY,
                                   "Start runs the batch file now: the run decides again against the disk as it then stands."),
                  1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_pStart = new wxButton(this, wxID_OK, "Start");
    m_pSaveAs = new wxButton(this, ID_PREVIEW_SAVE_AS, "Save As...");
    auto* pClose = new wxButton(this, wxID_CLOSE, "Close");
    pButtons->Add(m_pStart, 0, wxRIGHT, 6);
    pButtons->Add(m_pSaveAs, 0, wxRIGHT, 6);
    pButtons->Add(pClose, 0);
    pTop->Add(pButtons, 0, wxEXPAND | wxALL, 8);
    // Stays disabled until OnPhase has joined the worker, when the rows and the log no longer
    // grow.
    m_pSaveAs->Disable();

    m_pStop->Bind(wxEVT_BUTTON, &CPreviewDlg::OnStop, this);
    m_pStart->Bind(wxEVT_BUTTON, &CPreviewDlg::OnStart, this);
    m_pSaveAs->Bind(wxEVT_BUTTON, &CPreviewDlg::OnSaveAs, this);
    pClose->Bind(wxEVT_BUTTON, &CPreviewDlg::OnClose, this);
    // Enter and Escape press Close: a run, which may replace and delete files, starts only from
    // Start itself, never from a stray Enter.
    pClose->SetDefault();
    SetEscapeId(wxID_CLOSE);
    SetSizer(pTop);
    SetMinSize(wxSize(760, 420));
}

// The guard makes a second call harmless, whether it comes from the init event or from outside.
// Rows, display and batch are handed to the driver by reference or pointer, so they have to
// outlive it.
void CPreviewDlg::StartPreview()
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    CRunOptions options = ReadRunOptions(m_context.GetSettings(), RUN_SWITCH_PREVIEW, m_context.m_nTimeTolerance,
                                         m_context.m_nThreads);
    // Errors are listed and logged; no question stops the walk for each.
    options.m_dwOptFlags |= OPT_SUPPRESS_ERROR_BOXES;
    options.m_pDecisionSink = &m_rows;
    m_pDriver = std::make_unique<CRunDriver>(m_batch, m_display, std::move(options));
    // The display now points into the driver's flags; StopAndJoin takes the pointer back before it
    // deletes the driver.
    m_display.SetStopFlag(&m_pDriver->GetFlags().m_bStop);
    m_timer.Start(REFRESH_INTERVAL_MS);
    if (!m_pDriver->Start()) {
        // The log cannot be created: the message has been shown; nothing was decided.
        m_bEnded = true;
        m_timer.Stop();
        m_pStop->Disable();
        m_pStatus->SetLabel("The preview did not start.");
        return;
    }
    m_strLogPath = m_pDriver->GetLogPath();
}

// Safe to repeat: without a driver it returns at once. The order matters: the join comes first, so
// the worker is done with display and rows; then the stop flag pointer is cleared and the log path
// read, both before reset destroys the driver they come from.
void CPreviewDlg::StopAndJoin()
{
    if (m_pDriver == nullptr)
        return;
    m_pDriver->RequestStop();
    m_pDriver->Close();   // joins the worker
    m_display.StopClock();
    m_display.SetStopFlag(nullptr);
    m_strLogPath = m_pDriver->GetLogPath();
    m_pDriver.reset();
}

// Reads the controls into a filter. With boxes 0 and 2 checked the mask is 1 | 4 = 5; with no box
// checked it is 0. Selection 3 becomes entry index 2, and selection 0 becomes -1.
CPreviewFilter CPreviewDlg::CurrentFilter() const
{
    CPreviewFilter filter;
    filter.m_dwCategories = 0;
    for (int n = 0; n < PREVIEW_CATEGORY_COUNT; ++n) {
        if (m_apCategories[static_cast<size_t>(n)]->GetValue())
            filter.m_dwCategories |= 1u << n;
    }
    filter.m_nEntry = m_pEntryFilter->IsEnabled() ? m_pEntryFilter->GetSelection() - 1 : -1;
    filter.m_strText = m_pTextFilter->GetValue().utf8_string();
    return filter;
}

// Builds the view anew from all rows for the current filter and sort. Used when either changes,
// and by TakeNewRows when the view is sorted.
void CPreviewDlg::RebuildView()
{
    // The count is taken before Select because the worker may add rows in between. If it reads 100
    // and Select also finds rows 100 to 102, those are dropped here and taken by the next
    // TakeNewRows; kept, they would be listed twice.
    m_nSeen = m_rows.GetCount();
    m_lstView = m_rows.Select(CurrentFilter(), 0);
    m_lstView.erase(std::remove_if(m_lstView.begin(), m_lstView.end(), [this](uint32_t n) { return n >= m_nSeen; }),
                    m_lstView.end());
    const int64_t nStartMs = wxGetLocalTimeMillis().GetValue();
    // Select's result serves as it is for ascending walk order. Descending order needs the sort.
    if (m_nSortColumn != EPreviewColumn::ORDER || !m_bAscending)
        m_rows.Sort(m_lstView, m_nSortColumn, m_bAscending);
    m_nLastSortMs = wxGetLocalTimeMillis().GetValue();
    // A long sort waits longer before the next one, so that the window stays live while the walk goes on.
    m_nSortPauseMs = std::max<int64_t>(SORT_INTERVAL_MS, 4 * (m_nLastSortMs - nStartMs));
    m_pList->ViewChanged();
    UpdateCounts();
    UpdateStatus();
}

// Brings rows added since m_nSeen into the view. In walk order they are filtered and appended,
// which leaves the rows already listed untouched; in a sorted view a new row may belong anywhere,
// so the view is rebuilt. bFinal skips the pause between sorts, because no timer tick follows to
// catch up.
void CPreviewDlg::TakeNewRows(bool bFinal)
{
    const size_t nCount = m_rows.GetCount();
    if (nCount == m_nSeen)
        return;
    const bool bSorted = m_nSortColumn != EPreviewColumn::ORDER || !m_bAscending;
    // Returning early leaves m_nSeen as it was, so the waiting rows are still counted as new on a
    // later tick.
    if (bSorted) {
        // Sorting again costs the whole view: at most once a second while the walk goes on.
        if (!bFinal && wxGetLocalTimeMillis().GetValue() - m_nLastSortMs < m_nSortPauseMs)
            return;
        RebuildView();
        return;
    }
    std::vector<uint32_t> lstNew = m_rows.Select(CurrentFilter(), m_nSeen);
    // Rows that arrived after nCount was read are left for the next call, as m_nSeen moves to
    // nCount and no further.
    lstNew.erase(std::remove_if(lstNew.begin(), lstNew.end(), [nCount](uint32_t n) { return n >= nCount; }), lstNew.end());
    m_nSeen = nCount;
    m_lstView.insert(m_lstView.end(), lstNew.begin(), lstNew.end());
    m_pList->ViewChanged();
    UpdateCounts();
}

// The counts depend on the chosen entry alone, not on the check boxes or the path text, so a
// hidden group still shows how many rows it has.
void CPreviewDlg::UpdateCounts()
{
    // In a one-entry preview the rows carry index 0. For the fifth entry m_nEntryBase is 4, so the
    // summary below reads "Entry 5".
    const int nEntry = m_pEntryFilter->IsEnabled() ? m_pEntryFilter->GetSelection() - 1 : (m_pEntryBatch ? 0 : -1);
    const CPreviewSummary summary = m_rows.GetSummary(nEntry);
    for (int n = 0; n < PREVIEW_CATEGORY_COUNT; ++n) {
        const wxString strLabel = wxString::FromUTF8(std::string(CategoryName(static_cast<EPreviewCategory>(n)))) +
                                  wxString::Format(" (%lld)", static_cast<long long>(summary.m_anRows[static_cast<size_t>(n)]));
        // This runs on timer ticks that bring rows, so labels that have not changed are left alone
        // to spare repainting.
        if (m_apCategories[static_cast<size_t>(n)]->GetLabel() != strLabel)
            m_apCategories[static_cast<size_t>(n)]->SetLabel(strLabel);
    }
    std::string strWhat = nEntry >= 0 ? "Entry " + std::to_string(nEntry + m_nEntryBase + 1) : std::string("Batch");
    const wxString strSummary = wxString::FromUTF8(SummaryLine(strWhat, summary));
    if (m_pSummary->GetLabel() != strSummary) {
        m_pSummary->SetLabel(strSummary);
        m_pSummary->SetToolTip(strSummary);
    }
    Layout();
}

void CPreviewDlg::UpdateStatus()
{
    wxString strStatus;
    const ERunPhase nPhase = m_display.GetPhase();
    const uint32_t nUpper = m_display.GetProgressUpper();
    const uint32_t nPos = m_display.GetProgressPos();
    // m_bEnded is tested first, so the closing text wins over whatever phase the display last
    // reported.
    if (m_bEnded) {
        strStatus = wxString::Format("Preview done: %zu decisions, %zu shown. Nothing was changed.", m_rows.GetCount(),
                                     m_lstView.size());
        m_pGauge->SetValue(m_pGauge->GetRange());
    } else if (nPhase == ERunPhase::COUNTING || nPhase == ERunPhase::READY) {
        strStatus = "Counting files...";
        m_pGauge->Pulse();
    } else {
        strStatus = wxString::Format("Deciding: %u of %s files, %zu decisions so far.", nPos,
                                     wxString::FromUTF8(m_display.GetTotal()), m_rows.GetCount());
        // With a total of 0 the gauge stays where it is, which avoids a division by zero. 2500 of
        // 10000 files gives 250. The product is formed in 64 bits, because 32 bits would overflow
        // from about 4.3 million files.
        if (nUpper > 0)
            m_pGauge->SetValue(static_cast<int>(static_cast<uint64_t>(nPos) * 1000 / nUpper));
    }
    if (m_pStatus->GetLabel() != strStatus)
        m_pStatus->SetLabel(strStatus);
}

// The status is refreshed even when TakeNewRows puts off a sort, so the number of decisions goes
// on rising while the list waits.
void CPreviewDlg::OnTimer(wxTimerEvent&)
{
    TakeNewRows(false);
    UpdateStatus();
}

// Finishes the preview once; later calls stop at m_bEnded. The worker is joined before the last
// TakeNewRows, so that call sees the complete set of rows.
void CPreviewDlg::OnPhase(ERunPhase nPhase)
{
    if (nPhase != ERunPhase::ENDED || m_bEnded)
        return;
    m_timer.Stop();
    StopAndJoin();
    m_bEnded = true;
    TakeNewRows(true);
    // TakeNewRows returns early when no row is new, so counts and status are brought up to date
    // here in any case.
    UpdateCounts();
    UpdateStatus();
    m_pStop->Disable();
    m_pSaveAs->Enable();
}

void CPreviewDlg::OnFilterChanged(wxCommandEvent&) { RebuildView(); }

// A new column starts ascending. As the view begins in ascending walk order, the first click on
// "#" turns it to descending.
void CPreviewDlg::ClickColumn(EPreviewColumn nColumn)
{
    if (nColumn == m_nSortColumn)
        m_bAscending = !m_bAscending;
    else
        m_nSortColumn = nColumn, m_bAscending = true;
    m_pList->ShowSortIndicator(m_nSortColumn, m_bAscending);
    RebuildView();
}

// Asks the worker to stop and returns without waiting; the join is left to OnPhase when the ended
// phase arrives.
void CPreviewDlg::OnStop(wxCommandEvent&)
{
    if (m_pDriver != nullptr)
        m_pDriver->RequestStop();
    m_pStop->Disable();
}

// The preview's worker is joined before the dialog returns wxID_OK, so it is no longer running
// when the caller acts on that code.
void CPreviewDlg::OnStart(wxCommandEvent&)
{
    m_timer.Stop();
    StopAndJoin();
    EndWith(wxID_OK);
}

void CPreviewDlg::EndWith(int nCode)
{
    SetReturnCode(nCode);
    // EndModal is valid only while ShowModal is running. The return code is set beforehand, so it
    // can be read in both cases.
    if (IsModal())
        EndModal(nCode);
    else
        Hide();
}

void CPreviewDlg::OnSaveAs(wxCommandEvent&)
{
    std::string strPath;
    // An empty chooser, a cancelled one and an empty path all end here without a message.
    if (!m_fnChooseSavePath || !m_fnChooseSavePath(this, strPath) || strPath.empty())
        return;
    std::string strError;
    // The size test comes first because size minus 4 would wrap round for a shorter name such as
    // "ab". "a.log" selects the log, "a.csv" the table.
    const bool bLog = strPath.size() >= 4 && strPath.compare(strPath.size() - 4, 4, ".log") == 0;
    // The CSV takes m_lstView and so follows the filter and sort on screen; the log is written
    // from the run's log file, where neither plays a part.
    const bool bSaved = bLog ? SavePreviewLog(m_strLogPath, strPath, strError)
                             : SavePreviewCsv(m_rows, m_lstView, strPath, strError);
    if (!bSaved) {
        wxMessageDialog box(this, "\"" + ToDisplayText(strPath) + "\" was not written: " + wxString::FromUTF8(strError),
                            "Preview", wxOK | wxICON_ERROR);
        box.ShowModal();
    }
}

void CPreviewDlg::OnClose(wxCommandEvent&)
{
    m_timer.Stop();
    StopAndJoin();
    EndWith(wxID_CLOSE);
}

// The event is not skipped, so the default close handling does not run; EndWith ends the window,
// and destroying it remains with its owner.
void CPreviewDlg::OnCloseWindow(wxCloseEvent&)
{
    m_timer.Stop();
    StopAndJoin();
    EndWith(wxID_CLOSE);
}
