// File-name fields: checks, default extension, DOS name, directory part, PATH search.
#include "modlib/core/dos/file_names.h"

#include <cstring>

#include "host/dos_error.h"
#include "host/dos_files.h"
#include "host/programs.h"  // find_program
#include "modlib/core/dos/text_utils.h"

namespace modlib {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Count of characters before the trailing blanks and NULs.
int trimmed_count(const char* text, int length) { return trimmed_length(text, length) - 1; }

// A name needs a character above 64 (a letter) among its first n.
bool has_letter(const char* text, int n) {
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(text[i]) > 64) return true;
    return false;
}

}  // namespace

std::string name_in_field(const char* name40) {
    if (!name40) return {};
    char copy[kFileNameLength];
    const int n = trimmed_copy(kFileNameLength, name40, copy);
    std::string s(copy, size_t(n));
    return s.substr(0, s.find('\0'));
}

int check_file_name(char* name, int& end_position, int& extension) {
    int lead = 0;
    while (lead < kFileNameLength && name[lead] == ' ') ++lead;
    if (lead > 0) {
        std::memmove(name, name + lead, size_t(kFileNameLength - lead));
        std::memset(name + kFileNameLength - lead, ' ', size_t(lead));
    }
    int n = trimmed_count(name, kFileNameLength);
    end_position = n;
    extension = 0;
    bool invalid = n == 0 || !has_letter(name, n);
    for (int i = 0; i < n; ++i) {
        char c = name[i];
        if (c == '~' || c == ' ' || c == '\0' || (c == ':' && i != 1)) invalid = true;
        if (c == '.') extension = (i > 0 && name[i - 1] == '.') ? 0 : i + 1;
        // A dot in a directory name is not the extension.
        if (is_separator(c)) extension = 0;
    }
    return invalid ? 1 : 0;
}

int normalize_file_name(char* name) {
    int end = 0, extension = 0;
    if (check_file_name(name, end, extension) != 0) return 1;
    if (extension == 0) {
        if (end < 35) {
            std::memcpy(name + end, kDefaultExtension, 4);
            end += 4;
        }
    } else if (end > extension + 3) {
        // What the cut leaves must still be a name ("1.2345X" would keep no letter).
        if (!has_letter(name, extension + 3)) return 1;
        end = extension + 3;
    }
    std::memset(name + end, ' ', size_t(kFileNameLength + 1 - end));
    return 0;
}

int extension_position(const char* name, int length, int& position) {
    int n = trimmed_count(name, length);
    position = n - 2 < 1 ? 1 : n - 2;
    return position;
}

int put_extension_dot(char* name, int length, int& position) {
    int n = trimmed_count(name, length);
    for (int i = n - 1; i >= 0 && i >= n - 4; --i) {
        if (is_separator(name[i]) || name[i] == ':') break;
        if (name[i] == '.') {
            position = i + 2;
            return position;
        }
    }
    if (n < length) name[n] = '.';
    position = n + 2;
    return position;
}

int check_directory(char* directory) {
    char text[kFileNameLength + 1];
    int n = 0;
    while (n < kFileNameLength && directory[n] != ' ' && directory[n] != '\0') {
        text[n] = directory[n];
        ++n;
    }
    text[n] = '\0';
    if (n == 0) return 1;
    if ((n == 2 || n == 3) && text[1] == ':' && (n == 2 || is_separator(text[2]))) {
        char letter = upper_char(text[0]);
        if (letter < 'A' || letter > 'Z') return 1;
    } else {
        if (n > 1 && is_separator(text[n - 1]) && text[n - 2] != ':') text[--n] = '\0';
        uint16_t attributes = 0;
        if (host::dos_get_attributes(text, attributes) != 0 ||
            (attributes & host::kAttrDirectory) == 0)
            return 1;
    }
    // Written back with one trailing "\".
    if (!is_separator(text[n - 1])) {
        if (n >= kFileNameLength) return 1;
        text[n++] = '\\';
    }
    std::memset(directory, ' ', kFileNameLength);
    std::memcpy(directory, text, size_t(n));
    return 0;
}

int directory_prefix_length(const char* name, int length) {
    int prefix = 0;
    for (int i = 0; i < length; ++i) {
        char c = name[i];
        if (is_separator(c) || c == ':') prefix = i + 1;
        else if (c == '.' && i + 1 < length && name[i + 1] == '.') {
            prefix = i + 2;
            ++i;
        }
    }
    return prefix;
}

void to_dos_name(const char* name, char* dos_name) {
    std::memcpy(dos_name, name, kFileNameLength);
    dos_name[kFileNameLength] = '\0';
}

int file_exists(const char* dos_name) {
    uint16_t attributes = 0;
    return host::dos_get_attributes(dos_name, attributes) == 0 ? 1 : 0;
}

int probe_file(const char* name) {
    if (!name || name[std::strspn(name, " ")] == '\0') return -1;
    uint16_t attributes = 0;
    if (host::dos_get_attributes(name, attributes) == 0) return 1;
    int handle = host::dos_create_new(name);
    if (handle == -host::kDosFileExists) return 1;
    if (handle < 0) return -1;
    host::dos_close(handle);
    host::dos_delete(name);
    return 0;
}

int find_on_path(const char* program, std::string& full_name) {
    if (file_exists(program)) {
        full_name = program;
        return 1;
    }
    std::string found;
    if (!host::find_program(std::string(program), found)) return 0;
    full_name = found;
    return 1;
}

}  // namespace modlib
