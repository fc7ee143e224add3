/*
 * Replaces the global operator new and delete of the program it is linked into, so that tests can
 * tell whether a stretch of code allocates. The throwing, nothrow, array and aligned forms go
 * through two helpers that share one counter. The count only grows, so a caller compares two
 * readings.
 */
#include "tests/allocation_counter.h"

#include <cstdlib>
#include <new>

// Every form of the global operator new counts one call; the memory comes
// from malloc, so the matching deletes are plain frees.
namespace {
std::size_t new_calls = 0;

// Counts before allocating, so a failed request counts too.
void* counted_alloc(std::size_t size)
{
    ++new_calls;
    // malloc may return null for zero bytes, which the throwing forms would take for exhausted
    // memory.
    return std::malloc(size == 0 ? 1 : size);
}

void* counted_aligned_alloc(std::size_t size, std::align_val_t align)
{
    ++new_calls;
    std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment: 20 bytes at alignment 16 become (20 + 15) /
    // 16 * 16 = 32.
    std::size_t rounded = (size + a - 1) / a * a;
    return std::aligned_alloc(a, rounded == 0 ? a : rounded);
}
}  // namespace

std::size_t heap_allocations() { return new_calls; }

void* operator new(std::size_t size)
{
    if (void* p = counted_alloc(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* p = counted_alloc(size))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted_alloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted_alloc(size); }
void* operator new(std::size_t size, std::align_val_t align)
{
    if (void* p = counted_aligned_alloc(size, align))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align)
{
    if (void* p = counted_aligned_alloc(size, align))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
