// Every form of the project, made once to read its texts: the launcher's window, the
// persistor's editor dialog and the persistor demo's window. Serves the extraction of
// texts (halvix-form-texts) and the check that each has a translation.
#pragma once

#include <string>
#include <vector>

namespace halvix {

struct TFormTexts {
    std::string Context; // the form's class
    std::vector<std::string> Texts;
};

// The designed texts of each form. Reads and writes the settings hive that
// HALVIX_REGISTRY names, as a form that keeps its settings does when made.
std::vector<TFormTexts> ProjectFormTexts();

} // namespace halvix
