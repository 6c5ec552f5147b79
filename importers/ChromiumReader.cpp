/*
 * Finds the profiles of each installed browser, copies each profile's database into a temporary
 * folder and turns the rows of its keywords table into findings. TChromiumReader::Read drives
 * this: Profiles gives folder names and labels, ReadWebData copies and queries, and EngineOfRow
 * decides whether a row becomes an address or a reason for skipping it. The query keeps a fixed
 * column order whatever the table holds, so rows can be read by TColumn. Errors are caught per
 * browser and per profile and noted in the findings, so one damaged profile does not stop the
 * rest.
 */
#include "importers/ChromiumReader.h"

#include <dirent.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "importers/BoundedFile.h"
#include "importers/EngineTemplate.h"
#include "importers/ImportError.h"
#include "platform/core/AnsiText.h"
#include "platform/registry/SqliteConnection.h"

namespace halvix {

std::vector<TChromiumFamilyBrowser> ChromiumBrowsers(const std::string& configHome) {
    return {
        {"Chromium", configHome + "/chromium"},
        {"Google Chrome", configHome + "/google-chrome"},
        {"Google Chrome Beta", configHome + "/google-chrome-beta"},
        {"Google Chrome Dev", configHome + "/google-chrome-unstable"},
        {"Brave", configHome + "/BraveSoftware/Brave-Browser"},
        {"Microsoft Edge", configHome + "/microsoft-edge"},
        {"Vivaldi", configHome + "/vivaldi"},
    };
}

namespace {

// A private folder for the copies of a profile's files, removed with what SQLite added.
class TCopyFolder {
public:
    TCopyFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/halvix-import-XXXXXX";
        // mkdtemp replaces the X characters in place, so the real folder name is in pattern only
        // after this call.
        if (!mkdtemp(pattern.data())) throw EImport("no private folder for a copy of the file in " + pattern);
        FPath = pattern;
    }
    // rmdir removes only an empty folder, so the entries are unlinked first. Failures are ignored
    // here, since a destructor has nobody to report them to.
    ~TCopyFolder() {
        if (DIR* dir = opendir(FPath.c_str())) {
            while (dirent* entry = readdir(dir))
                if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
                    unlink((FPath + "/" + entry->d_name).c_str());
            closedir(dir);
        }
        rmdir(FPath.c_str());
    }
    // Two objects with the same path would both delete the folder, the first while the other still
    // uses it.
    TCopyFolder(const TCopyFolder&) = delete;
    TCopyFolder& operator=(const TCopyFolder&) = delete;
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// The columns read, in this order; those a version lacks read as NULL.
// clang-format off
enum TColumn { colShortName, colKeyword, colUrl, colSafeForAutoreplace, colInputEncodings,
               // The values serve both as indexes into ColumnNames and as result column numbers of
               // KeywordsQuery, so the enum and the name list must change together and keep the
               // same order.
               colPostParams, colStarterPackId, colIsActive, colPrepopulateId, ColumnCount };
// clang-format on
constexpr const char* ColumnNames[ColumnCount] = {
    "short_name",           "keyword",         "url",
    "safe_for_autoreplace", "input_encodings", "search_url_post_params",
    "starter_pack_id",      "is_active",       "prepopulate_id"};

std::vector<std::string> TableColumns(TSqliteConnection& db) {
    std::vector<std::string> names;
    TSqliteStatement info = db.Prepare("PRAGMA table_info(keywords)");
    while (info.Step()) names.push_back(info.ColumnBytes(1));
    return names;
}

// Only names of the table above go into the query; the file's own names are only compared.
std::string KeywordsQuery(const std::vector<std::string>& present) {
    auto has = [&](std::string_view name) {
        for (const std::string& column : present)
            if (AnsiSameText(column, name)) return true;
        return false;
    };
    // The address is the one column an engine cannot do without; the others may be missing.
    if (!has("url")) throw EImport("its search engines table (keywords) has no address column (url)");
    std::string sql = "SELECT ";
    // Each TColumn gets its place in the result, with NULL standing in for a missing column.
    // Without is_active the list ends in "starter_pack_id", NULL, "prepopulate_id", so
    // colPrepopulateId is still column 8.
    for (int i = 0; i < ColumnCount; ++i) {
        if (i) sql += ", ";
        if (has(ColumnNames[i]))
            sql.append("\"").append(ColumnNames[i]).append("\"");
        else
            sql += "NULL";
    }
    sql += " FROM keywords";
    if (has("id")) sql += " ORDER BY id";
    // One row more than the limit is asked for, so that a table holding exactly MaxFoundEngines
    // can be told from a longer one.
    return sql + " LIMIT " + std::to_string(MaxFoundEngines + 1);
}

// Keeps the part before the first semicolon: "UTF-8;ISO-8859-1" gives "UTF-8". Without a semicolon
// find returns npos and substr takes the whole text.
std::string FirstEncoding(const std::string& encodings) {
    std::size_t end = encodings.find(';');
    return encodings.substr(0, end);
}

bool IsUtf8(std::string_view charset) { return charset.empty() || AnsiSameText(charset, "UTF-8"); }

// Skipped carries the reason an engine is not taken, Note a remark on one that is. The caption is
// set before any check, so skipped engines can still be shown by name.
TFoundEngine EngineOfRow(const TSqliteStatement& row, const std::string& source) {
    TFoundEngine engine;
    engine.Source = source;
    std::string keyword = row.ColumnBytes(colKeyword);
    std::string name = row.ColumnBytes(colShortName);
    engine.Caption = CleanCaption(name.empty() ? keyword : name);
    if (row.ColumnInt(colStarterPackId) > 0) {
        engine.Skipped = "a browser shortcut (" + keyword + "), not a web search";
        return engine;
    }
    if (!row.ColumnBytes(colPostParams).empty()) {
        engine.Skipped = "needs a POST request";
        return engine;
    }
    TMappedTemplate mapped = MapTemplate(row.ColumnBytes(colUrl), TTemplateSyntax::OpenSearch);
    engine.Address = mapped.Address;
    engine.Skipped = mapped.Problem;
    if (engine.Skipped.empty() && engine.Caption.empty()) engine.Skipped = "has no name";
    if (!engine.Skipped.empty()) {
        // A template that mapped well may still be skipped for lack of a name; clearing the
        // address keeps skipped engines without one.
        engine.Address.clear();
        return engine;
    }
    std::string charset = FirstEncoding(row.ColumnBytes(colInputEncodings));
    // The browser's own engines may be replaced by its updates, so they are marked
    // replaceable too: only one that is not among them was found on a site.
    if (row.ColumnInt(colSafeForAutoreplace) == 1 && row.ColumnInt(colPrepopulateId) <= 0)
        engine.Note = "found on a site by the browser";
    else if (row.ColumnInt(colIsActive) == 2)
        engine.Note = "switched off in the browser";
    else if (!IsUtf8(charset))
        engine.Note = "the site expects " + charset + "; Halvix sends UTF-8";
    return engine;
}

// The profile folders that Local State lists, with their names; "Default" alone when the
// browser has not written one.
std::vector<std::pair<std::string, std::string>> Profiles(const std::string& folder) {
    // A missing file, or one without an info_cache object, falls back to "Default". An info_cache
    // that is present but empty gives no profiles at all.
    std::string localState = folder + "/Local State";
    if (!IsRegularFile(localState)) return {{"Default", ""}};
    // With exceptions switched off, the parser returns a discarded value for bad JSON, which is
    // tested next so that the message can name the file.
    nlohmann::json state =
        nlohmann::json::parse(ReadBoundedFile(localState, MaxLocalStateBytes), nullptr, false);
    if (state.is_discarded()) throw EImport("'" + localState + "' is not JSON");
    const nlohmann::json* cache = nullptr;
    if (state.is_object() && state.contains("profile") && state["profile"].is_object() &&
        state["profile"].contains("info_cache") && state["profile"]["info_cache"].is_object())
        cache = &state["profile"]["info_cache"];
    if (!cache) return {{"Default", ""}};
    std::vector<std::pair<std::string, std::string>> profiles;
    for (const auto& [key, info] : cache->items()) {
        // A folder name leads nowhere else: no separators, no parent.
        if (key.empty() || key == "." || key == ".." || key.find('/') != std::string::npos) continue;
        std::string name;
        if (info.is_object() && info.contains("name") && info["name"].is_string())
            name = info["name"].get<std::string>();
        profiles.emplace_back(key, name);
    }
    return profiles;
}

} // namespace

// The copy folder is declared before the connection, so it is destroyed after it, when SQLite has
// finished with the files. The copies keep their suffixes because SQLite looks for a journal or
// write-ahead log by the database's own name.
void ReadWebData(const std::string& path, const std::string& source, TImportFindings& findings) {
    TCopyFolder copy;
    std::string copied = copy.Path() + "/Web Data";
    std::size_t total = 0;
    for (const char* suffix : {"", "-journal", "-wal"}) {
        std::string from = path + suffix;
        if (*suffix && !IsRegularFile(from)) continue;
        // The files share one budget: a database of 200 MiB leaves 56 MiB for its logs.
        // CopyBoundedFile returns no more than the bound it was given, so the subtraction cannot
        // wrap below zero.
        total += CopyBoundedFile(from, copied + suffix, MaxWebDataBytes - total);
    }
    try {
        TSqliteConnection db(copied, SQLITE_OPEN_READONLY);
        // A schema of someone else's making runs none of its functions here.
        db.Execute("PRAGMA trusted_schema = OFF");
        std::vector<std::string> columns = TableColumns(db);
        if (columns.empty()) throw EImport("'" + path + "' holds no search engines table (keywords)");
        TSqliteStatement rows = db.Prepare(KeywordsQuery(columns));
        // Stops at the first engine that findings does not accept. An EImport raised in this block
        // passes the handler below unchanged; only SQLite's errors are reworded.
        while (rows.Step())
            if (!findings.Add(EngineOfRow(rows, source))) break;
    } catch (const ESqliteError& e) {
        throw EImport("'" + path + "' cannot be read as a browser's Web Data: " + e.what());
    }
}

void TChromiumReader::Read(TImportFindings& findings) const {
    for (const TChromiumFamilyBrowser& browser : FBrowsers) {
        if (!IsFolder(browser.Folder)) continue;
        std::vector<std::pair<std::string, std::string>> profiles;
        try {
            profiles = Profiles(browser.Folder);
        } catch (const std::exception& e) {
            findings.Problems.push_back(browser.Name + ": " + e.what());
            continue;
        }
        for (const auto& [folder, name] : profiles) {
            std::string webData = browser.Folder + "/" + folder + "/Web Data";
            if (!IsRegularFile(webData)) continue; // a profile that has stored no engines yet
            // The label falls back to the folder when the profile has no name, as in "Chromium
            // (Default)".
            std::string source = browser.Name + " (" + (name.empty() ? folder : name) + ")";
            try {
                ReadWebData(webData, source, findings);
            } catch (const std::exception& e) {
                // Engines added before the failure stay in the findings; only the rest of this
                // profile is lost.
                findings.Problems.push_back(source + ": " + e.what());
            }
        }
    }
}

} // namespace halvix
