// The nearest DOS error number for a host errno, for every host call the DOS services make.
#pragma once

namespace host {

// A positive DOS error number (host/dos_error.h); 31 (general failure) for anything unknown.
int dos_error_from_errno(int error_number);

}  // namespace host
