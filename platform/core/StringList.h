// TStringList: the plain in-memory TStrings, kept in the order lines are added, which
// reports each change through OnChanging (before) and OnChange (after). A control's model
// forwards its lines to the on-screen peer through OnChange.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Strings.h"

namespace halvix {

class TStringList : public TStrings {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    TStringList() = default;
    ~TStringList() override;

    int Count() const override { return static_cast<int>(FList.size()); }
    std::string Get(int index) const override;
    // Line index itself rather than a copy; valid until the list changes.
    const std::string& Line(int index) const;
    void Put(int index, const std::string& s) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
    void SetText(std::string_view value) override;
    // Takes these lines in place of the list's own, reporting the change as SetText does; the
    // lines are taken over as they are (neither split nor handed to Insert).
    void SetLines(std::vector<std::string> lines);
    void Assign(const TPersistent* source) override;

    // Sorts the lines by CompareText (stable).
    void Sort();

    TNotifyEvent OnChanging;
    TNotifyEvent OnChange;

protected:
    void SetUpdateState(bool updating) override;
    virtual void Changing();
    virtual void Changed();

private:
    void CheckIndex(int index, int limit) const;
    std::vector<std::string> FList;
};

} // namespace halvix
