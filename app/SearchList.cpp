/*
 * Works on "caption=address" lines and on the history through TStrings, keeping no state between
 * calls. SearchCaption is the one place that splits a line; lookup and adding both take an empty
 * caption as a line to pass over, and cut the address one character behind the caption.
 */
#include "app/SearchList.h"

#include "platform/core/AnsiText.h"
#include "platform/core/Strings.h"
#include "platform/core/UpdateScope.h"
#include "strutils/strutils.h"

namespace halvix {

std::string ReplaceAllOccurrences(std::string text, std::string oldText, std::string newText) {
    return ReplaceAllTexts(text, {{std::move(oldText), std::move(newText)}});
}

std::string SearchAddress(const std::string& searchTemplate, const std::string& query) {
    return ReplaceAllTexts(searchTemplate,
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
        // The test for an empty caption comes first: without it an empty caption asked for would
        // match a line lacking "=", and substr(1) throws on an empty line.
        if (!lineCaption.empty() && AnsiSameText(lineCaption, caption))
            return line.substr(lineCaption.size() + 1);
    }
    return {};
}

int AddSearchLines(TStrings& lines, const std::vector<std::string>& added) {
    TUpdateScope update(lines);
    int count = 0;
    for (const std::string& line : added) {
        std::string caption = SearchCaption(line);
        if (caption.empty()) continue;
        std::string address = line.substr(caption.size() + 1);
        bool known = false;
        // Either match is enough, and addresses compare exactly: with "Web=a" listed, "WEB=b" and
        // "Net=a" are dropped, "Net=A" is added. Count() is read afresh, so repeats within the
        // added lines are caught too.
        for (int i = 0; i < lines.Count() && !known; ++i) {
            std::string listed = lines.Get(i);
            std::string listedCaption = SearchCaption(listed);
            known = !listedCaption.empty() && (AnsiSameText(listedCaption, caption) ||
                                               listed.substr(listedCaption.size() + 1) == address);
        }
        if (known) continue;
        lines.Add(line);
        ++count;
    }
    return count;
}

void AddToClipboardHistory(TStrings& history, const std::string& text) {
    TUpdateScope update(history);
    history.Insert(0, text);
    // Starts at 1 because entry 0 is the text just inserted.
    for (int i = 1; i < history.Count(); ++i) {
        if (AnsiSameText(history.Get(i), text)) {
            history.Delete(i);
            break;
        }
    }
    // A full list of 15 grows to 16 and loses its oldest entry, unless a repeat was deleted above.
    // At most one entry goes here per call.
    if (history.Count() > ClipboardHistoryBound) history.Delete(history.Count() - 1);
}

} // namespace halvix
