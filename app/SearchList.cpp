#include "app/SearchList.h"

#include "platform/core/AnsiText.h"
#include "platform/core/Strings.h"
#include "platform/core/UpdateScope.h"
#include "strutils/strutils.h"

namespace halvix {

std::string ReplaceAllOccurrences(std::string text, std::string old, std::string New) {
    return ReplaceAllTexts(text, {{std::move(old), std::move(New)}});
}

std::string SearchAddress(const std::string& Template, const std::string& query) {
    return ReplaceAllTexts(Template,
                           {{EncodedSearchPlaceholder, PercentEncode(query)}, {SearchPlaceholder, query}});
}

std::string SearchCaption(std::string_view line) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {};
    return std::string(line.substr(0, eq));
}

std::string FindSearchTemplate(const TStrings& lines, std::string_view caption) {
    for (int i = 0; i < lines.Count(); ++i) {
        std::string line = lines.Get(i);
        std::string lineCaption = SearchCaption(line);
        if (!lineCaption.empty() && AnsiSameText(lineCaption, caption))
            return line.substr(lineCaption.size() + 1);
    }
    return {};
}

void AddToClipboardHistory(TStrings& history, const std::string& text) {
    TUpdateScope update(history);
    history.Insert(0, text);
    for (int i = 1; i < history.Count(); ++i) {
        if (AnsiSameText(history.Get(i), text)) {
            history.Delete(i);
            break;
        }
    }
    if (history.Count() > ClipboardHistoryBound) history.Delete(history.Count() - 1);
}

} // namespace halvix
