#pragma once
// What the scheduler (CScheduler) asks of the system: the tools it runs and the time. The program
// gives CSystemScheduleSystem, tests a stand-in. Called on the thread that uses the scheduler.
#include "platform/CommandCapture.h"

#include <ctime>
#include <string>
#include <vector>

class IScheduleSystem {
public:
    virtual ~IScheduleSystem() = default;
    // Runs a tool (systemctl, crontab) and waits for it.
    virtual platform::CCommandResult Run(const std::vector<std::string>& argv, const std::string& strInput) = 0;
    // Whether a program of that name is on the search path.
    virtual bool HasProgram(const std::string& strName) = 0;
    virtual std::time_t Now() = 0;
};
