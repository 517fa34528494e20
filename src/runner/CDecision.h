#pragma once
// One decision of a run or a preview: what the walk does with one file, folder or script, in the
// walk's order. Made by the same calls that write the run's log lines (CDecisionRecorder), so a
// list of decisions and the log always say the same thing.
#include <cstdint>
#include <string>
#include <string_view>

enum class EDecisionAction : uint8_t {
    COPY_NEW,           // "Copying File." with no destination file yet
    REPLACE,            // "Copying File." over a destination file (a plain copy)
    REPLACE_OLDER,      // "Sync File."
    BACKUP_COPY,        // "Incrementing backup.": the old file takes the backup name, then the copy
    REPLACE_NO_BACKUP,  // "Didn't backup file. Backup max reached.": the copy without a backup
    NOT_NEWER,          // "Didn't Sync File."
    NO_CHANGE,          // "Didn't backup file. No change detected."
    ATTRIBUTES_DIFFER,  // "Didn't process file because file attributes didn't match."
    DELETE_FILE,        // "Delete File."
    DELETE_FOLDER,      // "Delete Folder." (a folder of a tree being deleted, or the tree's top)
    CREATE_FOLDER,      // "Create Folder."
    RUN_SCRIPT,         // "Run Script."
    ERROR,              // an "ERROR: " line that belongs to no action above (a path that is not there)
};
constexpr int DECISION_ACTION_COUNT = 13;

inline constexpr int64_t NO_TIME = INT64_MIN;   // the time of a file that is not there

struct CDecision {
    int m_nEntry = -1;                   // the entry's index in the batch (0 for its first row)
    EDecisionAction m_nAction = EDecisionAction::ERROR;
    std::string m_strSource;             // as the log's "Current File: " gives it (unescaped)
    std::string m_strDest;               // as the log's "Destination File: "
    uint64_t m_qwSize = 0;               // the file's full size in bytes (files only)
    bool m_bHasSize = false;
    int64_t m_nSourceTime = NO_TIME;     // last-write times, whole seconds since 1970 in UTC
    int64_t m_nDestTime = NO_TIME;
    std::string m_strError;              // the "ERROR: " text (with its line end), empty when none
    std::string m_strBackup;             // BACKUP_COPY: the name the old file takes

    bool HasError() const { return !m_strError.empty(); }
    bool operator==(const CDecision&) const = default;
};

// The action's text as the window shows it ("Copy new", "Replace older", ...).
std::string_view DecisionActionName(EDecisionAction nAction);
// The log's action text of the action ("Copying File."); empty for ERROR.
std::string_view DecisionLogText(EDecisionAction nAction);
