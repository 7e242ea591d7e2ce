// Terminal byte sequences to BIOS key words, for xterm (and tmux) and the Linux console.
#include <gtest/gtest.h>

#include <string>

#include "host/key_decode.h"
#include "host/key_words.h"

namespace {

using host::DecodedInput;
using host::KeyDecoderConfig;
using host::TerminalDialect;

struct Case {
    const char* bytes;
    uint16_t word;
};

// Decodes all of `bytes` as one input (with the Esc timeout passed) and expects one key.
void expect_key(const KeyDecoderConfig& config, const Case& c) {
    std::string b = c.bytes;
    DecodedInput in;
    size_t used = host::decode_input(reinterpret_cast<const uint8_t*>(b.data()), b.size(), true,
                                     config, in);
    EXPECT_EQ(used, b.size()) << "bytes " << testing::PrintToString(b);
    EXPECT_EQ(in.kind, DecodedInput::kKey) << testing::PrintToString(b);
    EXPECT_EQ(in.word, c.word) << "bytes " << testing::PrintToString(b) << " gave " << std::hex
                               << in.word;
}

// Words from the PC keyboard's BIOS scan code tables.
constexpr Case kXtermCases[] = {
    {"\x1bOP", 0x3B00},       {"\x1bOQ", 0x3C00},       {"\x1bOR", 0x3D00},
    {"\x1bOS", 0x3E00},       {"\x1b[15~", 0x3F00},     {"\x1b[17~", 0x4000},
    {"\x1b[18~", 0x4100},     {"\x1b[19~", 0x4200},     {"\x1b[20~", 0x4300},
    {"\x1b[21~", 0x4400},     {"\x1b[23~", 0x8500},     {"\x1b[24~", 0x8600},
    {"\x1b[1;2P", 0x5400},    {"\x1b[1;5P", 0x5E00},    {"\x1b[1;3P", 0x6800},
    {"\x1b[1;3R", 0x6A00},    {"\x1b[21;3~", 0x7100},   {"\x1b[15;2~", 0x5800},
    {"\x1b[24;5~", 0x8A00},   {"\x1b[23;3~", 0x8B00},   {"\x1b[24;2~", 0x8800},
    {"\x1b\x1bOR", 0x6A00},   // Alt as an Esc in front (tmux M-F3 without extended keys)
    {"\x1b[1;6Q", 0x6900},    // Ctrl-Shift-F2 stands for Alt-F2
    {"\x1b[11~", 0x3B00},     {"\x1b[14~", 0x3E00},
    {"\x1b[A", 0x4800},       {"\x1b[B", 0x5000},       {"\x1b[D", 0x4B00},
    {"\x1b[C", 0x4D00},       {"\x1bOA", 0x4800},       {"\x1b[H", 0x4700},
    {"\x1b[F", 0x4F00},       {"\x1bOH", 0x4700},       {"\x1b[1~", 0x4700},
    {"\x1b[4~", 0x4F00},      {"\x1b[5~", 0x4900},      {"\x1b[6~", 0x5100},
    {"\x1b[2~", 0x5200},      {"\x1b[3~", 0x5300},
    {"\x1b[1;5H", 0x7700},    {"\x1b[1;5F", 0x7500},    {"\x1b[5;5~", 0x8400},
    {"\x1b[6;5~", 0x7600},    {"\x1b[1;5D", 0x7300},    {"\x1b[1;5C", 0x7400},
    {"\x1b[1;5A", 0x8D00},    {"\x1b[1;5B", 0x9100},    {"\x1b[1;3A", 0x9800},
    {"\x1b[3;5~", 0x9300},    {"\x1b[2;5~", 0x9200},    {"\x1b[1;2A", 0x4800},
    {"\x1b\x1b[A", 0x9800},
    {"\r", 0x1C0D},           {"\x1b", 0x011B},         {"\t", 0x0F09},
    {"\x1b[Z", 0x0F00},       {"\x7f", 0x0E08},         {"\x08", 0x0E7F},
    {"\x03", 0x2E03},         {"\x01", 0x1E01},         {"\x1a", 0x2C1A},
    {"\x11", 0x1011},         {"\x13", 0x1F13},         {"\x1c", 0x0000},
    {"\x1b" "a", 0x1E00},     {"\x1b" "x", 0x2D00},     {"\x1b" "X", 0x2D00},
    {"\x1b" "1", 0x7800},     {"\x1b" "0", 0x8100},     {"\x1b" "9", 0x8000},
    {"\x1b\r", 0x1C00},       {"\x1b\x7f", 0x0E00},
    {"a", 0x1E61},            {"A", 0x1E41},            {" ", 0x3920},
    {"1", 0x0231},            {"!", 0x0221},            {"/", 0x352F},
    {"\xc3\xa9", 0x0082},     // é is code page 437 82h
    {"\xe2\x95\x90", 0x00CD}, // ═
};

TEST(KeyDecodeXterm, SequencesGiveBiosWords) {
    KeyDecoderConfig config;
    for (const Case& c : kXtermCases) expect_key(config, c);
}

constexpr Case kLinuxCases[] = {
    {"\x1b[[A", 0x3B00},  {"\x1b[[B", 0x3C00},  {"\x1b[[C", 0x3D00},  {"\x1b[[D", 0x3E00},
    {"\x1b[[E", 0x3F00},  {"\x1b[17~", 0x4000}, {"\x1b[21~", 0x4400}, {"\x1b[23~", 0x8500},
    {"\x1b[24~", 0x8600}, {"\x1b[25~", 0x5600}, {"\x1b[34~", 0x5D00}, {"\x1b[1~", 0x4700},
    {"\x1b[4~", 0x4F00},  {"\x1b[2~", 0x5200},  {"\x1b[3~", 0x5300},  {"\x1b[5~", 0x4900},
    {"\x1b[6~", 0x5100},  {"\x1b[A", 0x4800},   {"\x1b[D", 0x4B00},
    // Alt-Fn switches consoles: Esc then a digit stands for Alt-F1..F10.
    {"\x1b" "1", 0x6800}, {"\x1b" "3", 0x6A00}, {"\x1b" "0", 0x7100},
    {"\x1b" "a", 0x1E00}, {"\x7f", 0x0E08},     {"\r", 0x1C0D},
};

TEST(KeyDecodeLinuxConsole, SequencesGiveBiosWords) {
    KeyDecoderConfig config;
    config.dialect = TerminalDialect::kLinuxConsole;
    for (const Case& c : kLinuxCases) expect_key(config, c);
}

// The ends of the ranges the decoder tells apart, each with its neighbours: the capital
// letters (Shift held), the control bytes (Ctrl held), xterm's modifier parameter (1 plus
// Shift 1, Alt 2, Ctrl 4, Meta 8, so 2 to 16) and the function keys whose Ctrl-Shift stands
// for Alt (F1 to F10). Words from the PC keyboard's BIOS tables.
struct BoundCase {
    const char* text;
    uint16_t word;
    uint8_t modifiers;
    // The text's bytes; a lone NUL is the one byte 0.
    std::string bytes() const { return *text ? std::string(text) : std::string(1, '\0'); }
};
void PrintTo(const BoundCase& c, std::ostream* out) { *out << testing::PrintToString(c.bytes()); }

class KeyDecodeBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(KeyDecodeBounds, GiveTheWordAndTheModifiersHeld) {
    const BoundCase& c = GetParam();
    const std::string b = c.bytes();
    DecodedInput in;
    EXPECT_EQ(host::decode_input(reinterpret_cast<const uint8_t*>(b.data()), b.size(), true,
                                 KeyDecoderConfig{}, in),
              b.size());
    ASSERT_EQ(in.kind, DecodedInput::kKey);
    EXPECT_EQ(in.word, c.word) << std::hex << in.word;
    EXPECT_EQ(in.modifiers, c.modifiers);
}

constexpr uint8_t S = host::kModShift, A = host::kModAlt, C = host::kModCtrl;

INSTANTIATE_TEST_SUITE_P(
    Capitals, KeyDecodeBounds,
    ::testing::Values(BoundCase{"@", 0x0340, 0}, BoundCase{"A", 0x1E41, S}, BoundCase{"B", 0x3042, S},
                      BoundCase{"Y", 0x1559, S}, BoundCase{"Z", 0x2C5A, S}, BoundCase{"[", 0x1A5B, 0},
                      BoundCase{"`", 0x2960, 0}, BoundCase{"a", 0x1E61, 0}, BoundCase{"z", 0x2C7A, 0},
                      BoundCase{"{", 0x1A7B, 0}, BoundCase{"\x1b@", 0x0300, A},
                      BoundCase{"\x1b" "A", 0x1E00, A | S}, BoundCase{"\x1bZ", 0x2C00, A | S},
                      BoundCase{"\x1b" "a", 0x1E00, A}));

INSTANTIATE_TEST_SUITE_P(
    ControlBytes, KeyDecodeBounds,
    ::testing::Values(BoundCase{"", 0x0300, C}, BoundCase{"\x01", 0x1E01, C},
                      BoundCase{"\x1a", 0x2C1A, C}, BoundCase{"\x1f", 0x0C1F, C},
                      BoundCase{" ", 0x3920, 0}, BoundCase{"~", 0x297E, 0}, BoundCase{"\x7f", 0x0E08, 0}));

INSTANTIATE_TEST_SUITE_P(
    ModifierParameter, KeyDecodeBounds,
    ::testing::Values(BoundCase{"\x1b[1;0A", 0x4800, 0}, BoundCase{"\x1b[1;1A", 0x4800, 0},
                      BoundCase{"\x1b[1;2A", 0x4800, S}, BoundCase{"\x1b[1;3A", 0x9800, A},
                      BoundCase{"\x1b[1;5A", 0x8D00, C}, BoundCase{"\x1b[1;8A", 0x8D00, S | A | C},
                      BoundCase{"\x1b[1;9A", 0x9800, A}, BoundCase{"\x1b[1;10A", 0x9800, S | A},
                      BoundCase{"\x1b[1;16A", 0x8D00, S | A | C}, BoundCase{"\x1b[1;17A", 0x4800, 0},
                      BoundCase{"\x1b[5;1~", 0x4900, 0}, BoundCase{"\x1b[5;2~", 0x4900, S},
                      BoundCase{"\x1b[5;16~", 0x8400, S | A | C}, BoundCase{"\x1b[5;17~", 0x4900, 0}));

INSTANTIATE_TEST_SUITE_P(
    CtrlShiftFunctionKeys, KeyDecodeBounds,
    ::testing::Values(BoundCase{"\x1b[3;6~", 0x9300, S | C}, BoundCase{"\x1b[1;6P", 0x6800, A},
                      BoundCase{"\x1b[1;6Q", 0x6900, A}, BoundCase{"\x1b[20;6~", 0x7000, A},
                      BoundCase{"\x1b[21;6~", 0x7100, A}, BoundCase{"\x1b[23;6~", 0x8900, S | C},
                      BoundCase{"\x1b[1;8P", 0x6800, A}, BoundCase{"\x1b[1;5P", 0x5E00, C},
                      BoundCase{"\x1b[1;2P", 0x5400, S}));

TEST(KeyDecode, EraseByteDecidesBackspace) {
    KeyDecoderConfig config;
    config.erase = 0x08;
    expect_key(config, {"\x08", 0x0E08});
    expect_key(config, {"\x7f", 0x0E7F});
}

TEST(KeyDecode, LoneEscWaitsForTheTimeout) {
    KeyDecoderConfig config;
    const uint8_t esc[] = {0x1B};
    DecodedInput in;
    EXPECT_EQ(host::decode_input(esc, 1, false, config, in), 0u);
    EXPECT_EQ(host::decode_input(esc, 1, true, config, in), 1u);
    EXPECT_EQ(in.word, 0x011B);
    // A sequence cut short is not decoded until it is complete or the timeout has passed.
    const uint8_t partial[] = {0x1B, '[', '1', ';'};
    EXPECT_EQ(host::decode_input(partial, sizeof partial, false, config, in), 0u);
}

TEST(KeyDecode, SeveralKeysInOneReadComeOneByOne) {
    KeyDecoderConfig config;
    std::string b = "\x1bOPq\x1b[1;5H";
    const auto* p = reinterpret_cast<const uint8_t*>(b.data());
    uint16_t words[3];
    size_t at = 0;
    for (uint16_t& w : words) {
        DecodedInput in;
        size_t used = host::decode_input(p + at, b.size() - at, false, config, in);
        ASSERT_GT(used, 0u);
        w = in.word;
        at += used;
    }
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(words[0], 0x3B00);
    EXPECT_EQ(words[1], 0x1071);
    EXPECT_EQ(words[2], 0x7700);
}

TEST(KeyDecode, StandInsForScrollLockAndUnknownSequences) {
    KeyDecoderConfig config;
    const uint8_t scroll[] = {0x1D};
    DecodedInput in;
    EXPECT_EQ(host::decode_input(scroll, 1, true, config, in), 1u);
    EXPECT_EQ(in.kind, DecodedInput::kScrollLock);
    std::string unknown = "\x1b[99~";
    EXPECT_EQ(host::decode_input(reinterpret_cast<const uint8_t*>(unknown.data()),
                                 unknown.size(), true, config, in),
              unknown.size());
    EXPECT_EQ(in.kind, DecodedInput::kIgnored);
}

TEST(KeyDecode, SgrMouseReports) {
    KeyDecoderConfig config;
    struct MouseCase {
        const char* bytes;
        int column, row;
        uint8_t button;
        bool press, motion;
    };
    const MouseCase cases[] = {
        {"\x1b[<0;11;6M", 10, 5, 0, true, false},
        {"\x1b[<0;11;6m", 10, 5, 0, false, false},
        {"\x1b[<2;80;25M", 79, 24, 2, true, false},
        {"\x1b[<32;12;6M", 11, 5, 0, false, true},
        {"\x1b[<35;1;1M", 0, 0, 3, false, true},
    };
    for (const MouseCase& c : cases) {
        std::string b = c.bytes;
        DecodedInput in;
        EXPECT_EQ(host::decode_input(reinterpret_cast<const uint8_t*>(b.data()), b.size(), false,
                                     config, in),
                  b.size());
        EXPECT_EQ(in.kind, DecodedInput::kMouse) << testing::PrintToString(b);
        EXPECT_EQ(in.column, c.column);
        EXPECT_EQ(in.row, c.row);
        EXPECT_EQ(in.button, c.button);
        EXPECT_EQ(in.press, c.press);
        EXPECT_EQ(in.motion, c.motion);
    }
}

}  // namespace
