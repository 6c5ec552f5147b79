/*
 * Caches per class what the object walk looks up: Name and Tag at first sight, the property list
 * only once PropertiesOf asks. Both lookups go through Record. A rule change moves the records to
 * FOutdated instead of freeing them, so references already handed out stay readable.
 */
#include "persistor/ClassChoices.h"

#include "persistor/PropertyRules.h"
#include "platform/core/PropAccess.h"

namespace halvix {

namespace {

bool IsOrdinal(TTypeKind kind) { return kind == tkInteger || kind == tkEnumeration || kind == tkSet; }

} // namespace

TClassChoices::TClassChoices(TStringList& rules, TNamesOf namesOf)
    : FRules(rules), FPreviousOnChange(rules.OnChange), FNamesOf(std::move(namesOf)) {
    FRules.OnChange = [this](TObject* sender) {
        for (auto& [cls, record] : FClasses) FOutdated.push_back(std::move(record));
        FClasses.clear();
        if (FPreviousOnChange) FPreviousOnChange(sender);
    };
}

// The installed handler captures this, so it must not outlive the object.
TClassChoices::~TClassChoices() { FRules.OnChange = FPreviousOnChange; }

TClassChoice& TClassChoices::Record(const TClassInfo& cls) {
    std::unique_ptr<TClassChoice>& record = FClasses[&cls];
    if (!record) {
        record = std::make_unique<TClassChoice>();
        record->Name = GetPropInfo(cls, "Name");
        const TPropInfo* tag = GetPropInfo(cls, "Tag");
        // A Tag of another kind stays null, and the walk then excludes no object of that class.
        if (tag && IsOrdinal(tag->Kind)) record->Tag = tag;
    }
    return *record;
}

const TClassChoice& TClassChoices::Of(const TClassInfo& cls) { return Record(cls); }

const std::vector<TChosenProperty>& TClassChoices::PropertiesOf(const TClassInfo& cls) {
    TClassChoice& record = Record(cls);
    if (!record.PropertiesKnown) {
        std::string names = FNamesOf(cls), item;
        // Asking for the names may have changed the rules, and so dropped this record.
        TClassChoice& current = Record(cls);
        while (NextListItem(names, item))
            if (const TPropInfo* prop = GetPropInfo(cls, item)) current.Properties.push_back({item, prop});
        current.PropertiesKnown = true;
        // The list comes from current, since record may by now sit in FOutdated with nothing
        // filled in.
        return current.Properties;
    }
    return record.Properties;
}

} // namespace halvix
