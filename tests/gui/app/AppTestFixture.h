#pragma once
// What the window tests of the application shell share: settings over in-memory hives (with the
// installation key the first start writes), the context, the document, stub prompts and pickers,
// and a main frame made and closed as the program does.
#include "CTestFolder.h"
#include "GuiTest.h"

#include "settings/CSettings.h"
#include "settings/CAppContext.h"
#include "app/ui/IFilePicker.h"
#include "model/ui/CQMRDoc.h"
#include "model/ui/IDocumentPrompts.h"
#include "platform/CMemoryHive.h"

#include <memory>
#include <string>
#include <vector>

class CMainFrame;

class CRecordingSink : public IMessageSink {
public:
    void ShowMessage(const std::string& strText, const std::string&, EIcon) override { m_lstTexts.push_back(strText); }
    std::vector<std::string> m_lstTexts;
};

// Answers the save question as told and records what was asked.
class CStubPrompts : public IDocumentPrompts {
public:
    EAnswer AskSaveChanges(wxWindow*, const wxString& strName) override;
    bool ChooseSavePath(wxWindow*, const std::string& strCurrent, std::string& strPath) override;
    void ShowFileError(wxWindow*, const wxString& strMessage) override;

    EAnswer m_nAnswer = EAnswer::CANCEL;
    std::string m_strSavePath;                 // empty: Save As is cancelled
    std::string m_strSaveStart;                // where the last Save As started
    std::vector<std::string> m_lstQuestions;   // the names asked about
    std::vector<std::string> m_lstErrors;
};

// Gives a fixed path (or cancels) and records the folder it was started in.
class CStubPicker : public IFilePicker {
public:
    bool ChooseOpenPath(wxWindow*, const wxString& strTitle, const std::string& strFolder, const wxString&,
                        std::string& strPath) override;

    std::string m_strAnswer;       // empty: cancelled
    std::string m_strFolderAsked;
    std::string m_strTitleAsked;
    int m_nCalls = 0;
};

// A document that records which entries are edited, by identifier.
class CRecordingDoc : public CQMRDoc {
public:
    using CQMRDoc::CQMRDoc;
    void EditEntryAt(int nIndex) override { m_lstEdited.push_back(GetEntry(nIndex).m_nId); }
    std::vector<int32_t> m_lstEdited;
};

class CAppTest : public testing::Test {
protected:
    CAppTest();
    ~CAppTest() override;

    // A frame as start-up makes it, shown (minimised when told), with the events handled.
    CMainFrame* OpenFrame(bool bMinimized = false);
    // Closes it as the user does (the panes and the frame write the layout) and lets wx delete it.
    void CloseFrame();

    void ClearProfile();
    int GetStartupInt(const char* pszEntry, int nDefault = -12345) const;
    void SetStartupInt(const char* pszEntry, int nValue);
    // A fresh scratch folder, removed with the fixture.
    std::string MakeScratchFolder();

    CMemoryHive m_userHive{"HKEY_CURRENT_USER"};
    CMemoryHive m_machineHive{"HKEY_LOCAL_MACHINE"};
    CRecordingSink m_sink;
    CSettings m_settings{m_userHive, m_machineHive, &m_sink};
    CAppContext m_context;
    CStubPrompts m_prompts;
    CStubPicker m_picker;
    CRecordingDoc m_doc{m_context};
    CMainFrame* m_pFrame = nullptr;
    std::vector<std::unique_ptr<CTestFolder>> m_lstScratch;
};

// The golden 106-byte batch file with its two entries.
std::string GetExampleBatchPath();
