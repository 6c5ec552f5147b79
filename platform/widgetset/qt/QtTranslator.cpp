#include "platform/widgetset/qt/QtTranslator.h"

#include <QFileInfo>
#include <QLocale>

namespace halvix {

namespace {

// Where the catalogues are: beside the installed program first, so that an installed
// Halvix never reads a build tree's, then the build tree this library was built in.
QStringList CatalogueFolders() {
    QStringList folders;
    QFileInfo program(QStringLiteral("/proc/self/exe"));
    QString programFolder = QFileInfo(program.canonicalFilePath()).absolutePath();
    if (!programFolder.isEmpty()) folders << programFolder + QStringLiteral("/../share/halvix/translations");
#ifdef HALVIX_BUILD_TRANSLATIONS
    folders << QStringLiteral(HALVIX_BUILD_TRANSLATIONS);
#endif
    return folders;
}

} // namespace

TQtTranslator::TQtTranslator(std::string catalogue) : FCatalogue(std::move(catalogue)) {}

TQtTranslator::~TQtTranslator() = default;

void TQtTranslator::Load() {
    FLoaded = true;
    auto translator = std::make_unique<QTranslator>();
    QLocale locale = QLocale::system();
    for (const QString& folder : CatalogueFolders()) {
        // Tries each of the user's languages in order, and each without its country.
        if (translator->load(locale, QString::fromStdString(FCatalogue), QStringLiteral("_"), folder)) {
            FTranslator = std::move(translator);
            return;
        }
    }
}

std::string TQtTranslator::Translate(std::string_view context, std::string_view text) {
    if (!FLoaded) Load();
    if (!FTranslator) return {};
    QString translated = FTranslator->translate(std::string(context).c_str(), std::string(text).c_str());
    return translated.toStdString();
}

std::string TQtTranslator::Language() {
    if (!FLoaded) Load();
    return FTranslator ? FTranslator->language().toStdString() : std::string();
}

} // namespace halvix
