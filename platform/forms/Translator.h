// The texts a program shows, in the user's language. A widgetset installs a translator
// (the Qt set reads Qt's message catalogues); without one every text stays as designed.
// The context of a form's designed texts is the form's class (TfrmProperties); code keeps
// a context of its own for its messages. A text without a translation shows as written.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/InstallScope.h"

namespace halvix {

class TComponent;

class TTranslator {
public:
    virtual ~TTranslator() = default;
    // The text in the user's language, or empty when there is no translation.
    virtual std::string Translate(std::string_view context, std::string_view text) = 0;
};

// The installed translator, or nullptr.
TTranslator* Translator();
// Installs a translator (nullptr: none) and returns the one installed before. The caller
// keeps ownership and uninstalls it before destroying it.
TTranslator* InstallTranslator(TTranslator* translator);

// Installs a translator for the lifetime of the guard, then puts the previous one back.
using TTranslatorScope = TInstallScope<TTranslator, InstallTranslator>;

// Marks a text for the extraction of translatable texts (lupdate reads it as
// QT_TRANSLATE_NOOP) and gives it back unchanged: for texts looked up later, by Translate.
#define HALVIX_TEXT(context, text) text

// The text in the user's language, or the text itself.
std::string Translate(std::string_view context, std::string_view text);

// The pattern with %1 .. %9 replaced by the arguments in order (a % before anything else
// stays). Translated messages take their variable parts this way, since another language
// may order them differently.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// The context of a component's designed texts: the class of the form that owns it (or of
// the component itself when it is a form); empty for a component outside any form.
std::string TextContext(const TComponent& component);

} // namespace halvix
