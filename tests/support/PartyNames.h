#pragma once
// Parties' names as users type them, 30 characters in capitals (the length the windows give a
// party's name its room for): shops and traders whose names run to the wide letters W and M,
// and one of narrower letters. A column or box that shows a party's name is checked with the
// widest of them in its own font, so that a width that holds one of them only, not the others,
// fails.
//
//   EXPECT_TRUE(forms::CellShowsWhole(grid, 2, testsupport::WidestPartyName(grid.fontMetrics())));

#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace testsupport {

inline const QStringList& PartyNames()
{
    static const QStringList names{
        QStringLiteral("MOHAMMAD MUMTAZ WOMEN WEAR MKT"), QStringLiteral("MOHAMMAD WAQAS WOMEN WEAR MART"),
        QStringLiteral("MUMTAZ MOHAMMAD WOOL MERCHANTS"), QStringLiteral("MEHMOOD MOTORS WORKSHOP MULTAN"),
        QStringLiteral("WASEEM WAHEED MOTORS WAZIRABAD"), QStringLiteral("ABDUL GHAFOOR & SONS KARACHI P"),
    };
    return names;
}

// The widest of PartyNames at those metrics (the first of equally wide ones).
inline QString WidestPartyName(const QFontMetrics& metrics)
{
    const QStringList& names = PartyNames();
    return *std::max_element(names.begin(), names.end(), [&metrics](const QString& a, const QString& b) {
        return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
    });
}

} // namespace testsupport
