// The published properties that many control classes share, each made once here so that
// every class that publishes one of them lists it with the same name, kind and names.
// Used only by the classes' .cpp files.
#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/forms/Control.h"
#include "platform/forms/Font.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/WinControl.h"

namespace halvix::published {

inline TPropInfo Align() { return Property("Align", &TControl::Align, &TControl::SetAlign, AlignNames); }
inline TPropInfo Caption() { return Property("Caption", &TControl::Caption, &TControl::SetCaption); }
inline TPropInfo Color() { return Property("Color", &TControl::Color, &TControl::SetColor); }
inline TPropInfo Enabled() { return Property("Enabled", &TControl::Enabled, &TControl::SetEnabled); }
inline TPropInfo Font() { return Property("Font", &TControl::Font, &TControl::SetFont); }
inline TPropInfo ParentFont() {
    return Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont);
}
inline TPropInfo PopupMenu() { return Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu); }
inline TPropInfo ShowHint() { return Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint); }
inline TPropInfo Visible() { return Property("Visible", &TControl::Visible, &TControl::SetVisible); }
inline TPropInfo TabOrder() {
    return Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder);
}
inline TPropInfo TabStop() { return Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop); }
inline TPropInfo OnClick() { return Property("OnClick", &TControl::OnClick); }
inline TPropInfo OnResize() { return Property("OnResize", &TControl::OnResize); }
inline TPropInfo OnKeyPress() { return Property("OnKeyPress", &TWinControl::OnKeyPress); }

} // namespace halvix::published
