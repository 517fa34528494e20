// The options form over in-memory hives: the first opening with an empty profile, the log path
// before and after a run wrote it, OK's values, and Cancel writing nothing.
#include "app/COptionsForm.h"
#include "model/CDirCopy.h"
#include "model/EntryFlags.h"

#include "platform/CMemoryHive.h"
#include "settings/CSettings.h"
#include "settings/ProfileValues.h"

#include "CTestFolder.h"
#include "TestFiles.h"
#include "settings/DlgTemplate.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <stdexcept>

namespace {

class OptionsForm : public testing::Test {
protected:
    OptionsForm()
    {
        m_machine.SetValue("Software\\Zellor Software\\Tarvex\\1.00", "Install Path", CRegValue::Text("/srv/tarvex"));
        m_settings.SetEnder([](int nCode) { throw std::runtime_error("ended with " + std::to_string(nCode)); });
    }
    CMemoryHive m_user{"HKEY_CURRENT_USER"};
    CMemoryHive m_machine{"HKEY_LOCAL_MACHINE"};
    CSettings m_settings{m_user, m_machine, nullptr};
};

} // namespace

TEST_F(OptionsForm, FirstOpeningBeforeAnyRun)
{
    COptionsForm form(m_settings);
    ASSERT_NO_THROW(form.Open());   // no "Log File" yet: an empty field, the program goes on
    EXPECT_FALSE(form.m_bSuppressErrors);
    EXPECT_FALSE(form.m_bRefreshAfterRun);
    EXPECT_EQ(form.m_strFolder, "/srv/tarvex");
    EXPECT_EQ(form.m_strLogFile, "");
}

TEST_F(OptionsForm, OpensOnTheStoredValues)
{
    struct CCase {
        int nFlags;
        bool bSuppress, bRefresh;
    };
    for (const CCase& c : {CCase{0, false, false}, CCase{1, true, false}, CCase{2, false, true}, CCase{3, true, true},
                           CCase{7, true, true}}) {
        m_settings.WriteProfileInt(profile::OPT_FLAGS, c.nFlags);
        m_settings.WriteProfileString(profile::SECTION_OPTIONS, profile::QMR_FILE_PATH, "/jobs");
        m_settings.WriteInstallValue("Log File", "/srv/tarvex/night.log", 0, true);
        COptionsForm form(m_settings);
        form.Open();
        EXPECT_EQ(form.m_bSuppressErrors, c.bSuppress) << c.nFlags;
        EXPECT_EQ(form.m_bRefreshAfterRun, c.bRefresh) << c.nFlags;
        EXPECT_EQ(form.m_strFolder, "/jobs");
        EXPECT_EQ(form.m_strLogFile, "/srv/tarvex/night.log");
    }
}

TEST_F(OptionsForm, OkWritesCancelDoesNot)
{
    COptionsForm form(m_settings);
    form.Open();
    form.m_bSuppressErrors = true;
    form.m_bRefreshAfterRun = true;
    form.m_strFolder = "";   // stored as typed, even empty
    form.Ok();
    EXPECT_EQ(m_settings.GetProfileInt(profile::OPT_FLAGS), 3);
    EXPECT_EQ(m_settings.GetProfileString(profile::SECTION_OPTIONS, profile::QMR_FILE_PATH, "unset"), "");

    // Cancel: the form is opened and changed, OK is not called.
    COptionsForm cancelled(m_settings);
    cancelled.Open();
    cancelled.m_bSuppressErrors = false;
    cancelled.m_strFolder = "/elsewhere";
    EXPECT_EQ(m_settings.GetProfileInt(profile::OPT_FLAGS), 3);
    COptionsForm again(m_settings);
    again.Open();
    EXPECT_TRUE(again.m_bSuppressErrors);
    EXPECT_EQ(again.m_strFolder, "");
    // Only the two bits are written: an old word with other bits loses them on OK.
    m_settings.WriteProfileInt(profile::OPT_FLAGS, 0x10 | 0x1);
    again.Open();
    again.Ok();
    EXPECT_EQ(m_settings.GetProfileInt(profile::OPT_FLAGS), 1);
}

// "Notify": when an unattended run shows a desktop notice.
TEST_F(OptionsForm, NotifyOpensAsStoredAndOkWritesIt)
{
    const struct {
        int nStored;   // -1: absent
        int nShown;
    } CASES[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {5, 0}, {-7, 0}};
    for (const auto& c : CASES) {
        CMemoryHive user{"HKEY_CURRENT_USER"};
        CSettings settings{user, m_machine, nullptr};
        if (c.nStored != -1)
            settings.WriteProfileInt("Options", "Notify", c.nStored);
        COptionsForm form(settings);
        form.Open();
        EXPECT_EQ(form.m_nNotify, c.nShown) << c.nStored;
    }
    COptionsForm form(m_settings);
    form.Open();
    form.m_nNotify = 2;
    form.Ok();
    EXPECT_EQ(m_settings.GetProfileInt("Options", "Notify", -1), 2);
}

// "Threads" and "Time Tolerance": shown as stored (0 when missing), checked against their ranges
// before OK writes anything; a value out of range or not a number keeps the dialog open.
TEST_F(OptionsForm, ThreadsAndTimeToleranceWithTheirRanges)
{
    COptionsForm form(m_settings);
    form.Open();
    EXPECT_EQ(form.m_strThreads, "0");
    EXPECT_EQ(form.m_strTimeTolerance, "0");
    m_settings.WriteProfileInt(profile::THREADS, 4);
    m_settings.WriteProfileInt(profile::TIME_TOLERANCE, 3);
    form.Open();
    EXPECT_EQ(form.m_strThreads, "4");
    EXPECT_EQ(form.m_strTimeTolerance, "3");

    struct CCase {
        const char* pszThreads;
        const char* pszTolerance;
        bool bOk;
        int nThreads, nTolerance;   // stored afterwards
    };
    const CCase CASES[] = {
        {"0", "0", true, 0, 0},
        {"64", "86400", true, 64, 86400},
        {" 8 ", "2", true, 8, 2},
        {"65", "0", false, 8, 2},
        {"-1", "0", false, 8, 2},
        {"two", "0", false, 8, 2},
        {"", "0", false, 8, 2},
        {"1", "86401", false, 8, 2},
        {"1", "1.5", false, 8, 2},
        {"1", "99999999999", false, 8, 2},
    };
    m_settings.WriteProfileInt(profile::THREADS, 8);
    m_settings.WriteProfileInt(profile::TIME_TOLERANCE, 2);
    for (const CCase& c : CASES) {
        SCOPED_TRACE(std::string(c.pszThreads) + " / " + c.pszTolerance);
        COptionsForm edited(m_settings);
        edited.Open();
        edited.m_bSuppressErrors = true;
        edited.m_strThreads = c.pszThreads;
        edited.m_strTimeTolerance = c.pszTolerance;
        CDlgMessage message;
        EXPECT_EQ(edited.CheckRunValues(message), c.bOk);
        if (c.bOk) {
            edited.Ok();
        } else {
            EXPECT_FALSE(message.m_strText.empty());
        }
        EXPECT_EQ(m_settings.GetProfileInt(profile::THREADS), c.nThreads);
        EXPECT_EQ(m_settings.GetProfileInt(profile::TIME_TOLERANCE), c.nTolerance);
        m_settings.WriteProfileInt(profile::THREADS, 8);
        m_settings.WriteProfileInt(profile::TIME_TOLERANCE, 2);
    }
}

// The editor line names the program View Log really starts: Notepad where a program of that name
// is on the search path, else the desktop's default through its opener.
TEST_F(OptionsForm, TheEditorLineNamesTheEditorThatOpensTheLog)
{
    const char* pszOld = std::getenv("PATH");
    const std::string strOld = pszOld ? pszOld : "";
    CTestFolder folder;
    MakeFolder(folder / "bin");
    setenv("PATH", (folder / "bin").c_str(), 1);
    COptionsForm form(m_settings);
    form.Open();
    EXPECT_EQ(form.m_strEditor, "the desktop's default text editor (xdg-open)");
    WriteFile(folder / "bin/notepad", "#!/bin/sh\n", 0755);
    form.Open();
    EXPECT_EQ(form.m_strEditor, folder / "bin/notepad");
    setenv("PATH", strOld.c_str(), 1);
}

// The default file configuration ("Options\Default") that "Add Default File Configuration" uses:
// opened as a file-type entry, saved in the form the command reads back.
TEST_F(OptionsForm, TheDefaultFileConfigurationIsSavedAsAddDefaultReadsIt)
{
    COptionsForm form(m_settings);
    // Nothing stored: what the command would use today.
    CDirCopy entry = form.OpenDefaults();
    EXPECT_EQ(entry.m_nKind, 0);
    EXPECT_EQ(entry.m_dwFlags, 1u);
    EXPECT_EQ(entry.m_lstProcess, (std::vector<std::string>{"*.Default"}));

    struct CCase {
        uint32_t dwFlags;
        std::vector<std::string> lstTypes;
        bool bSaved;
        const char* pszStored;   // "FileTypes" afterwards
    };
    const CCase CASES[] = {
        {EF_NO_ATTRIBUTES | EF_SUBFOLDERS, {"*.doc", "*.txt"}, true, "*.doc*.txt"},
        {EF_NO_ATTRIBUTES | EF_ALL_TYPES, {"*.*"}, true, "*.*"},
        {EF_ATTR_READONLY | EF_ATTR_OR, {"*.c"}, true, "*.c"},
        {EF_NO_ATTRIBUTES, {"*.tar.gz"}, false, "*.c"},   // could not be read back: not saved
        {EF_NO_ATTRIBUTES, {"*.txt", "notes"}, false, "*.c"},
        {EF_NO_ATTRIBUTES, {"*.t*t"}, false, "*.c"},
    };
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.pszStored);
        CDlgMessage message;
        EXPECT_EQ(form.SaveDefaults(c.dwFlags, c.lstTypes, message), c.bSaved);
        EXPECT_EQ(m_settings.GetProfileString(profile::FILE_TYPES), c.pszStored);
        if (c.bSaved) {
            EXPECT_EQ(static_cast<uint32_t>(m_settings.GetProfileInt(profile::FILE_BITS)), c.dwFlags);
            const CDirCopy reopened = form.OpenDefaults();
            EXPECT_EQ(reopened.m_dwFlags, c.dwFlags);
            EXPECT_EQ(reopened.m_lstProcess, c.lstTypes);
        } else {
            EXPECT_NE(message.m_strText.find(c.lstTypes.back()), std::string::npos) << message.m_strText;
        }
    }
}
