/*
 * Takes a written trigger such as "CTRL+ALT+space" apart into a bit mask of modifiers and a key
 * name. The text is consumed from the left: each part before a '+' is looked up in a fixed table,
 * and what remains at the end is the key. A part that does not fit raises an Exception quoting the
 * whole trigger.
 */
#include "platform/forms/GlobalShortcuts.h"

#include <array>
#include <utility>

#include "platform/core/Exception.h"

namespace halvix {

namespace {

// clang-format off
constexpr std::array<std::pair<std::string_view, unsigned>, 5> ModifierNames{{
    {"CTRL", TShortcutTrigger::Ctrl}, {"ALT", TShortcutTrigger::Alt}, {"SHIFT", TShortcutTrigger::Shift},
    {"NUM", TShortcutTrigger::Num}, {"LOGO", TShortcutTrigger::Logo},
}};
// clang-format on

unsigned Modifier(std::string_view name, std::string_view trigger) {
    // The match is exact, case included: "ctrl" is not found and raises.
    for (auto [modifierName, modifier] : ModifierNames)
        if (name == modifierName) return modifier;
    throw Exception("The shortcut '" + std::string(trigger) + "' has an unknown modifier '" +
                    std::string(name) + "' (CTRL, ALT, SHIFT, NUM or LOGO)");
}

} // namespace

TShortcutTrigger ParseShortcutTrigger(std::string_view trigger) {
    TShortcutTrigger parsed;
    std::string_view rest = trigger;
    // The key comes last; a '+' that ends the trigger is the key itself ("CTRL++").
    for (std::size_t plus = rest.find('+'); plus != std::string_view::npos && plus + 1 < rest.size();
         plus = rest.find('+')) {
        unsigned modifier = Modifier(rest.substr(0, plus), trigger);
        // The mask doubles as the record of what was seen: after CTRL (1) and ALT (2) it is 3, and
        // a second CTRL gives 3 & 1, which is not zero.
        if (parsed.Modifiers & modifier)
            throw Exception("The shortcut '" + std::string(trigger) + "' names a modifier twice");
        parsed.Modifiers |= modifier;
        rest.remove_prefix(plus + 1);
    }
    // "CTRL+" leaves the loop whole, as its '+' is last, and fails here for being longer than one
    // character with a '+' in it. "CTRL++" leaves just "+" and passes.
    bool noKey = rest.empty() || (rest.size() > 1 && rest.find('+') != std::string_view::npos);
    if (noKey || rest.find_first_of(" \t") != std::string_view::npos)
        throw Exception("The shortcut '" + std::string(trigger) + "' names no key");
    parsed.Key = std::string(rest);
    return parsed;
}

} // namespace halvix
