// The options form over in-memory hives: the first opening with an empty profile, the log path
// before and after a run wrote it, OK's values, and Cancel writing nothing.
#include "app/COptionsForm.h"

#include "platform/CMemoryHive.h"
#include "settings/CSettings.h"
#include "settings/ProfileValues.h"

#include <gtest/gtest.h>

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
