// A "Web Data" file made by a test: a keywords table with the columns given (a version of
// the browser's own or a made-up one), filled with rows.
#pragma once

#include <sqlite3.h>

#include <string>

#include "platform/registry/SqliteConnection.h"

namespace halvix::testsupport {

class TWebDataFile {
public:
    TWebDataFile(const std::string& path, const std::string& columns)
        : FDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
        FDb.Execute("CREATE TABLE keywords (" + columns + ")");
    }
    // values: an SQL list of values in the table's column order.
    void Insert(const std::string& values) { FDb.Execute("INSERT INTO keywords VALUES (" + values + ")"); }
    TSqliteConnection& Db() { return FDb; }

private:
    TSqliteConnection FDb;
};

} // namespace halvix::testsupport
