#pragma once
// The application object of the window program: start-up (switches, splash, settings and the
// first-start set-up, the file association, the document, the main window, the batch file of the
// command line, the posted Start after a switch) and the exit code. The run switches and the exit
// code live in its CAppContext, which the document and the panes reach. User-interface thread only.
#include "settings/CAppContext.h"
#include "app/ui/CWxMessageSink.h"

#include <wx/app.h>

#include <memory>
#include <string>

class CAppCommands;
class CCommandLine;
class CMainFrame;
class CQMRDoc;
class CQMRView;
class CSettingsStore;

class CQMRApp : public wxApp {
public:
    // pnResult receives the process exit code; it is set (0) as soon as the toolkit has started.
    CQMRApp(const CCommandLine& commandLine, int* pnResult);
    ~CQMRApp() override;

    bool OnInit() override;
    // The exit code: m_nExitCode when above 0, else the loop's own.
    int OnRun() override;
    int OnExit() override;

    CAppContext& GetContext() { return m_context; }
    CQMRDoc* GetDocument() const { return m_pDoc.get(); }

private:
    void ShowSplash();
    // What a box stands on: the splash while it stands, else the frame once shown, else none (the
    // screen's middle).
    wxWindow* GetStartupOwner() const;
    void RegisterFileType();
    bool OpenStartDocument();

    int* m_pnResult;
    uint32_t m_nSwitches;
    int32_t m_nTimeTolerance;
    int m_nThreads;
    std::string m_strBatchFile;
    CWxMessageSink m_messages;
    std::unique_ptr<CSettingsStore> m_pStore;
    CAppContext m_context;
    std::unique_ptr<CQMRDoc> m_pDoc;
    std::unique_ptr<CAppCommands> m_pCommands;
    CMainFrame* m_pFrame = nullptr;
    wxWindow* m_pSplash = nullptr;   // until it closes itself
};
