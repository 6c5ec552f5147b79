// The texts of a form that are shown in the user's language: the captions and hints read
// from its description, the captions of its described menu items, and the accessible
// names and descriptions of its controls. Lists what a catalogue must translate, for the
// extraction of texts and for the check that every one has a translation.
#pragma once

#include <string>
#include <vector>

namespace halvix {

class TCustomForm;

// The form's texts in creation order, each once. Their context is TextContext(form).
std::vector<std::string> DesignedTexts(const TCustomForm& form);

} // namespace halvix
