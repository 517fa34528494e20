/*
 * Lets window tests drive the real frame and document with no user present. The stubs answer from
 * fields set by the test and record what they were asked. The fixture connects them, with settings
 * over in-memory hives, before a frame exists; OpenFrame then builds on that, and CloseFrame or
 * the destructor takes the frame down.
 */
#include "AppTestFixture.h"

#include "app/ui/CMainFrame.h"

#include <wx/string.h>

#include <stdexcept>

IDocumentPrompts::EAnswer CStubPrompts::AskSaveChanges(wxWindow*, const wxString& strName)
{
    m_lstQuestions.push_back(strName.utf8_string());
    return m_nAnswer;
}

bool CStubPrompts::ChooseSavePath(wxWindow*, const std::string& strCurrent, std::string& strPath)
{
    m_strSaveStart = strCurrent;
    strPath = m_strSavePath;
    // An empty path means cancelled; strPath has been overwritten by then.
    return !strPath.empty();
}

void CStubPrompts::ShowFileError(wxWindow*, const wxString& strMessage)
{
    m_lstErrors.push_back(strMessage.utf8_string());
}

bool CStubPicker::ChooseOpenPath(wxWindow*, const wxString& strTitle, const std::string& strFolder, const wxString&,
                                 std::string& strPath)
{
    ++m_nCalls;
    m_strFolderAsked = strFolder;
    m_strTitleAsked = strTitle.utf8_string();
    strPath = m_strAnswer;
    return !strPath.empty();
}

CAppTest::CAppTest()
{
    // The installation key as the first start writes it.
    m_machineHive.SetValue("Software\\Zellor Software\\Tarvex\\1.00", "Install Path", CRegValue::Text("/srv/tarvex"));
    m_context.m_pSettings = &m_settings;
    // Throws so that a request to end the program doesn't end the test run.
    m_settings.SetEnder([](int nCode) { throw std::runtime_error("program ended with " + std::to_string(nCode)); });
    m_doc.SetPrompts(&m_prompts);
    SetFilePicker(&m_picker);
}

CAppTest::~CAppTest()
{
    // Still set only if the test left the frame open. It must go here, before the members it was
    // built on are destroyed.
    if (m_pFrame != nullptr)
        DestroyTopLevel(m_pFrame);
    // The picker is a member, so the pointer registered in the constructor must not outlive it.
    SetFilePicker(nullptr);
}

CMainFrame* CAppTest::OpenFrame(bool bMinimized)
{
    m_pFrame = new CMainFrame(m_context, m_doc, nullptr);
    m_pFrame->ShowAtStart(bMinimized);
    PumpEvents(std::chrono::milliseconds(100));
    return m_pFrame;
}

void CAppTest::CloseFrame()
{
    ASSERT_NE(m_pFrame, nullptr);
    m_pFrame->Close();
    // Close on a top-level window only schedules its deletion; handling events carries it out.
    PumpEvents(std::chrono::milliseconds(20));
    m_pFrame = nullptr;
}

void CAppTest::ClearProfile()
{
    std::string strError;
    m_userHive.LoadText("", strError);
}

int CAppTest::GetStartupInt(const char* pszEntry, int nDefault) const
{
    return m_settings.GetProfileInt("Startup", pszEntry, nDefault);
}

void CAppTest::SetStartupInt(const char* pszEntry, int nValue)
{
    m_settings.WriteProfileInt("Startup", pszEntry, nValue);
}

std::string CAppTest::MakeScratchFolder()
{
    m_lstScratch.push_back(std::make_unique<CTestFolder>());
    return m_lstScratch.back()->GetPath();
}

std::string GetExampleBatchPath()
{
    return TARVEX_SOURCE_DIR "/tests/model/data/example106.qmr";
}
