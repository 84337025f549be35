#include "platform/PixelMemory.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace crayvelle {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}  // namespace

void* AllocatePixelMemory(std::size_t bytes) {
    if (bytes < kHugePage) return ::operator new(bytes);
    // Aligned to a huge page, so every whole one inside can be one; the tail stays small pages.
    void* memory = ::operator new(bytes, std::align_val_t{kHugePage});
#if defined(__linux__)
    madvise(memory, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
#endif
    return memory;
}

void FreePixelMemory(void* memory, std::size_t bytes) {
    if (bytes < kHugePage)
        ::operator delete(memory);
    else
        ::operator delete(memory, std::align_val_t{kHugePage});
}

}  // namespace crayvelle
