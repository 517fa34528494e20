#pragma once
// The counting pass: counts the files the processing pass will hand to the copy or delete steps,
// with the same folders, name selection and walk rules, touching nothing. Runs on the worker.
#include <cstdint>
#include <string>
#include <vector>

class RunContext;
struct CWalkRules;

enum class ECountResult { COMPLETED, STOPPED, STOP_COUNTING };

// Counts every entry in order into the file counter (shown as it grows).
ECountResult CountEntries(RunContext& ctx);

// Counts one folder (a path ending with "/"); GO_ON is COMPLETED here. A script entry's flags count 1
// without looking at the folder. A folder that cannot be opened counts nothing and is not reported.
ECountResult CountFolder(RunContext& ctx, const std::string& strFolder, const std::vector<std::string>& lstNames,
                         uint32_t dwFlags, int32_t nKind, const CWalkRules& rules);
