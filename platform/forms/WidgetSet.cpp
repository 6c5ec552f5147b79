/*
 * Holds the installed widgetset, chooses a control's peer from the widgetset's class table and
 * supplies the standard frame sizes.
 */
#include "platform/forms/WidgetSet.h"

#include "platform/forms/Control.h"

namespace halvix {

namespace {
TWidgetSet* Installed = nullptr;
}

TWidgetSet* WidgetSet() { return Installed; }

TWidgetSet* InstallWidgetSet(TWidgetSet* widgetSet) {
    TWidgetSet* previous = Installed;
    Installed = widgetSet;
    return previous;
}

std::unique_ptr<TControlPeer> TWidgetSet::CreatePeer(TControl& control) {
    const TPeerClass* best = nullptr;
    int bestDepth = -1;
    const TClassInfo& cls = control.ClassInfo();
    for (const TPeerClass& entry : PeerClasses()) {
        // The depth of the registered class below the root: deeper is more specific.
        if (!cls.InheritsFrom(entry.Class())) continue;
        int depth = 0;
        // Counts the classes from the entry up to the root. If both TWinControl and TStaticText
        // are registered, a TStaticText matches both, and its own entry wins by being one level
        // deeper. The strict comparison keeps the earlier entry on a tie.
        for (const TClassInfo* c = &entry.Class(); c; c = c->Parent()) ++depth;
        if (depth > bestDepth) best = &entry, bestDepth = depth;
    }
    return best ? best->Create(control) : nullptr;
}

TFrameMetrics TWidgetSet::StandardFrameMetrics(TFormBorderStyle style) {
    switch (style) {
    case bsNone:
        return {0, 0, 0, 0};
    case bsSizeable:
        return {4, 23, 4, 4};
    case bsSizeToolWin:
        return {4, 20, 4, 4};
    case bsToolWindow:
        return {3, 19, 3, 3};
    case bsSingle:
    case bsDialog:
        return {3, 22, 3, 3};
    }
    // Reached only by a style value outside the cases above.
    return {};
}

} // namespace halvix
