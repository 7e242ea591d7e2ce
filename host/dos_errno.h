// The nearest DOS error number for a host errno, for every host call the DOS services make.
#pragma once

namespace host {

// A positive DOS error number (host/dos_error.h); 31 (general failure) for anything unknown.
int dos_error_from_errno(int error_number);

// A disk operation on the drive (a letter, 'A' to 'Z') failed with the host error. When it is
// one that DOS puts to the critical-error handler (the medium failed: EIO, a read or a write
// fault; a write-protected disk: EROFS; a drive without its medium: ENXIO, ENODEV,
// ENOMEDIUM), the handler is asked, with Retry and Fail allowed: true when the operation is
// to be tried again. Fail, or an error of another kind, gives false with errno as it was;
// Abort ends the program.
bool retry_after_critical_error(int error_number, char drive, bool writing);

}  // namespace host
