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
    virtual std::string Get(int index) const = 0;
    virtual void Put(int index, const std::string& s);
    virtual void Insert(int index, const std::string& s) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    virtual int Add(const std::string& s);
    void AddStrings(const TStrings& strings);
    std::string Strings(int index) const { return Get(index); }
    void SetStrings(int index, const std::string& s) { Put(index, s); }
    // The first line equal to s without regard to case, -1 when none.
    virtual int IndexOf(std::string_view s) const;

    int IndexOfName(std::string_view name) const;
    // The text before the first "=" of line index; empty when the line has none.
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    std::string Values(std::string_view name) const;
    void SetValues(std::string_view name, const std::string& value);

    virtual std::string Text() const;
    virtual void SetText(std::string_view value);
    // Reads the file's bytes up to the first NUL as the text; raises EFOpenError.
    void LoadFromFile(const std::string& fileName);
    // Writes the text to a new file that replaces the old one only once written whole;
    // raises EFCreateError.
    void SaveToFile(const std::string& fileName) const;

    // Batches changes: a descendant reports them once, when the last EndUpdate comes.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    bool Equals(const TStrings& other) const;
    // Copies the lines of another TStrings.
    void Assign(const TPersistent* source) override;

protected:
    // Told when the update count leaves or returns to zero.
    virtual void SetUpdateState(bool updating);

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
