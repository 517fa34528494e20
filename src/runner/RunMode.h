#pragma once
// The run mode that the command line gives (m_nRunSwitches) and the "OptFlags" bits a run reads.
#include "settings/ProfileValues.h"

#include <cstdint>

constexpr uint32_t RUN_SWITCH_VS = 0x1;   // "/VS": visible unattended run; the dialog closes itself
constexpr uint32_t RUN_SWITCH_VO = 0x2;   // "/VO": visible run that waits for OK, then the program ends
constexpr uint32_t RUN_SWITCH_I = 0x4;    // "/I": invisible unattended run, no questions, error maximum
// "--preview", with one of the three: the run decides and logs as ever but changes nothing.
constexpr uint32_t RUN_SWITCH_PREVIEW = 0x8;

// "Suppress error message boxes while running qmr file." and "Refresh views after running a qmr file."
constexpr uint32_t OPT_SUPPRESS_ERROR_BOXES = profile::OPT_SUPPRESS_ERRORS;
constexpr uint32_t OPT_REFRESH_VIEWS = profile::OPT_REFRESH_AFTER_RUN;

// The sixth error ends an unattended ("/I") run.
constexpr int32_t ERROR_MAXIMUM = 5;
