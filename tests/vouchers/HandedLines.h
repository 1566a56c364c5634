#pragma once
// The lines a print hands over in the chapter `ChildCmd` of its parent row, as the tests read
// them: "D<debit>" or "C<credit>" for a ledger line, the amount alone for a note's line.

#include "platform/db/Recordset.h"

#include <QStringList>

namespace vtest {

inline QStringList HandedLines(const db::Recordset& parent)
{
    QStringList out;
    db::Recordset lines;
    if (!parent.IsOpen() || parent.EOF() || !parent.HasField(QStringLiteral("ChildCmd"))
        || !parent.TryChapter(QStringLiteral("ChildCmd"), &lines))
        return out;
    for (bool more = lines.TryMoveFirst().ok(); more && !lines.EOF(); more = lines.TryMoveNext().ok()) {
        if (lines.HasField(QStringLiteral("Amt")))
            out << QString::number(lines["Amt"].value().toDouble());
        else if (!lines["Debit"].value().isNull())
            out << QLatin1Char('D') + QString::number(lines["Debit"].value().toDouble());
        else
            out << QLatin1Char('C') + QString::number(lines["Credit"].value().toDouble());
    }
    return out;
}

} // namespace vtest
