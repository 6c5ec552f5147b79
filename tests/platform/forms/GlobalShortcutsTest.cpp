// Shortcut triggers as the freedesktop shortcuts write them, taken apart for key grabs.
#include <gtest/gtest.h>

#include "platform/core/Exception.h"
#include "platform/forms/GlobalShortcuts.h"

namespace halvix {
namespace {

using T = TShortcutTrigger;

// Modifiers combine as flags, so the order in the text does not matter to the comparison. In
// "CTRL++" the first plus separates and the second is the key itself.
TEST(ShortcutTrigger, ModifiersThenTheKey) {
    struct TCase {
        const char* Trigger;
        TShortcutTrigger Parsed;
    } cases[] = {
        {"LOGO+s", {T::Logo, "s"}},
        {"LOGO+SHIFT+s", {T::Logo | T::Shift, "s"}},
        {"CTRL+ALT+space", {T::Ctrl | T::Alt, "space"}},
        {"NUM+KP_1", {T::Num, "KP_1"}},
        {"F12", {0, "F12"}},
        {"CTRL++", {T::Ctrl, "+"}},
    };
    for (const TCase& c : cases) EXPECT_EQ(ParseShortcutTrigger(c.Trigger), c.Parsed) << c.Trigger;
}

TEST(ShortcutTrigger, ATriggerWithoutAKeyOrWithAStrangeModifierIsRefused) {
    // Modifier names are case-sensitive and may not repeat. "LOGO++s" fails although "CTRL++"
    // passes, because text follows the plus that could have been the key.
    for (const char* trigger : {"", "LOGO+", "HYPER+s", "logo+s", "SHIFT+SHIFT+s", "LOGO+s x", "LOGO++s"}) {
        try {
            ParseShortcutTrigger(trigger);
            ADD_FAILURE() << "accepted: " << trigger;
        } catch (const Exception& e) {
            // The message must quote the refused trigger, so the empty one shows as ''.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + trigger + "'"), std::string::npos)
                << e.what();
        }
    }
}

} // namespace
} // namespace halvix
