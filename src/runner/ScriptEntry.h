#pragma once
// Script entries: the entry's turn runs the script and waits for it to end. Runs on the worker.
#include <cstdint>
#include <string>

class RunContext;

// Runs a script entry: EF_DOS_BATCH as "/bin/sh SCRIPT", EF_WSH_SCRIPT by executing the file
// itself, in the script's folder. Logged as the action "Run Script." with the script's path; a
// script that cannot be started, ends with a non-zero status or is killed by a signal is reported.
// A stop while it runs ends the script's process group. Changes no counter.
void RunScriptEntry(RunContext& ctx, const std::string& strScript, uint32_t dwFlags);

// The error texts (ending with CR LF, as the system's texts do).
std::string ScriptExitText(int nStatus);
std::string ScriptSignalText(int nSignal);
