#pragma once
// The counting pass: counts the files the processing pass will hand to the copy or delete steps,
// with the same entry plans and the same walk, touching nothing. Runs on the worker.
#include <cstdint>

class CEntryPlan;
class CParallelCount;
class RunContext;
struct CPlannedFolder;

enum class ECountResult { COMPLETED, STOPPED, STOP_COUNTING };

// Counts every entry in order into the file counter (shown as it grows). With more than one
// thread (CRunOptions::ResolveThreads) the folders' sub folders are counted on helper threads
// too (CParallelCount), to the same total.
ECountResult CountEntries(RunContext& ctx);

// Counts the files of one folder of an entry's plan that the walk selects; COMPLETED or
// STOP_COUNTING (the counter is then 0). A folder that cannot be opened counts nothing and is not
// reported. `pParallel`: the helpers to count with (null: on the worker alone).
ECountResult CountFolder(RunContext& ctx, const CEntryPlan& plan, const CPlannedFolder& folder,
                         CParallelCount* pParallel = nullptr);
