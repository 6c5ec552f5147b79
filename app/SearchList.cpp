#include "app/SearchList.h"

#include "platform/core/AnsiText.h"
#include "platform/core/Strings.h"
#include "platform/core/UpdateScope.h"
#include "strutils/strutils.h"

namespace halvix {

std::string ReplaceAllOccurrences(std::string Text, std::string Old, std::string New) {
    return ReplaceAllText(std::move(Text), Old, New);
}

std::string SearchAddress(const std::string& Template, const std::string& Query) {
    return ReplaceAllTexts(Template,
                           {{EncodedSearchPlaceholder, PercentEncode(Query)}, {SearchPlaceholder, Query}});
}

std::string SearchCaption(std::string_view Line) {
    size_t eq = Line.find('=');
    if (eq == std::string_view::npos) return {};
    return std::string(Line.substr(0, eq));
}

std::string FindSearchTemplate(const TStrings& Lines, std::string_view Caption) {
    for (int i = 0; i < Lines.Count(); ++i) {
        std::string line = Lines.Get(i);
        std::string caption = SearchCaption(line);
        if (!caption.empty() && AnsiSameText(caption, Caption)) return line.substr(caption.size() + 1);
    }
    return {};
}

void AddToClipboardHistory(TStrings& History, const std::string& Text) {
    TUpdateScope update(History);
    History.Insert(0, Text);
    for (int i = 1; i < History.Count(); ++i) {
        if (AnsiSameText(History.Get(i), Text)) {
            History.Delete(i);
            break;
        }
    }
    if (History.Count() > ClipboardHistoryBound) History.Delete(History.Count() - 1);
}

} // namespace halvix
