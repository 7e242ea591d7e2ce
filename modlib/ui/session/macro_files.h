// The macro files in the current directory: one byte per key (a character, or 0 and the
// scan code), comments as "{" text "}". The recording goes to "qrxterm.mac"; a macro saved
// under Alt-Fn is "qrxAlt" nn ".mac", its predecessor "qrxAlt" nn ".~ac". Unit 9 holds the
// file that is recorded or played.
#pragma once

#include <cstdint>

namespace modlib {

constexpr int kMacroUnit = 9;
constexpr char kRecordingFileName[] = "qrxterm.mac";

// "qrxAlt" + the two digits of n (1 to 10) + extension (".mac" or ".~ac"), NUL-terminated.
void macro_file_name(int n, const char* extension, char name[16]);
// The two digits of n.
void macro_number_digits(int n, char digits[2]);

// The byte at unit 9's position (the caller advances it): 0 done, 1 failed.
int append_macro_key(uint8_t key);
// The byte at unit 9's position, which moves on by one: 0 done, 1 at the end or on an error.
int read_macro_key(uint8_t& key);

// Unit 9 on a new, empty "qrxterm.mac": 0 done, 1 failed.
int open_recording_file();
// Closes unit 9 and deletes "qrxterm.mac".
void discard_recording_file();

enum class SaveResult : uint8_t { kSaved, kKept, kFailed, kLost };
// Saves the recording as macro n: asks before overwriting (kKept on no), keeps the old
// file as ".~ac"; shows " Macro AltFnn saved " or " Macro NOT saved ". kFailed keeps the
// recording for another try; kLost when the recording's file failed to close: it is
// deleted and the old macro n stays as it was.
SaveResult save_recording_as(int n);

// Opens macro n on unit 9 for playing: 0 done, 1 when it is not found (after the message).
int open_macro_for_playing(int n);

// The Ctrl-End list of the ten macros.
void show_macro_list();

}  // namespace modlib
