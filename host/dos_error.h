// DOS error numbers as the DOS services return them; the host layer reports these and
// nothing else, so callers test them as they would test the DOS services' own numbers.
#pragma once

namespace host {

enum DosError : int {
    kDosOk = 0,
    kDosInvalidFunction = 1,
    kDosFileNotFound = 2,
    kDosPathNotFound = 3,
    kDosTooManyOpenFiles = 4,
    kDosAccessDenied = 5,
    kDosInvalidHandle = 6,
    kDosBlocksDestroyed = 7,
    kDosNotEnoughMemory = 8,
    kDosBadBlockAddress = 9,
    kDosBadEnvironment = 10,
    kDosBadFormat = 11,
    kDosInvalidAccess = 12,
    kDosInvalidData = 13,
    kDosInvalidDrive = 15,
    kDosCurrentDirectory = 16,
    kDosNotSameDevice = 17,
    kDosNoMoreFiles = 18,
    kDosWriteProtected = 19,
    kDosWriteFault = 29,
    kDosGeneralFailure = 31,
    kDosSharingViolation = 32,
    kDosDiskFull = 39,       // not a DOS 2 code; DOS reports a short write instead
    kDosFileExists = 80,
};

}  // namespace host
