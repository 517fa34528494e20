#pragma once
// The rules of the "Set Options" dialog over the settings: what it shows when it opens (the two
// run options of "OptFlags", the folder the Open dialog starts in, the last run's log) and what OK
// writes. Cancel writes nothing. User-interface thread only.
#include <string>

class CSettings;

class COptionsForm {
public:
    explicit COptionsForm(CSettings& settings) : m_settings(settings) {}

    // Reads the values anew: "OptFlags", "Qmr File Path" (by default the installation's folder,
    // else the home folder) and the installation's "Log File" (empty before any run wrote it).
    void Open();
    // Writes "OptFlags" from the two boxes and the folder text unchanged.
    void Ok();

    int m_nOptFlags = 0;
    bool m_bSuppressErrors = false;    // bit 0x1
    bool m_bRefreshAfterRun = false;   // bit 0x2
    std::string m_strFolder;
    std::string m_strLogFile;
    // "Notify": when an unattended run shows a desktop notice (NOTIFY_ON_FAILURE, NOTIFY_ALWAYS,
    // NOTIFY_NEVER of app/RunNotice.h; an unknown stored value shows as on failure).
    int m_nNotify = 0;

private:
    CSettings& m_settings;
};
