// TStrings: an ordered list of lines (byte strings), with the name=value view and the
// whole-text view. Lookups by name find the first line whose name (the text before its
// first "=") equals the given one without regard to case. Setting a value replaces that
// line, appends "name=value" when there is none, or removes the line for an empty value.
// The whole text is every line followed by CR LF; setting it splits at CR, LF or CR LF.
// Descendants store the lines; TStrings publishes no property.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Persistent.h"

namespace halvix {

class TStrings : public TPersistent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    // Storage, provided by a descendant. Indexes outside the list raise EListError.
    virtual int Count() const = 0;
    virtual std::string Get(int Index) const = 0;
    virtual void Put(int Index, const std::string& S);
    virtual void Insert(int Index, const std::string& S) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;

    virtual int Add(const std::string& S);
    void AddStrings(const TStrings& Strings);
    std::string Strings(int Index) const { return Get(Index); }
    void SetStrings(int Index, const std::string& S) { Put(Index, S); }
    // The first line equal to S without regard to case, -1 when none.
    virtual int IndexOf(std::string_view S) const;

    int IndexOfName(std::string_view Name) const;
    // The text before the first "=" of line Index; empty when the line has none.
    std::string Names(int Index) const;
    std::string ValueFromIndex(int Index) const;
    std::string Values(std::string_view Name) const;
    void SetValues(std::string_view Name, const std::string& Value);

    virtual std::string Text() const;
    virtual void SetText(std::string_view Value);
    // Reads the file's bytes up to the first NUL as the text; raises EFOpenError.
    void LoadFromFile(const std::string& FileName);
    // Writes the text to a new file that replaces the old one only once written whole;
    // raises EFCreateError.
    void SaveToFile(const std::string& FileName) const;

    // Batches changes: a descendant reports them once, when the last EndUpdate comes.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    bool Equals(const TStrings& Other) const;
    // Copies the lines of another TStrings.
    void Assign(const TPersistent* Source) override;

protected:
    // Told when the update count leaves or returns to zero.
    virtual void SetUpdateState(bool Updating);

private:
    int FUpdateCount = 0;
};

// The place of the first CR or LF from `from` on; the text's size when there is none.
inline size_t FindLineBreak(std::string_view text, size_t from) {
    while (from < text.size() && text[from] != '\r' && text[from] != '\n') ++from;
    return from;
}

// Hands each line that SetText makes of a text to addLine: the text split at CR, LF or
// CR LF, with no line for a break at its end.
template <class AddLine>
void ForEachLine(std::string_view text, AddLine addLine) {
    size_t p = 0;
    while (p < text.size()) {
        const size_t end = FindLineBreak(text, p);
        addLine(text.substr(p, end - p));
        p = end;
        if (p < text.size() && text[p] == '\r') ++p;
        if (p < text.size() && text[p] == '\n') ++p;
    }
}

} // namespace halvix
