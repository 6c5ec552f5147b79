/*
 * Collects a form's translatable texts by passing the form and then each component it owns through
 * one type test, with a shared list that drops blanks and repeats.
 */
#include "platform/forms/DesignedTexts.h"

#include <algorithm>

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"

namespace halvix {

namespace {

void Add(std::vector<std::string>& texts, const std::string& text) {
    // A caption of spaces only holds a place; nothing in it is read.
    if (text.find_first_not_of(' ') == std::string::npos) return;
    // The first occurrence keeps its place: "Open", "Save", "Open" gives "Open", "Save".
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
}

void AddTextsOf(std::vector<std::string>& texts, const TComponent& component) {
    if (auto* control = dynamic_cast<const TControl*>(&component)) {
        if (control->TextDesigned()) Add(texts, control->Caption());
        if (control->HintDesigned()) Add(texts, control->Hint());
        // Unlike the caption and hint, these two have no designed check, so they are listed
        // whatever set them; Add drops the blank ones.
        Add(texts, control->AccessibleName());
        Add(texts, control->AccessibleDescription());
    } else if (auto* item = dynamic_cast<const TMenuItem*>(&component)) {
        if (item->CaptionDesigned() && !item->IsLine()) Add(texts, item->Caption());
    }
}

} // namespace

std::vector<std::string> DesignedTexts(const TCustomForm& form) {
    std::vector<std::string> texts;
    AddTextsOf(texts, form);
    for (int i = 0; i < form.ComponentCount(); ++i) AddTextsOf(texts, *form.Components(i));
    return texts;
}

} // namespace halvix
