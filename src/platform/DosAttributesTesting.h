#pragma once
// For tests only: makes the folder-relative read of user.DOSATTRIB (getxattrat) fail with the
// given errno, as a kernel without the call (ENOSYS) or a sandbox that refuses it (EPERM) does;
// 0 gives the call back.
namespace platform {

void ForceXattrAtError(int nError);

} // namespace platform
