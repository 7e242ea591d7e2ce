// The arena and its DOS memory blocks: allocate, resize, free, largest block, DOS's error
// numbers, QRX_RESERVE and the data segment.
//
// Hand-computed layout of a fresh arena: 640 KiB = 40,960 paragraphs; the system area takes
// the first 4,096; the data segment's control paragraph sits at 1000h and, with nothing
// placed, the data segment keeps one paragraph; the free block's control paragraph follows.
// So 40,960 - 4,096 - 3 = 36,861 paragraphs (589,776 bytes) are free.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/arena.h"
#include "host/arena_layout.h"
#include "host/dos_error.h"
#include "host/dos_memory.h"
#include "host/environment.h"
#include "host/far_address.h"
#include "host/programs.h"
#include "tests/host/child_support.h"

namespace {

constexpr uint16_t kFreshFree = 36861;

host::detail::MemoryControlBlock* control_of(uint16_t segment) {
    return static_cast<host::detail::MemoryControlBlock*>(
        host::from_linear((uint32_t(segment) - 1u) * 16u, 16));
}

TEST(Arena, LeavesWellOver150000BytesFree) {
    EXPECT_GT(uint32_t(host::largest_free_block()) * 16u, 150000u);
}

TEST(Arena, FreshArenaHasTheHandComputedFreeMemory) {
    EXPECT_EQ(host::largest_free_block(), kFreshFree);
}

TEST(DosMemory, AllocateResizeAndFreeSequence) {
    const uint16_t l0 = host::largest_free_block();
    uint16_t a = 0, b = 0, largest = 0;
    ASSERT_EQ(host::dos_allocate(100, a, largest), host::kDosOk);
    EXPECT_EQ(host::largest_free_block(), l0 - 101);  // the block and its control paragraph
    ASSERT_EQ(host::dos_allocate(200, b, largest), host::kDosOk);
    EXPECT_EQ(b, a + 101);  // first fit: right after A's control paragraph and 100 paragraphs
    EXPECT_EQ(host::largest_free_block(), l0 - 302);

    // A cannot grow while B follows: 8 and the most it can have, its own 100.
    largest = 0;
    EXPECT_EQ(host::dos_resize(a, 150, largest), host::kDosNotEnoughMemory);
    EXPECT_EQ(largest, 100);

    // Down to 50 leaves a free block of 49 between A and B; growing back uses it.
    EXPECT_EQ(host::dos_resize(a, 50, largest), host::kDosOk);
    EXPECT_EQ(host::dos_resize(a, 100, largest), host::kDosOk);
    EXPECT_EQ(host::dos_resize(a, 101, largest), host::kDosNotEnoughMemory);
    EXPECT_EQ(largest, 100);

    // With B gone, A grows into the free memory behind it.
    EXPECT_EQ(host::dos_free(b), host::kDosOk);
    EXPECT_EQ(host::largest_free_block(), l0 - 101);
    EXPECT_EQ(host::dos_resize(a, 5000, largest), host::kDosOk);
    EXPECT_EQ(host::largest_free_block(), l0 - 5001);

    // Memory in the block stays where it is through a resize.
    auto* bytes = static_cast<uint8_t*>(host::from_linear(uint32_t(a) * 16u, 16));
    std::memcpy(bytes, "keep", 4);
    EXPECT_EQ(host::dos_resize(a, 10, largest), host::kDosOk);
    EXPECT_EQ(std::memcmp(host::from_linear(uint32_t(a) * 16u, 4), "keep", 4), 0);

    EXPECT_EQ(host::dos_free(a), host::kDosOk);
    EXPECT_EQ(host::largest_free_block(), l0);
}

TEST(DosMemory, ExhaustionGives8WithTheLargestBlock) {
    const uint16_t l0 = host::largest_free_block();
    uint16_t segment = 0, largest = 0;
    EXPECT_EQ(host::dos_allocate(0xFFFF, segment, largest), host::kDosNotEnoughMemory);
    EXPECT_EQ(largest, l0);

    uint16_t a = 0, b = 0;
    ASSERT_EQ(host::dos_allocate(1000, a, largest), host::kDosOk);
    ASSERT_EQ(host::dos_allocate(1000, b, largest), host::kDosOk);
    ASSERT_EQ(host::dos_free(a), host::kDosOk);
    // Free memory is now a hole of 1000 and the rest behind B: the largest is the rest.
    EXPECT_EQ(host::dos_allocate(0xFFFF, segment, largest), host::kDosNotEnoughMemory);
    EXPECT_EQ(largest, l0 - 2002);

    uint16_t rest = 0;
    ASSERT_EQ(host::dos_allocate(largest, rest, largest), host::kDosOk);
    EXPECT_EQ(host::dos_allocate(1001, segment, largest), host::kDosNotEnoughMemory);
    EXPECT_EQ(largest, 1000);
    uint16_t hole = 0;
    EXPECT_EQ(host::dos_allocate(1000, hole, largest), host::kDosOk);
    EXPECT_EQ(hole, a);
    EXPECT_EQ(host::dos_allocate(1, segment, largest), host::kDosNotEnoughMemory);
    EXPECT_EQ(largest, 0);
    EXPECT_EQ(host::largest_free_block(), 0);

    for (uint16_t s : {hole, b, rest}) EXPECT_EQ(host::dos_free(s), host::kDosOk);
    EXPECT_EQ(host::largest_free_block(), l0);
}

TEST(DosMemory, AddressThatStartsNoBlockGives9) {
    uint16_t a = 0, largest = 0;
    ASSERT_EQ(host::dos_allocate(10, a, largest), host::kDosOk);
    EXPECT_EQ(host::dos_free(uint16_t(a + 1)), host::kDosBadBlockAddress);
    EXPECT_EQ(host::dos_resize(uint16_t(a + 1), 5, largest), host::kDosBadBlockAddress);
    EXPECT_EQ(host::dos_free(0x0040), host::kDosBadBlockAddress);  // in the system area
    EXPECT_EQ(host::dos_free(0xFFFF), host::kDosBadBlockAddress);  // beyond the arena
    EXPECT_EQ(host::dos_free(a), host::kDosOk);
    EXPECT_EQ(host::dos_free(a), host::kDosBadBlockAddress);  // a second free
    EXPECT_EQ(host::dos_resize(a, 5, largest), host::kDosBadBlockAddress);
}

TEST(DosMemory, DamagedChainGives7) {
    uint16_t a = 0, b = 0, largest = 0;
    ASSERT_EQ(host::dos_allocate(10, a, largest), host::kDosOk);
    ASSERT_EQ(host::dos_allocate(10, b, largest), host::kDosOk);
    host::detail::MemoryControlBlock* mcb = control_of(b);
    ASSERT_EQ(mcb->kind, 'M');

    struct Damage {
        const char* what;
        char kind;
        uint16_t size;
    };
    const Damage cases[] = {
        {"kind byte overwritten", 'X', mcb->size},
        {"size running past the arena", 'M', 0xFFF0},
    };
    const host::detail::MemoryControlBlock saved = *mcb;
    for (const Damage& d : cases) {
        mcb->kind = d.kind;
        mcb->size = d.size;
        uint16_t segment = 0;
        EXPECT_EQ(host::dos_allocate(1, segment, largest), host::kDosBlocksDestroyed) << d.what;
        EXPECT_EQ(host::dos_free(a), host::kDosBlocksDestroyed) << d.what;
        EXPECT_EQ(host::dos_resize(a, 5, largest), host::kDosBlocksDestroyed) << d.what;
        EXPECT_EQ(host::largest_free_block(), 0) << d.what;
        *mcb = saved;
        EXPECT_EQ(host::dos_free(a), host::kDosOk) << d.what;
        ASSERT_EQ(host::dos_allocate(10, a, largest), host::kDosOk) << d.what;
    }
}

// --- the data segment ----------------------------------------------------------------------

TEST(DataSegment, RecordsSitAtTheBottomOfTheArenaForTheWholeRun) {
    struct Record {
        char bytes[20];
    };
    Record* first = host::place_record<Record>();
    Record* second = host::place_record<Record>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Right after the data segment's control paragraph at 1000h, paragraph by paragraph.
    EXPECT_EQ(host::linear_of(first), 0x10010u);
    EXPECT_EQ(host::linear_of(second), 0x10030u);
    for (char c : first->bytes) EXPECT_EQ(c, 0);
    std::memcpy(first->bytes, "first record", 13);

    // Memory-block traffic does not move them; later records get blocks of their own.
    uint16_t a = 0, largest = 0;
    ASSERT_EQ(host::dos_allocate(500, a, largest), host::kDosOk);
    ASSERT_EQ(host::dos_free(a), host::kDosOk);
    Record* late = host::place_record<Record>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(host::linear_of(late) % 16u, 0u);
    EXPECT_GT(host::linear_of(late), host::linear_of(second));
    EXPECT_EQ(host::resolve(host::far_address_of(first), sizeof(Record)), first);
    EXPECT_STREQ(first->bytes, "first record");
    // The sealed data segment keeps the two records (4 paragraphs, 3 more than a fresh
    // arena's) and no more; the late record's block takes 2 and its control paragraph.
    EXPECT_EQ(host::largest_free_block(), kFreshFree - 3 - 3);
}

// --- QRX_RESERVE ----------------------------------------------------------------------------

// The largest free block of a child that starts an arena of its own with QRX_RESERVE so set
// (nullptr: unset).
int fresh_free_with_reserve(const char* reserve) {
    qrx_test::TempDir dir;
    std::string out = dir.file("free");
    if (reserve) {
        host::env_set("QRX_RESERVE", reserve);
    } else {
        host::env_remove("QRX_RESERVE");
    }
    std::string path;
    if (!host::find_program("arena_child", path)) return -1;
    host::ProgramResult r = host::run_program(path, {path, "fresh-free", out});
    if (!r.exited_with(0)) return -2;
    return std::stoi(qrx_test::read_file(out));
}

TEST(Reserve, LowersFreeMemoryByItsParagraphsAndOneControlParagraph) {
    struct Case {
        const char* reserve;
        int free;
    };
    const Case cases[] = {
        {nullptr, kFreshFree},
        {"1", kFreshFree - 1 - 1},
        {"16", kFreshFree - 1 - 1},
        {"17", kFreshFree - 2 - 1},
        {"10000", kFreshFree - 625 - 1},
        // 27,485 paragraphs and their control paragraph leave 9,375: exactly 150,000 bytes.
        {"439760", 9375},
        {"439745", 9375},
        {"439761", 9374},
        {"2000000", 0},  // more than there is: all of it
        // Not a byte count: ignored.
        {"-5", kFreshFree},
        {"12k", kFreshFree},
        {"", kFreshFree},
        {"0", kFreshFree},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fresh_free_with_reserve(c.reserve), c.free) << (c.reserve ? c.reserve : "unset");
}

TEST(Reserve, AChildOnTheParentsArenaDoesNotReserveAgain) {
    // This program is the first of its tree, so it takes the reserve itself.
    host::env_set("QRX_RESERVE", "10000");
    qrx_test::SharedRecord* record = host::place_record<qrx_test::SharedRecord>();
    ASSERT_NE(record, nullptr);
    std::memcpy(record->magic, "PARENT", 7);
    const uint16_t before = host::largest_free_block();
    EXPECT_EQ(before, kFreshFree - 1 - 625 - 1);  // a data segment of 2 paragraphs
    std::string path;
    ASSERT_TRUE(host::find_program("arena_child", path));
    std::string address = host::format_far_address(host::far_address_of(record));
    EXPECT_TRUE(host::run_program(path, {path, address}).exited_with(0));
    EXPECT_EQ(record->counter, 1u);
    EXPECT_EQ(host::largest_free_block(), before);
}

}  // namespace
