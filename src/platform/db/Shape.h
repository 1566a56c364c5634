#pragma once
// SHAPE commands (data shaping): a parent select whose chapter field holds the related rows of
// a child select, up to three levels:
//   SHAPE {parent sql} AS alias APPEND ({child sql} AS alias RELATE p TO c) AS chapter
//   SHAPE {sql} AS a APPEND ((SHAPE {sql} AS b APPEND ({sql} AS c RELATE x TO y) AS ch2)
//                            AS ch1 RELATE p TO q)
// Keywords in any case, names bare or 'quoted', one relation pair per child. Recordset::Open
// reads these commands; the parser is public for tests.

#include "platform/db/Status.h"

#include <QString>

#include <memory>

namespace db {

struct ShapeCommand {
    QString sql;              // the braced Jet select
    QString alias;            // its AS name
    // The appended child, if any.
    std::unique_ptr<ShapeCommand> child;
    QString chapterName;      // the child's chapter field in this level's rows
    QString parentColumn;     // RELATE parentColumn TO childColumn
    QString childColumn;
};

// True when the text starts with SHAPE (any case, after blanks).
bool IsShapeCommand(const QString& text);
Status ParseShape(const QString& text, ShapeCommand* out);

} // namespace db
