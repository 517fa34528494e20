#pragma once
// Writing to an open descriptor.
#include <string_view>

namespace platform {

// Writes all bytes (again after a short write or EINTR). False with errno and the thread's last
// error set when a write fails; what was written before stays written.
bool WriteAll(int fd, std::string_view bytes);

} // namespace platform
