// The design module's request (what the specification panels fill) and the module's work
// array, whose top holds the window stack's save buffer.
#pragma once

#include <cstdint>
#include <span>

#include "modlib/core/dos/laid_over.h"

namespace design {

constexpr int16_t kModeGenerate = 1;
constexpr int16_t kModeAnalyse = 2;

struct DesignSpec {
    int16_t mode = kModeGenerate;  // kModeGenerate or kModeAnalyse
    int16_t factors = 4;
    int16_t blocks = 1;
    int16_t runs = 16;
    int16_t dependent = 0;         // variable numbers, 0 none
    int16_t blocking = 0;
    // Central composite designs.
    int16_t rsm_order = 1;         // 1 first order (cube only), 2 second order
    float star_distance = 0.0f;
    int16_t cube_centre_points = 0;
    int16_t star_centre_points = 0;
    int16_t star_points = 0;
    int16_t cube_points = 0;
};

DesignSpec& design_spec();
// The defaults that F1 and F8 of the design start panel restore: 4 factors, 1 block,
// 16 runs, no dependent and no blocking variable.
void reset_design_spec_defaults();

constexpr int kModuleWorkBytes = 32000;
constexpr int kWindowStackOffset = 15356;  // the save buffer's first byte in the work array

// 32,000 bytes in the data segment (8,000 cells of 4 bytes).
uint8_t* module_work_array();

// The work array as its 8,000 cells: a fit's estimates, its model matrix.
std::span<float> module_work_cells();

// A record laid over the start of the work array, below the window stack's save buffer.
template <class T>
T& module_work_record() {
    static_assert(sizeof(T) <= kWindowStackOffset && alignof(T) <= 16);
    return *modlib::laid_over<T>(module_work_array());
}

}  // namespace design
