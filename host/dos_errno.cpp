// Host errno to DOS error number.
#include "host/dos_errno.h"

#include <cerrno>
#include <cstdlib>

#include "host/dos_error.h"
#include "host/interrupts.h"

namespace host {

int dos_error_from_errno(int error_number) {
    switch (error_number) {
        case ENOENT: return kDosFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return kDosPathNotFound;
        case EMFILE:
        case ENFILE: return kDosTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EISDIR:
        case ENOTEMPTY:
        case EBUSY:
        case EMLINK: return kDosAccessDenied;
        case EBADF: return kDosInvalidHandle;
        case ENOMEM: return kDosNotEnoughMemory;
        case EINVAL:
        case ESPIPE: return kDosInvalidFunction;
        case EXDEV: return kDosNotSameDevice;
        case EROFS: return kDosWriteProtected;
        case ETXTBSY:
        case EAGAIN: return kDosSharingViolation;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return kDosDiskFull;
        case EEXIST: return kDosFileExists;
        default: return kDosGeneralFailure;
    }
}

bool retry_after_critical_error(int error_number, char drive, bool writing) {
    // The critical-error codes, as DOS numbers them.
    constexpr uint8_t kWriteProtected = 0x00, kDriveNotReady = 0x02, kWriteFault = 0x0A,
                      kReadFault = 0x0B;
    CriticalError error;
    switch (error_number) {
        case EROFS: error.code = kWriteProtected; break;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM: error.code = kDriveNotReady; break;
        case EIO: error.code = writing ? kWriteFault : kReadFault; break;
        default: return false;
    }
    const bool letter = (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
    error.disk = true;
    error.drive = uint8_t(letter ? (drive & ~0x20) - 'A' : 2);
    error.writing = writing;
    error.allowed = kAllowFail | kAllowRetry;
    const CriticalAnswer answer = raise_critical_error(error);
    if (answer == CriticalAnswer::kAbort) std::exit(EXIT_FAILURE);
    errno = error_number;
    return answer == CriticalAnswer::kRetry;
}

}  // namespace host
