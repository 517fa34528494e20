/*
 * Looks up an action's two fixed texts in one constant table, using the enum value as the row
 * index.
 */
#include "runner/CDecision.h"

#include <array>

namespace {

struct CActionTexts {
    std::string_view m_strName;
    std::string_view m_strLog;
};

// Rows must follow the enumerators' order: NOT_NEWER is 5 and so reads the sixth row. A missing
// row would still compile, leaving empty texts at the end.
constexpr std::array<CActionTexts, DECISION_ACTION_COUNT> ACTION_TEXTS = {{
    {"Copy new", "Copying File."},
    {"Replace (plain copy)", "Copying File."},
    {"Replace older", "Sync File."},
    {"Back up, then copy", "Incrementing backup."},
    {"Replace (backup maximum reached)", "Didn't backup file. Backup max reached."},
    {"Not newer (left)", "Didn't Sync File."},
    {"No change (left)", "Didn't backup file. No change detected."},
    {"Attributes differ (left)", "Didn't process file because file attributes didn't match."},
    {"Delete file", "Delete File."},
    {"Delete folder tree", "Delete Folder."},
    {"Make folder", "Create Folder."},
    {"Run script", "Run Script."},
    {"Error", ""},
}};

} // namespace

std::string_view DecisionActionName(EDecisionAction nAction) { return ACTION_TEXTS[static_cast<size_t>(nAction)].m_strName; }

// CDecisionRecorder also searches these texts backwards to find an action, so a changed wording
// must match what its callers pass.
std::string_view DecisionLogText(EDecisionAction nAction) { return ACTION_TEXTS[static_cast<size_t>(nAction)].m_strLog; }
