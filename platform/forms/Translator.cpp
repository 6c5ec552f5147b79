/*
 * Looks up texts through one process-wide translator pointer, which is not owned here, and fills
 * in message patterns. A missing translator, an empty text or an empty translation all give back
 * the original text.
 */
#include "platform/forms/Translator.h"

#include "platform/forms/Form.h"

namespace halvix {

namespace {
TTranslator* Installed = nullptr;
}

TTranslator* Translator() { return Installed; }

TTranslator* InstallTranslator(TTranslator* translator) {
    TTranslator* previous = Installed;
    Installed = translator;
    return previous;
}

std::string Translate(std::string_view context, std::string_view text) {
    if (Installed && !text.empty()) {
        std::string translated = Installed->Translate(context, text);
        if (!translated.empty()) return translated;
    }
    return std::string(text);
}

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string result;
    result.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // A character below '1' wraps to a huge index, but the digit test rejects it. With
        // arguments "a" and "b", "%2 of %1" gives "b of a"; with only "a", "%2" stays as written.
        // Inserted arguments are not scanned again.
        size_t index = size_t(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            result += *(arguments.begin() + index);
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

std::string TextContext(const TComponent& component) {
    // The search starts at the component itself and stops at the nearest form up the owner chain.
    for (const TComponent* c = &component; c; c = c->Owner())
        if (dynamic_cast<const TCustomForm*>(c)) return c->ClassInfo().Name();
    return {};
}

} // namespace halvix
