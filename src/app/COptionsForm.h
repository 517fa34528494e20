#pragma once
// The rules of the "Set Options" dialog over the settings: what it shows when it opens (the two
// run options of "OptFlags", the folder the Open dialog starts in, the last run's log) and what OK
// writes. Cancel writes nothing. User-interface thread only.
#include <cstdint>
#include <string>
#include <vector>

class CDirCopy;
class CSettings;
struct CDlgMessage;

class COptionsForm {
public:
    explicit COptionsForm(CSettings& settings) : m_settings(settings) {}

    // Reads the values anew: "OptFlags", "Qmr File Path" (by default the installation's folder,
    // else the home folder) and the installation's "Log File" (empty before any run wrote it).
    void Open();
    // Writes "OptFlags" from the two boxes, the folder text unchanged, and the run's values that
    // are in range (CheckRunValues first).
    void Ok();

    int m_nOptFlags = 0;
    bool m_bSuppressErrors = false;    // bit 0x1
    bool m_bRefreshAfterRun = false;   // bit 0x2
    std::string m_strFolder;
    std::string m_strLogFile;
    // "Notify": when an unattended run shows a desktop notice (NOTIFY_ON_FAILURE, NOTIFY_ALWAYS,
    // NOTIFY_NEVER of app/RunNotice.h; an unknown stored value shows as on failure).
    int m_nNotify = 0;

    // --- the run's values: "Threads" and "Time Tolerance" as typed, and the log's editor ---
    // "Threads": 0 automatic (up to eight, never more than the processors), 1 to 64.
    std::string m_strThreads;
    // "Time Tolerance": seconds, 0 as the destination's file system keeps times, up to 86400.
    std::string m_strTimeTolerance;
    // The editor View Log starts (shown only).
    std::string m_strEditor;
    // Before Ok: false with the message to show (the dialog stays) when a value is out of range.
    bool CheckRunValues(CDlgMessage& message) const;
    static constexpr char THREADS_RANGE_TEXT[] =
        "Threads: a whole number from 0 to 64 (0: automatic, up to eight and never more than the processors; "
        "1: one thread).";
    static constexpr char TIME_TOLERANCE_RANGE_TEXT[] =
        "Time Tolerance: a whole number of seconds from 0 to 86400 (0: as the destination's file system keeps "
        "times, 2 seconds on FAT and exFAT, else 1).";

    // --- the default file configuration ("Options\Default": "FileBits", "FileTypes") ---
    // The configuration "Add Default File Configuration" uses, as a file-type entry to edit in the
    // file-type dialog (no folders: the command takes them from the drag).
    CDirCopy OpenDefaults() const;
    // Saves the flags and types as the command reads them back: false, saving nothing, with the
    // message to show when a type is not "*." and an extension without "*" or ".".
    bool SaveDefaults(uint32_t dwFlags, const std::vector<std::string>& lstTypes, CDlgMessage& message);

private:
    void OpenRunValues();
    void OkRunValues();

    CSettings& m_settings;
};
