#pragma once
// The plan SQLite takes for a Jet text as the layer translates it: plan tests check that a
// query's form seeks by the index it was written for.

#include "platform/db/Database.h"
#include "platform/db/Sql.h"

#include <sqlite3.h>

#include <memory>
#include <string>

namespace testrows {

// The plan's lines joined ("SEARCH t USING INDEX i (c=?); ..."), the values left unbound.
inline std::string PlanOf(const std::shared_ptr<db::Database>& database, const db::Sql& sql)
{
    QString native;
    if (!database->TryTranslate(sql.text(), &native))
        return "untranslatable";
    sqlite3_stmt* st = nullptr;
    const QByteArray text = ("EXPLAIN QUERY PLAN " + native).toUtf8();
    if (sqlite3_prepare_v2(database->handle(), text.constData(), -1, &st, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(database->handle());
    std::string plan;
    while (sqlite3_step(st) == SQLITE_ROW)
        plan += reinterpret_cast<const char*>(sqlite3_column_text(st, 3)) + std::string("; ");
    sqlite3_finalize(st);
    return plan;
}

} // namespace testrows
