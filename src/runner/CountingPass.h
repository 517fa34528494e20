#pragma once
// The counting pass: counts the files the processing pass will hand to the copy or delete steps,
// with the same entry plans and the same walk, touching nothing. Runs on the worker.
#include <cstdint>

class CEntryPlan;
class RunContext;
struct CPlannedFolder;

enum class ECountResult { COMPLETED, STOPPED, STOP_COUNTING };

// Counts every entry in order into the file counter (shown as it grows).
ECountResult CountEntries(RunContext& ctx);

// Counts the files of one folder of an entry's plan that the walk selects; COMPLETED or
// STOP_COUNTING (the counter is then 0). A folder that cannot be opened counts nothing and is not
// reported.
ECountResult CountFolder(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder);
