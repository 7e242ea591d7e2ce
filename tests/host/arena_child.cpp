// Test program that works on its parent's arena.
//
//   arena_child SEG:OFF          changes the SharedRecord at that address: exit 0, or 2 when
//                                the address does not hold the parent's record, 4 when the
//                                argument is not "%x:%x"
//   arena_child SEG:OFF leak     the same, then takes a memory block and ends without its
//                                own clean-up
//   arena_child SEG:OFF crash    the same, then takes a block and is killed by SIGSEGV
//   arena_child fresh-free F     on an arena of its own: the largest free block to file F
//   arena_child clock F          the clock as "YYYY-MM-DD HH:MM:SS weekday" to file F
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/arena.h"
#include "host/clock.h"
#include "host/dos_memory.h"
#include "host/far_address.h"
#include "tests/host/child_support.h"

namespace {

int write_text(const char* path, const char* text) {
    FILE* out = std::fopen(path, "wb");
    if (!out) return 5;
    std::fputs(text, out);
    std::fclose(out);
    return 0;
}

int change_record(const char* address_text, const char* then) {
    host::FarAddress address;
    if (!host::parse_far_address(address_text, address)) return 4;
    auto* record = host::resolve_as<qrx_test::SharedRecord>(address);
    if (!record || std::memcmp(record->magic, "PARENT", 7) != 0) return 2;
    record->counter += 1;
    std::memset(record->text, 0, sizeof record->text);
    std::strcpy(record->text, "changed by child");
    if (!then) return 0;
    uint16_t segment = 0, largest = 0;
    if (host::dos_allocate(1000, segment, largest) != 0) return 6;
    if (std::strcmp(then, "leak") == 0) _exit(0);
    if (std::strcmp(then, "crash") == 0) {
        signal(SIGSEGV, SIG_DFL);
        raise(SIGSEGV);
    }
    return 7;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 4;
    if (std::strcmp(argv[1], "fresh-free") == 0 && argc >= 3) {
        unsetenv(host::kArenaFdVariable);
        char text[32];
        std::snprintf(text, sizeof text, "%u", unsigned(host::largest_free_block()));
        return write_text(argv[2], text);
    }
    if (std::strcmp(argv[1], "clock") == 0 && argc >= 3) {
        host::DateTime t = host::clock_now();
        char text[64];
        std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u %u", t.year, t.month,
                      t.day, t.hour, t.minute, t.second, t.weekday);
        return write_text(argv[2], text);
    }
    return change_record(argv[1], argc >= 3 ? argv[2] : nullptr);
}
