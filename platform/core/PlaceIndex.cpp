#include "platform/core/PlaceIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace halvix {

namespace {
constexpr size_t FirstSize = 16;
} // namespace

void TPlaceIndex::Clear() {
    if (FCount == 0) return;
    std::fill(FSlots.begin(), FSlots.end(), TSlot{});
    FCount = 0;
}

// At most three quarters full, so that a search meets an empty slot soon.
void TPlaceIndex::Reserve(size_t count) {
    size_t slots = std::max(FirstSize, FSlots.size());
    while (count * 4 > slots * 3) slots *= 2;
    if (slots > FSlots.size()) Resize(slots);
}

void TPlaceIndex::Resize(size_t slots) {
    std::vector<TSlot> old(slots);
    old.swap(FSlots);
    FMask = FSlots.size() - 1;
    FCount = 0;
    for (const TSlot& slot : old)
        if (slot.Place >= 0) Insert(slot.Hash, slot.Place);
}

void TPlaceIndex::Insert(size_t hash, int place) {
    if ((FCount + 1) * 4 > FSlots.size() * 3) Resize(std::max(FirstSize, FSlots.size() * 2));
    size_t i = hash & FMask;
    while (FSlots[i].Place >= 0) i = (i + 1) & FMask;
    FSlots[i] = {hash, place};
    ++FCount;
}

// Eight bytes at a time, each with bit 5 set: that makes a capital letter its small one
// (and a few other bytes alike, which only costs a comparison when they meet).
size_t FoldedHash(std::string_view text) {
    constexpr uint64_t small = 0x2020202020202020u;
    constexpr uint64_t multiplier = 0x9E3779B97F4A7C15u;
    uint64_t hash = text.size();
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        hash = (hash ^ (word | small)) * multiplier;
        hash ^= hash >> 29;
    }
    uint64_t tail = 0;
    for (size_t shift = 0; i < text.size(); ++i, shift += 8)
        tail |= uint64_t(static_cast<unsigned char>(text[i]) | 0x20u) << shift;
    hash = (hash ^ tail) * multiplier;
    return static_cast<size_t>(hash ^ (hash >> 32));
}

size_t PointerHash(const void* pointer) {
    const uint64_t hash = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)) * 0x9E3779B97F4A7C15u;
    return static_cast<size_t>(hash ^ (hash >> 32));
}

} // namespace halvix
