// The coroutine frames of routines, kept per size once they end (Routine.h, detail::AllocateFrame).
#include <array>
#include <cstddef>
#include <new>

#include "engine/Routine.h"

namespace engine::detail {
namespace {

// Frames are sorted into classes of 16 bytes up to this size; the rare larger one goes to the heap.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestKept = 1024;

// The sanitizer must see every frame freed, or a routine resumed after its end would go unnoticed.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif

struct Spare {
    Spare* next;
};

std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

// Per thread: a routine lives and ends on the thread that runs its world, and lists with no lock cost a
// routine's start next to nothing. The lists have no destructor on purpose: a world that outlives them
// at exit still ends its routines into them, and what they keep goes with the process.
thread_local std::array<Spare*, kLargestKept / kGrain + 1> spares{};

bool kept(std::size_t size) { return kKeepFrames && size <= kLargestKept; }

}  // namespace

void* AllocateFrame(std::size_t size) {
    if (!kept(size)) return ::operator new(size);
    Spare*& list = spares[classOf(size)];
    if (Spare* spare = list) {
        list = spare->next;
        return spare;
    }
    return ::operator new(classOf(size) * kGrain);
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    if (!kept(size)) {
        ::operator delete(frame);
        return;
    }
    Spare*& list = spares[classOf(size)];
    list = ::new (frame) Spare{list};
}

}  // namespace engine::detail
