#include "reports/WriteOffDate.h"

#include "writeoff/WriteOffMark.h"

namespace WriteOffDate {

namespace {

// What line k had given out before its mark.
QString stood()
{
    return WriteOffMark::givenOutBefore(QStringLiteral("k"));
}

// The statement's own line, found again by its row number.
QString ofLine(const QString &expression)
{
    return QStringLiteral("(SELECT %1 FROM FIS k WHERE k.rowid = FIS.rowid)").arg(expression);
}

} // namespace

bool pending(QByteArrayView fcinss, QByteArrayView kabulTarih, QByteArrayView end)
{
    return fcinss == "D" && kabulTarih > end;
}

QByteArrayView leaves(QByteArrayView kabulTarih, QByteArrayView tarih)
{
    return WriteOffMark::leaves(kabulTarih, tarih);
}

// A line without the mark, or with a report date up to the end date, counts
// its Cikan; only the lines of a later report are read again.
QString cikan(Kabul kabul)
{
    if (kabul == Kabul::InIndex)
        return QStringLiteral("CASE WHEN FCinss = 'D' AND KabulTarih > ? THEN %1 ELSE Cikan END").arg(ofLine(stood()));
    return QStringLiteral("CASE WHEN FCinss = 'D' THEN %1 ELSE Cikan END")
        .arg(ofLine(QStringLiteral("CASE WHEN k.KabulTarih > ? THEN %1 ELSE k.Cikan END").arg(stood())));
}

QString writtenOff(Kabul kabul)
{
    if (kabul == Kabul::InIndex)
        return QStringLiteral("CASE WHEN FCinss = 'D' THEN coalesce(KabulTarih, '') <= ? ELSE 0 END");
    return QStringLiteral("CASE WHEN FCinss = 'D' THEN %1 ELSE 0 END")
        .arg(ofLine(QStringLiteral("coalesce(k.KabulTarih, '') <= ?")));
}

QString cikanBeforeMark()
{
    return QStringLiteral("CASE WHEN FCinss = 'D' THEN %1 ELSE Cikan END").arg(ofLine(stood()));
}

QVariant end(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace WriteOffDate
