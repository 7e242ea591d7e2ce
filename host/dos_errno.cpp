// Host errno to DOS error number.
#include "host/dos_errno.h"

#include <cerrno>

#include "host/dos_error.h"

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

}  // namespace host
