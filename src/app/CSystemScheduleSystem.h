#pragma once
// The real system of the scheduler: platform::RunCommand, the search path and the clock.
#include "app/IScheduleSystem.h"

class CSystemScheduleSystem : public IScheduleSystem {
public:
    platform::CCommandResult Run(const std::vector<std::string>& argv, const std::string& strInput) override;
    bool HasProgram(const std::string& strName) override;
    std::time_t Now() override;
};
