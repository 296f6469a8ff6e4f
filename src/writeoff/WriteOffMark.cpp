/*
 * Builds the SQL text that other queries embed to read or give back a marked line's earlier
 * quantity.
 */
#include "writeoff/WriteOffMark.h"

namespace WriteOffMark {

QString givenOutBefore(const QString &line)
{
    const QString c = line.isEmpty() ? QString() : line + u'.';
    return QStringLiteral("CASE WHEN %1OncekiCikan IS NOT NULL THEN %1OncekiCikan"
                          " WHEN coalesce(%1Miktar, 0) = 0 THEN %1Cikan END")
        .arg(c);
}

} // namespace WriteOffMark
