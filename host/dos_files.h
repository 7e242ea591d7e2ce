// The DOS file services on Linux: handles, DOS names and DOS error numbers.
//
// Names: "\" and "/" both separate; a drive letter ("C:") is accepted and every drive
// names the one Linux file system (so "C:\TMP" is /tmp, "C:X.QRX" is X.QRX here); an existing
// file or directory is matched case-insensitively component by component, so "QRX.HLP" finds
// qrx.hlp; a new file gets the name as given, and creating a name that matches an existing
// file case-insensitively replaces that file instead of making a twin. A name is only ever
// opened as a path: nothing here runs a shell.
//
// Results: operations return 0 (or a handle, a count, a position) on success and the DOS
// error number negated on failure (-2 file not found, -3 path not found, -4 too many open
// files, -5 access denied, -6 invalid handle, -15 invalid drive, -18 no more files).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

enum class OpenAccess : uint8_t { kRead = 0, kWrite = 1, kReadWrite = 2 };

enum FileAttribute : uint16_t {
    kAttrReadOnly = 0x01,
    kAttrHidden = 0x02,
    kAttrSystem = 0x04,
    kAttrVolume = 0x08,
    kAttrDirectory = 0x10,
    kAttrArchive = 0x20,
};

enum class SeekFrom : uint8_t { kStart = 0, kCurrent = 1, kEnd = 2 };

// Handles 0 to 4 are the standard devices; files get 5 and up, at most 40 open at once.
// Handles 0, 1 and 2 are the process's standard input, output and error (closing them leaves
// the host's descriptors open for the terminal layer); 3 and 4 (aux, prn) are no handles here.
// A read-only attribute on an existing file refuses opening it for writing (5), as does a
// directory for any access.
int dos_open(const char* name, OpenAccess access);
// Creates or truncates for reading and writing; 5 for an existing read-only file or a
// directory. An existing file whose name matches case-insensitively is truncated in place
// (it keeps its name). The read-only attribute makes the new file read-only (the handle still
// writes); the hidden, system and archive bits have no host form and are ignored; the
// directory or volume bit gives 5.
int dos_create(const char* name, uint16_t attributes = 0);
// dos_create that fails with 80 (file exists) when a file of that name, in any case, exists.
int dos_create_new(const char* name, uint16_t attributes = 0);
int dos_close(int handle);
// A new file beside `name` (in its folder) under a name of its own, for a whole file that is
// to take `name`'s place: its handle, with its DOS name in `temporary`; or -error.
int dos_create_temporary(const char* name, std::string& temporary);
// Commits the file's data to the disk (DOS function 68h): 0, or -error.
int dos_commit(int handle);

// Bytes moved (fewer at the end of the file or on a full disk), or -error.
int32_t dos_read(int handle, void* buffer, uint32_t count);
// A count of 0 cuts the file at the handle's position.
int32_t dos_write(int handle, const void* buffer, uint32_t count);
// A read at the position in one step (the handle's own position is left as it was): bytes
// moved, or -error.
int32_t dos_read_at(int handle, int64_t position, void* buffer, uint32_t count);

// What a file is and when it last changed, to tell whether bytes read from it before may
// still stand: equal stamps, the same contents (unless written within the clock's grain).
struct FileStamp {
    uint64_t device = 0, inode = 0;
    int64_t size = -1;
    int64_t changed_ns = 0;
    bool operator==(const FileStamp&) const = default;
};
// The open file's stamp; a stamp of size -1 when it cannot be read.
FileStamp dos_file_stamp(int handle);
// The new position from the start of the file, or -error.
int64_t dos_seek(int handle, int64_t offset, SeekFrom from);

// 5 for a read-only file or a directory.
int dos_delete(const char* name);
// 5 when the new name exists (in any case) as another file: a rename never replaces a file.
// A change of case only ("data.qrx" to "DATA.QRX") is done.
int dos_rename(const char* old_name, const char* new_name);
// Puts the file `new_name` in the place of `old_name` in one step (rename(2)): an existing
// old file is replaced, so that readers see either the old or the new file, never a part.
// The old file keeps its name as it stands (matched case-insensitively). 2 when the new file
// does not exist; 5 when the old name is a directory or a read-only file, or either is ".".
int dos_replace_file(const char* new_name, const char* old_name);
// Read-only (no write permission bits), hidden (a name starting with "."), system (neither
// regular file nor directory), directory, archive (regular files).
int dos_get_attributes(const char* name, uint16_t& attributes);
// Only read-only has a host form (the write permission bits); the directory or volume bit,
// or a directory as the name, gives 5.
int dos_set_attributes(const char* name, uint16_t attributes);
// Size of the open file in bytes, or -error.
int64_t dos_file_size(int handle);
// The file's modification time in DOS's packed forms (time: h<<11 | m<<5 | s/2;
// date: (year-1980)<<9 | month<<5 | day).
int dos_get_file_time(int handle, uint16_t& time, uint16_t& date);

// Every drive letter A to Z names the one host file system; 15 for anything else.
// Current drive as a letter ('C' at start).
char dos_current_drive();
int dos_set_current_drive(char letter);
// The number of logical drives (26: A to Z).
int dos_logical_drive_count();
// Current directory of a drive (0 the current one) in DOS form, without drive and leading
// "\" ("DATA\SUB"; "" at the root).
int dos_current_directory(char drive, std::string& directory);
int dos_change_directory(const char* name);
// 5 when the name exists (in any case).
int dos_make_directory(const char* name);
// 5 when the directory is not empty, 16 when it is the current directory.
int dos_remove_directory(const char* name);
// Free bytes on the drive (0 the current one), or -error.
int64_t dos_free_disk_space(char drive);

// find first / next with DOS wildcards ("*" and "?", matched per name and extension,
// case-insensitively); directories, hidden and system entries only when asked for.
// The extension is the text after the last "." (none for a name starting with its only
// "."). In each part "*" matches the rest (what follows it in the part is ignored) and "?"
// one character or nothing at the end of the part; so "*" matches only names without an
// extension and "*.*" every name. "." and ".." are listed (with the directory bit) below the
// root. The entries come in a fixed order (by upper-cased name), listed when find first runs.
// 18 when nothing (more) matches; 3 when the directory does not exist.
struct FindData {
    uint8_t attributes = 0;
    uint16_t time = 0;
    uint16_t date = 0;
    uint32_t size = 0;
    std::string name;        // the name as it stands in the directory
    // Search state, owned by the find routines.
    std::string directory;
    std::string pattern;
    uint16_t search_attributes = 0;
    uint32_t next_index = 0;
    std::vector<std::string> entries;  // the matching names, in order
};
int dos_find_first(const char* pattern, uint16_t attributes, FindData& found);
int dos_find_next(FindData& found);

// Whether the open handle and the DOS name are one and the same file on the disk.
bool dos_same_file(int handle, const char* name);

// True when both names lead to one existing file (a link or another spelling of it too).
bool dos_same_name(const char* first, const char* second);

// The host path that a DOS name resolves to (existing components matched
// case-insensitively, missing ones as written); false when the name is not valid.
bool resolve_dos_name(const char* name, std::string& host_path);

}  // namespace host
