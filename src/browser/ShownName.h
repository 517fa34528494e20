#pragma once
// How the browser panes show a name: control characters drawn visibly on one line, as the run log
// escapes line breaks ("\n", "\r"), with "\t" for a tab and "\xNN" for any other control byte
// (0x01 to 0x1F and 0x7F). Display only: the bytes stay the name. No window code.
#include <string>
#include <string_view>

std::string ShownName(std::string_view strName);
