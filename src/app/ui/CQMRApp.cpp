#include "app/ui/CQMRApp.h"

#include "app/CCommandLine.h"
#include "settings/CSettingsStore.h"
#include "app/FileAssociation.h"
#include "app/FirstStart.h"
#include "app/UnattendedRun.h"
#include "app/ui/CAppCommands.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CentredMessageBox.h"
#include "app/ui/SplashScreen.h"
#include "app/ui/SetupDialogsInstall.h"
#include "model/ui/CQMRDoc.h"
#include "platform/Paths.h"
#include "resources/CommandIds.h"
#include "resources/DisplayText.h"
#include "runner/ui/ProgressDialogFactory.h"

#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/log.h>

#include <cstdio>

namespace {

constexpr int SPLASH_MILLISECONDS = 2500;

} // namespace

CQMRApp::CQMRApp(const CCommandLine& commandLine, int* pnResult)
    : m_pnResult(pnResult)
    , m_nSwitches(commandLine.m_nRunSwitches)
    , m_nTimeTolerance(commandLine.m_nTimeTolerance)
    , m_nThreads(commandLine.m_nThreads)
    , m_strBatchFile(commandLine.m_strBatchFile)
{
}

CQMRApp::~CQMRApp() = default;

bool CQMRApp::OnInit()
{
    // The toolkit is up: wx's own messages may show in boxes again (standard error held them until now).
    *m_pnResult = 0;
    delete wxLog::SetActiveTarget(nullptr);
    SetAppName("Tarvex");
    SetAppDisplayName("Tarvex");
    m_context.m_nRunSwitches = m_nSwitches;
    m_context.m_nTimeTolerance = m_nTimeTolerance;
    m_context.m_nThreads = m_nThreads;
    m_messages.SetOwnerFinder([this] { return GetStartupOwner(); });
    // A switch means an unattended run: no splash, a minimised window, the run started at once.
    const bool bSwitch = m_context.m_nRunSwitches != 0;
    if (!bSwitch)
        ShowSplash();

    // Settings; the first start in this account writes the installation key. Reading "Help File"
    // is the first use of that key: without it the settings show their message and end the program.
    m_pStore = std::make_unique<CSettingsStore>(&m_messages);
    m_context.m_pSettings = &m_pStore->GetSettings();
    std::string strError;
    if (!EnsureInstallation(m_pStore->GetMachineHive(), GetInstalledHelpFile(), strError))
        std::fprintf(stderr, "tarvex: %s\n", strError.c_str());
    m_context.m_strHelpFile = m_context.GetSettings().ReadInstallValue(EInstallValue::HELP_FILE);

    wxFileSystem::AddHandler(new wxZipFSHandler);
    RegisterFileType();

    m_pDoc = std::make_unique<CQMRDoc>(m_context);
    m_pCommands = std::make_unique<CAppCommands>(m_context, *m_pDoc);
    m_pDoc->SetProgressDialogFactory(MakeProgressDialogFactory());
    InstallSetupDialogs(*m_pDoc);
    m_pFrame = new CMainFrame(m_context, *m_pDoc, m_pCommands.get());
    m_pCommands->SetFrame(m_pFrame);
    SetTopWindow(m_pFrame);

    if (!OpenStartDocument()) {
        *m_pnResult = 1;
        m_pFrame->Destroy();
        m_pFrame = nullptr;
        return false;
    }
    m_pFrame->ShowAtStart(bSwitch);
    // Without a window manager the newest window is on top: the splash stays above the frame.
    if (m_pSplash != nullptr)
        m_pSplash->Raise();
    if (bSwitch)
        wxQueueEvent(m_pFrame, new wxCommandEvent(wxEVT_MENU, ID_START_BATCH));
    return true;
}

int CQMRApp::OnRun()
{
    const int nLoop = wxApp::OnRun();
    *m_pnResult = m_context.m_nExitCode > 0 ? m_context.m_nExitCode : nLoop;
    return *m_pnResult;
}

int CQMRApp::OnExit()
{
    m_pFrame = nullptr;
    m_pCommands.reset();
    m_pDoc.reset();
    return wxApp::OnExit();
}

wxWindow* CQMRApp::GetStartupOwner() const
{
    if (m_pSplash != nullptr)
        return m_pSplash;
    return m_pFrame != nullptr && m_pFrame->IsShownOnScreen() ? m_pFrame : nullptr;
}

void CQMRApp::ShowSplash()
{
    // Destroys itself when the time is up (or on a click).
    m_pSplash = ShowSplashScreen(SPLASH_MILLISECONDS);
    m_pSplash->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        if (event.GetWindow() == m_pSplash)
            m_pSplash = nullptr;
        event.Skip();
    });
}

void CQMRApp::RegisterFileType()
{
    // The desktop's association of *.qmr with this program; a failure only costs the association.
    const std::string strDataHome = platform::GetDataHome();
    association::CResult result;
    if (!association::WriteFileAssociation(strDataHome, association::GetProgramPath(), result))
        std::fprintf(stderr, "tarvex: %s\n", result.m_strError.c_str());
    association::RefreshDesktopCaches(strDataHome, result);
}

bool CQMRApp::OpenStartDocument()
{
    if (m_strBatchFile.empty())
        return m_pDoc->OnNewDocument();
    std::string strError;
    if (!m_pDoc->OnOpenDocument(m_strBatchFile, strError)) {
        ShowCentredMessage(GetStartupOwner(), ToDisplayText(strError), "Tarvex", wxOK | wxICON_ERROR);
        return false;
    }
    m_pDoc->GetRecentFiles().Add(m_strBatchFile);
    m_pDoc->GetRecentFiles().Save(m_context.GetSettings());
    m_pDoc->NotifyChanged();
    return true;
}
