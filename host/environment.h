// The program's environment strings, as children inherit them.
//
// Names are kept as given (no case folding). Putting "NAME=" with an empty value removes the
// name, as DOS's putenv does; a value of blanks is kept as it stands.
#pragma once

#include <string>

namespace host {

// The value of `name`, or nullptr when it is not set.
const char* env_get(const char* name);

// Sets `name` to `value`; an empty value removes the name. 0, or 10 (bad environment) for
// an empty name or one holding "=", or 8 when there is no memory for it.
int env_set(const char* name, const char* value);

// The same for one "NAME=value" string (copied; the caller's buffer is not kept).
// 10 when the string has no "=" or nothing before it.
int env_put(const char* name_equals_value);

// Removes `name`; 0, or 10 for a bad name.
int env_remove(const char* name);

}  // namespace host
