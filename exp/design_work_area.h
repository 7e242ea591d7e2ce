// The design module's work area (95,072 bytes in the data segment, of which the first 95,000
// are lent to the graph programs while a chart is shown): what every design family keeps in
// the same place (the variable lists, the open file's names and missing-data codes, the
// response statistics), the case buffer that also holds the numbers of the result sheets,
// the region where each family lays out its design, and the texts and labels of the sheets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "modlib/core/data/data_file_format.h"
#include "modlib/core/dos/laid_over.h"

namespace design {

constexpr int kListOneEntries = 100;
constexpr int kListTwoEntries = 200;
constexpr int kStatisticCells = 66;
constexpr int kCellBytes = 26112;
constexpr int kFamilyBytes = 10000;
constexpr int kTextBytes = 52504;

struct DesignWorkArea {
    int16_t list1[kListOneEntries];  // the first variable list (factors), in list order
    int16_t list2[kListTwoEntries];  // the second list where a family has one
    char names[modlib::kMaxVariables][modlib::kVariableNameLength];  // by variable number
    uint8_t missing[modlib::kMaxVariables * 8];  // codes in the file's precision
    double means[kStatisticCells];       // cell 0: the response mean
    double deviations[kStatisticCells];  // cell 0: the response standard deviation
    alignas(8) uint8_t cells[kCellBytes];     // case buffer; the numbers of result sheets
    alignas(8) uint8_t family[kFamilyBytes];  // the design of the family at work
    alignas(8) uint8_t texts[kTextBytes];     // texts and labels of result sheets
};
static_assert(sizeof(DesignWorkArea) == 95072);
static_assert(offsetof(DesignWorkArea, list1) == 0);
static_assert(offsetof(DesignWorkArea, names) == 600);
static_assert(offsetof(DesignWorkArea, means) % 8 == 0);
static_assert(offsetof(DesignWorkArea, cells) % 8 == 0);
static_assert(offsetof(DesignWorkArea, family) % 8 == 0);
static_assert(offsetof(DesignWorkArea, texts) % 8 == 0);

// The module's one work area, over the library's design work area; nullptr when the data
// segment had no room for it.
DesignWorkArea* design_work();

// A family's or a sheet's own layout of one region.
template <class T>
T& family_layout(DesignWorkArea& area) {
    static_assert(sizeof(T) <= kFamilyBytes && alignof(T) <= 8);
    return *modlib::laid_over<T>(area.family);
}
template <class T>
T& cell_layout(DesignWorkArea& area) {
    static_assert(sizeof(T) <= kCellBytes && alignof(T) <= 8);
    return *modlib::laid_over<T>(area.cells);
}
template <class T>
T& text_layout(DesignWorkArea& area) {
    static_assert(sizeof(T) <= kTextBytes && alignof(T) <= 8);
    return *modlib::laid_over<T>(area.texts);
}

// The case buffer as the numbers of a result sheet: 6,528 single cells, or 3,264 double
// cells for a sheet shown with double cells.
inline std::span<float> sheet_numbers(DesignWorkArea& area) {
    return modlib::array_over<float>(area.cells, kCellBytes / sizeof(float));
}
inline std::span<double> sheet_doubles(DesignWorkArea& area) {
    return modlib::array_over<double>(area.cells, kCellBytes / sizeof(double));
}

}  // namespace design
