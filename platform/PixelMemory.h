#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace crayvelle {

// Memory for pixel buffers. Large ones ask for huge pages where the system has them: each
// first touch of a page costs, and a picture is thousands of small pages.
void* AllocatePixelMemory(std::size_t bytes);
void FreePixelMemory(void* memory, std::size_t bytes);

// For pixel buffers whose every element is written straight away (a decoder's output, a
// scaled picture): new elements are left as they come, since zeroing them first would touch
// each page twice.
template <class T>
struct PixelAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = PixelAllocator<U>;
    };
    PixelAllocator() = default;
    template <class U>
    explicit PixelAllocator(const PixelAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocatePixelMemory(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { FreePixelMemory(p, n * sizeof(T)); }
    // Pixels are plain bytes (or structs of them, which their memory holds as it is): a new one
    // is left as it comes, even where its type has member initialisers.
    template <class U>
    void construct(U* p) {
        if constexpr (!(std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U>))
            ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
template <class T>
using PixelVector = std::vector<T, PixelAllocator<T>>;
using TextureBytes = PixelVector<std::uint8_t>;

}  // namespace crayvelle
