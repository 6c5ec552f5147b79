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

const TPatternMatcher& CachedMatcher(const std::string& compiled, bool matchCase) {
    thread_local TCachedMatcher cache;
    thread_local std::optional<TPatternMatcher> uncached;
    if (compiled.size() > MaxCachedLength) return uncached.emplace(compiled, matchCase);
    if (!cache.Matcher || cache.MatchCase != matchCase || cache.Compiled != compiled ||
        cache.Matcher->Accelerators() != MatchAccelerators()) {
        cache.Matcher.reset();
        cache.Compiled = compiled;
        cache.MatchCase = matchCase;
        cache.Matcher.emplace(cache.Compiled, matchCase);
    }
    return *cache.Matcher;
}

} // namespace halvix
