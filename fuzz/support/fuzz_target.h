// What every fuzz target shares: its own scratch folder as the current directory, the input
// written there as a file for the readers that take a file's name, and the check of an
// invariant, which ends the run with the broken invariant named (libFuzzer keeps the input).
//
// Each target defines LLVMFuzzerTestOneInput; libFuzzer drives it (the fuzz preset), or the
// replay driver runs it over a corpus of files (every other build, as a test).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// The keys that answer the waits of a reader that tells the user something: Esc, enough of
// them for any one input.
extern const char* const kAnyKeys;

// The start of each input, as a fresh run of a program would start: the first time, a fresh
// folder under the system's temporary folder becomes the current directory (it goes when the
// program ends normally), with the headless screen, the key script (in headless notation)
// and nothing of the caller's dump, printer or graphics paths; every time, the key script
// starts again from its first key.
void begin_input(const char* key_script = kAnyKeys);

// The input as the whole file `name` in the scratch folder (a file that exists is replaced).
void write_input(const char* name, const uint8_t* data, size_t size);

// The input as text.
inline std::string_view input_text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken invariant: the text on stderr, then abort.
[[noreturn]] void invariant_broken(const char* where, const char* what);

}  // namespace fuzz

// Checks an invariant of the target's reader.
#define FUZZ_REQUIRE(condition, what) \
    ((condition) ? (void)0 : ::fuzz::invariant_broken(__FILE__, what))
