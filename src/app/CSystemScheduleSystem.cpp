/*
 * Passes the scheduler's requests for commands, program lookup and time straight to the platform
 * helpers and the C library, keeping no state.
 */
#include "app/CSystemScheduleSystem.h"

#include "platform/Process.h"

platform::CCommandResult CSystemScheduleSystem::Run(const std::vector<std::string>& argv, const std::string& strInput)
{
    return platform::RunCommand(argv, strInput);
}

bool CSystemScheduleSystem::HasProgram(const std::string& strName) { return !platform::FindProgramOnPath(strName).empty(); }

std::time_t CSystemScheduleSystem::Now() { return std::time(nullptr); }
