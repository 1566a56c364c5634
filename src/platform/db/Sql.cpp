#include "platform/db/Sql.h"

namespace db {

int CountParameters(const QString& t)
{
    int n = 0;
    const int len = t.size();
    for (int i = 0; i < len; ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            for (++i; i < len; ++i) {
                if (t.at(i) == c) {
                    if (i + 1 < len && t.at(i + 1) == c)
                        ++i;  // doubled quote
                    else
                        break;
                }
            }
        } else if (c == QLatin1Char('[')) {
            // A bracketed name; a bracketed select ([SELECT ...].) holds marks of its own.
            int j = i + 1;
            while (j < len && t.at(j).isSpace())
                ++j;
            if (t.mid(j, 6).compare(QLatin1String("select"), Qt::CaseInsensitive) == 0)
                continue;
            while (i < len && t.at(i) != QLatin1Char(']'))
                ++i;
        } else if (c == QLatin1Char('?')) {
            ++n;
        }
    }
    return n;
}

} // namespace db
