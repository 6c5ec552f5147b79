// A one-entry cache per thread: the last compiled pattern and case flag, and their matcher.
#include "strutils/MatcherCache.h"

#include <optional>

namespace halvix {

namespace {

// Patterns longer than this are learned afresh each time rather than copied into the cache.
constexpr std::size_t MaxCachedLength = 4096;

struct TCachedMatcher {
    std::string Compiled;
    bool MatchCase = false;
    std::optional<TPatternMatcher> Matcher;
};

} // namespace

const TPatternMatcher& CachedMatcher(const std::string& compiled, bool MatchCase) {
    thread_local TCachedMatcher cache;
    thread_local std::optional<TPatternMatcher> uncached;
    if (compiled.size() > MaxCachedLength) return uncached.emplace(compiled, MatchCase);
    if (!cache.Matcher || cache.MatchCase != MatchCase || cache.Compiled != compiled ||
        cache.Matcher->Accelerators() != MatchAccelerators()) {
        cache.Matcher.reset();
        cache.Compiled = compiled;
        cache.MatchCase = MatchCase;
        cache.Matcher.emplace(cache.Compiled, MatchCase);
    }
    return *cache.Matcher;
}

} // namespace halvix
