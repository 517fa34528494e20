#pragma once
// The processing pass: the entries in order, each entry's folders walked, each selected file handed
// to the copy or the delete step. Runs on the worker.
#include <cstdint>
#include <string>
#include <vector>

class RunContext;

enum class EWalkResult { GO_ON, STOPPED };

// Carries out every entry in order; STOPPED as soon as the stop flag is seen between entries.
EWalkResult ProcessEntries(RunContext& ctx);

// Walks one source folder (a path ending with "/") into a destination folder (ending with "/"):
// STOPPED only when the stop flag was set on entry. A folder that cannot be opened is reported as
// "Source path is invalid. ".
EWalkResult ProcessFolder(RunContext& ctx, const std::string& strSource, const std::string& strDest,
                          const std::vector<std::string>& lstNames, uint32_t dwFlags, uint32_t dwMask, int32_t nKind);
