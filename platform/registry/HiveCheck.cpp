// The integrity check and the hive's own rules, each rule one query over the tables.
#include "platform/registry/HiveCheck.h"

#include "platform/registry/HiveSchema.h"
#include "platform/registry/Registry.h"

#include <optional>

namespace halvix {

namespace {

// CheckHive runs all its queries inside one read transaction and collects sentences in a single
// list that each check appends to through Add. SQLite's own check comes first, then InspectHive
// decides whether the key and value tables can be queried at all. Keys are judged row by row, then
// by whether a root reaches them, and values last. A SQLite error ends the run but keeps what was
// already found.
constexpr std::size_t MaxProblems = 100;

// Drops problems past the limit silently while the checks run on, so a list of 100 may stand for
// more.
void Add(std::vector<std::string>& problems, const std::string& problem) {
    if (problems.size() < MaxProblems) problems.push_back(problem);
}

// Must hold the same roots as the list behind RootKeyId: a root missing here would have its row
// reported as having no parent and its subkeys as unreachable.
constexpr HKEY Roots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
                          HKEY_CURRENT_CONFIG};

std::optional<HKEY> RootWithId(std::int64_t id) {
    for (HKEY root : Roots)
        if (RootKeyId(root) == id) return root;
    return std::nullopt;
}

// "1,2,..." for SQL: the row ids of the roots.
std::string RootIds() {
    // HKEY_CLASSES_ROOT comes first and gives "1"; each later id brings its own comma.
    std::string ids;
    for (HKEY root : Roots) ids += (ids.empty() ? "" : ",") + std::to_string(RootKeyId(root));
    return ids;
}

std::string KeyLabel(std::int64_t id, const std::string& name) {
    return "key " + std::to_string(id) + " '" + name + "'";
}

// Runs the full check whatever the hive's size, and keeps every line of the answer, where
// THive::IsSound() reads just the first.
void IntegrityCheck(TSqliteConnection& db, std::vector<std::string>& problems) {
    TSqliteStatement check = db.Prepare("PRAGMA integrity_check");
    while (check.Step()) {
        const std::string line = check.ColumnBytes(0);
        if (line != "ok") Add(problems, line);
    }
}

// Root rows keep their fixed ids and names; every other key hangs from a key that exists.
void CheckKeyTree(TSqliteConnection& db, std::vector<std::string>& problems) {
    // The left join keeps a key whose parent row is missing; column 4 is then 1.
    TSqliteStatement keys = db.Prepare("SELECT k.id, k.parent, k.name, k.fold, p.id IS NULL FROM keys k "
                                       "LEFT JOIN keys p ON p.id = k.parent ORDER BY k.id");
    while (keys.Step()) {
        const std::int64_t id = keys.ColumnInt(0), parent = keys.ColumnInt(1);
        const std::string name = keys.ColumnBytes(2);
        const std::optional<HKEY> root = RootWithId(id);
        // Parent 0 marks a root and normally matches no row either, so both root cases are settled
        // before column 4 is read as a missing parent.
        if (root && parent != 0) {
            Add(problems, KeyLabel(id, name) + " stands where a root key belongs");
        } else if (parent == 0) {
            if (!root)
                Add(problems, KeyLabel(id, name) + " has no parent");
            else if (name != RootKeyName(*root))
                Add(problems, KeyLabel(id, name) + " stands where a root key belongs");
        } else if (keys.ColumnInt(4) != 0) {
            Add(problems,
                KeyLabel(id, name) + " belongs to key " + std::to_string(parent) + ", which does not exist");
        }
        // UNIQUE(parent, fold) compares folded names only, so a wrong fold would let two names
        // differing just in case stand under one parent.
        if (keys.ColumnBytes(3) != FoldName(name))
            Add(problems, KeyLabel(id, name) + " has a folded name that does not match");
        bool validName = !name.empty() && name.size() <= 255 && name.find('\\') == std::string::npos;
        // Read as unsigned, so bytes of 128 and above pass; a signed char would make them negative
        // and fail them.
        for (unsigned char c : name) validName = validName && c >= 32;
        if (!validName) Add(problems, KeyLabel(id, name) + " has a name the registry does not allow");
    }
}

// Every key is reached from a root within the depth limit; the rest hang in a loop or too deep.
void CheckReach(TSqliteConnection& db, std::vector<std::string>& problems) {
    // Roots have depth 0, so a key at depth MaxKeyDepth is still reached and one a level deeper is
    // not. In a loop such as 10 under 11 and 11 under 10, neither parent is ever reached, so both
    // stay out of the tree.
    const std::string reached =
        "WITH RECURSIVE tree(id, depth) AS (SELECT id, 0 FROM keys WHERE parent = 0 AND id IN (" + RootIds() +
        ")"
        " UNION SELECT k.id, tree.depth + 1 FROM keys k JOIN tree ON k.parent = tree.id"
        " WHERE tree.depth < " +
        std::to_string(MaxKeyDepth) + ") ";
    // Keys with a missing parent, already named by CheckKeyTree, count here again together with
    // everything below them.
    TSqliteStatement lost =
        db.Prepare(reached + "SELECT count(*) FROM keys WHERE id NOT IN (SELECT id FROM tree)");
    if (lost.Step() && lost.ColumnInt(0) > 0)
        Add(problems, std::to_string(lost.ColumnInt(0)) + " keys cannot be reached from a root within " +
                          std::to_string(MaxKeyDepth) + " levels");
}

void CheckValues(TSqliteConnection& db, std::vector<std::string>& problems) {
    // With no key row, k.parent = 0 is NULL rather than true, so column 4 is tested first.
    TSqliteStatement values = db.Prepare("SELECT v.id, v.key, v.name, v.fold, k.id IS NULL, k.parent = 0 "
                                         "FROM vals v LEFT JOIN keys k ON k.id = v.key ORDER BY v.id");
    while (values.Step()) {
        const std::string name = values.ColumnBytes(2);
        const std::string label = "value " + std::to_string(values.ColumnInt(0)) + " '" + name + "'";
        if (values.ColumnInt(4) != 0)
            Add(problems,
                label + " belongs to key " + std::to_string(values.ColumnInt(1)) + ", which does not exist");
        else if (values.ColumnInt(5) != 0)
            Add(problems, label + " stands in a root key, which holds keys only");
        if (values.ColumnBytes(3) != FoldName(name))
            Add(problems, label + " has a folded name that does not match");
        // Looser than for keys: an empty name, a backslash and control characters other than NUL
        // pass, and the limit of 16383 counts bytes.
        if (name.find('\0') != std::string::npos || name.size() > 16383)
            Add(problems, label + " has a name the registry does not allow");
    }
}

} // namespace

std::vector<std::string> CheckHive(THive& hive) {
    std::vector<std::string> problems;
    TSqliteConnection& db = hive.Connection();
    try {
        // Without one snapshot, a writer deleting a key and its values between two queries could
        // make a sound hive look broken.
        TReadTransaction snapshot(db);
        IntegrityCheck(db, problems);
        // Has to precede the checks below, whose SQL names the tables keys and vals and would fail
        // without them.
        if (InspectHive(db) != THiveKind::Registry) {
            Add(problems, "the file does not hold the tables of a registry hive");
            return problems;
        }
        CheckKeyTree(db, problems);
        CheckReach(db, problems);
        CheckValues(db, problems);
    } catch (const ESqliteError& error) { // a page too damaged to read ends the check
        // Only SQLite failures become a problem in the list; other exceptions reach the caller.
        Add(problems, error.Message());
    }
    return problems;
}

} // namespace halvix
