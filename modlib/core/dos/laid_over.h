// Typed views over the bytes of a work array. A work array is memory in the data segment
// that holds different things in turn: the numbers of a sheet, a record of a screen, point
// blocks for the graph programs, bytes lent to a child and read back from a work unit.
// A view reads the bytes already there as a record or as a run of values; nothing is copied
// or cleared. The move of the bytes onto themselves is what starts the lifetime of a T over
// storage that holds other objects (the compiler folds it away); the bytes must be aligned
// for T, and a view holds until the bytes are used as something else.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>

namespace modlib {

// The record at `bytes`; nullptr for nullptr.
template <class T>
T* laid_over(void* bytes) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    return bytes ? static_cast<T*>(std::memmove(bytes, bytes, sizeof(T))) : nullptr;
}

// `count` values of type T from `bytes`; empty for nullptr.
template <class T>
std::span<T> array_over(void* bytes, size_t count) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    if (!bytes) return {};
    return {static_cast<T*>(std::memmove(bytes, bytes, count * sizeof(T))), count};
}

}  // namespace modlib
