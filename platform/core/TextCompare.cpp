/*
 * Folds case one byte at a time through UpCase and LoCase, and orders two texts by the first
 * folded byte that differs, then by length.
 */
#include "platform/core/TextCompare.h"

#include <algorithm>

namespace halvix {

std::string UpperCase(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), UpCase);
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), LoCase);
    return r;
}

int CompareText(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes from 128 up sort after the letters even where char is signed.
        auto ca = static_cast<unsigned char>(UpCase(a[i]));
        auto cb = static_cast<unsigned char>(UpCase(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // One text begins the other here: "ab" against "ABC" gives -1.
    return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareText(a, b) == 0;
}

} // namespace halvix
