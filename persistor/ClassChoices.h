// TClassChoices: what the walk asks of an object's class -- its Name property, its Tag
// property when that is an ordinal, and the properties its names list chooses -- worked
// out once per class for the length of one transfer rather than once per object. Any change
// of the rule list meanwhile makes every class be worked out again (it listens to the list's
// OnChange, passing each report on to the handler that was there before).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/StringList.h"

namespace halvix {

// One item of a names list with the property it names.
struct TChosenProperty {
    std::string Item; // as the list writes it: a value's path ends in it
    const TPropInfo* Prop;
};

struct TClassChoice {
    const TPropInfo* Name = nullptr;
    const TPropInfo* Tag = nullptr;
    bool PropertiesKnown = false;
    // The names list's items in its order, those the class does not publish left out.
    std::vector<TChosenProperty> Properties;
};

class TClassChoices {
public:
    // Gives the names list of a class (the persistor's GetPropertyNames).
    using TNamesOf = std::function<std::string(const TClassInfo&)>;

    TClassChoices(TStringList& rules, TNamesOf namesOf);
    ~TClassChoices();
    TClassChoices(const TClassChoices&) = delete;
    TClassChoices& operator=(const TClassChoices&) = delete;

    // Name and Tag of the class.
    const TClassChoice& Of(const TClassInfo& cls);
    // The chosen properties; the names list is asked for on the first call for a class.
    // The list stays valid until the transfer ends, even when the rules change meanwhile.
    const std::vector<TChosenProperty>& PropertiesOf(const TClassInfo& cls);

private:
    TClassChoice& Record(const TClassInfo& cls);

    TStringList& FRules;
    TNotifyEvent FPreviousOnChange;
    TNamesOf FNamesOf;
    std::unordered_map<const TClassInfo*, std::unique_ptr<TClassChoice>> FClasses;
    // Records made before a change of the rules: a walk further up may still be reading one.
    std::vector<std::unique_ptr<TClassChoice>> FOutdated;
};

} // namespace halvix
