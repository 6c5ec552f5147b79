#include "platform/core/AnsiText.h"

#include <langinfo.h>
#include <locale.h>
#include <wctype.h>

#include <cstring>

namespace halvix {

namespace {

// The user's character classes when they are UTF-8 (our texts always are), else C.UTF-8.
locale_t CaseLocale() {
    static const locale_t loc = [] {
        locale_t user = newlocale(LC_CTYPE_MASK, "", nullptr);
        if (user && std::strcmp(nl_langinfo_l(CODESET, user), "UTF-8") == 0) return user;
        if (user) freelocale(user);
        locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return utf8 ? utf8 : newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    return loc;
}

// Decodes one character at 'pos' and advances; an invalid byte becomes a value above
// every code point, so it sorts after letters and equals only the same byte.
uint32_t NextFolded(std::string_view s, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b = byte(pos);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    uint32_t code = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool valid = extra >= 0 && pos + extra < s.size();
    for (int i = 1; valid && i <= extra; ++i) {
        valid = (byte(pos + i) & 0xC0) == 0x80;
        code = (code << 6) | (byte(pos + i) & 0x3F);
    }
    if (!valid) {
        ++pos;
        return 0x110000u + b;
    }
    pos += extra + 1;
    return static_cast<uint32_t>(towupper_l(static_cast<wint_t>(code), CaseLocale()));
}

} // namespace

int AnsiCompareText(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        uint32_t x = NextFolded(a, i), y = NextFolded(b, j);
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    return j < b.size() ? -1 : 0;
}

bool AnsiSameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }

} // namespace halvix
