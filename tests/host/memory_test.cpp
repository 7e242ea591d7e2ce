#include <gtest/gtest.h>

#include "host/arena.h"
#include "host/dos_error.h"
#include "host/dos_memory.h"
#include "host/far_address.h"

namespace {

TEST(Arena, LeavesWellOver150000BytesFree) {
    EXPECT_GT(uint32_t(host::largest_free_block()) * 16u, 150000u);
}

}  // namespace
