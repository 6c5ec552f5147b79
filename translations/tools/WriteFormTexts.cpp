// halvix-form-texts FILE: writes the designed texts of every form of the project as C++
// that lupdate reads (HALVIX_TEXT("TfrmProperties", "Halvix - Properties")), since lupdate
// cannot read form descriptions, which are data. The file is read, never compiled.
#include <cstdio>
#include <string>

#include "platform/core/Files.h"
#include "translations/tools/ProjectForms.h"

namespace {

// The text as a C string literal.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + '"';
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: halvix-form-texts FILE\n");
        return 2;
    }
    try {
        std::string out =
            "// The texts of the form descriptions, written by halvix-form-texts for lupdate.\n";
        for (const halvix::TFormTexts& form : halvix::ProjectFormTexts())
            for (const std::string& text : form.Texts)
                out += "HALVIX_TEXT(" + Quoted(form.Context) + ", " + Quoted(text) + ")\n";
        halvix::ReplaceFile(argv[1], out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "halvix-form-texts: %s\n", e.what());
        return 1;
    }
    return 0;
}
