#pragma once
// The processing pass: the entries in order, each entry's folders walked, each selected file handed
// to the copy or the delete step. Runs on the worker.
#include <cstdint>
#include <string>
#include <vector>

class CEntryPlan;
class RunContext;
struct CPlannedFolder;

enum class EWalkResult { GO_ON, STOPPED };

// Carries out every entry in order; STOPPED as soon as the stop flag is seen between entries.
EWalkResult ProcessEntries(RunContext& ctx);

// Walks one folder of an entry's plan into its destination: STOPPED only when the stop flag was
// set on entry. A folder that cannot be opened (the top or one below) is reported as "Source path
// is invalid. ".
EWalkResult ProcessFolder(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder);
