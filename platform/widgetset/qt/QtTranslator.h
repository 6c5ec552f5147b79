// The translator of a Qt program: Qt's message catalogues (halvix_de.qm, ...) in the
// languages the user asked for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as QLocale reads
// them), found beside the installed program (../share/halvix/translations) or in the
// build tree. Nothing is read until the first text is looked up, so a program that shows
// no text yet pays nothing for them.
#pragma once

#include <QTranslator>
#include <memory>
#include <string>
#include <string_view>

#include "platform/forms/Translator.h"

namespace halvix {

class TQtTranslator : public TTranslator {
public:
    // The catalogue's name ("halvix" reads halvix_<language>.qm).
    explicit TQtTranslator(std::string catalogue = "halvix");
    ~TQtTranslator() override;

    std::string Translate(std::string_view context, std::string_view text) override;
    // The language of the catalogue in use ("de"), empty when none was found.
    std::string Language();

private:
    void Load();

    std::string FCatalogue;
    std::unique_ptr<QTranslator> FTranslator;
    bool FLoaded = false;
};

} // namespace halvix
