#include "reports/ledgers/LedgerSource.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/DataMessage.h"
#include "data/Database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

void fail(bool *ok, QString *error, const QSqlQuery &q)
{
    if (ok)
        *ok = false;
    if (error)
        *error = DataMessage::text(q.lastError(), Database::fileName(DbFile::Envarta));
}

} // namespace

QVector<LedgerSource::Material> LedgerSource::materials(const QString &kind,
                                                        const RaporKisitlari &restrictions,
                                                        bool *ok, QString *error)
{
    QVector<Material> out;
    QString statement = QStringLiteral("SELECT HesapKod, MalzAdi, Birimi FROM URUN_K WHERE ")
                        + TasinirTuru::kosul(kind) + QStringLiteral(" AND HesapKod <> ''");
    QVariantList values;
    statement += restrictions.kodKosullari(values) + QStringLiteral(" ORDER BY HesapKod");
    QSqlQuery q(Database::connection(DbFile::Genel));
    q.setForwardOnly(true);
    if (!q.prepare(statement)) {
        fail(ok, error, q);
        return out;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        fail(ok, error, q);
        return out;
    }
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    if (ok)
        *ok = true;
    return out;
}

QString LedgerSource::linesStatement(const RaporKisitlari &restrictions, QVariantList &extraValues)
{
    return QStringLiteral("SELECT Tarih, FisNo, IslemTur, Unite, Miktar, Cikan, BirimFiyat, KDV,"
                          " FCinss, KimeVerildigi, Ozellik FROM FIS"
                          " WHERE HesapKod = ? AND Tarih >= ? AND Tarih <= ?")
           + restrictions.satirKosullari(extraValues)
           + QStringLiteral(" ORDER BY FisNo, Tarih, Satir");
}

QVector<Ledger::Line> LedgerSource::lines(const QString &hesapKod, const QDate &from,
                                          const QDate &to, const RaporKisitlari &restrictions,
                                          bool *ok, QString *error)
{
    QVector<Ledger::Line> out;
    QVariantList extra;
    const QString statement = linesStatement(restrictions, extra);
    QSqlQuery q(Database::connection(DbFile::Envarta));
    q.setForwardOnly(true);
    if (!q.prepare(statement)) {
        fail(ok, error, q);
        return out;
    }
    q.addBindValue(hesapKod);
    q.addBindValue(TurkishText::isoDate(from));
    q.addBindValue(TurkishText::isoDate(to));
    for (const QVariant &v : extra)
        q.addBindValue(v);
    if (!q.exec()) {
        fail(ok, error, q);
        return out;
    }
    out.reserve(256);
    while (q.next()) {
        Ledger::Line l;
        l.tarih = q.value(0).toString();
        l.fisNo = q.value(1).toString();
        l.islemTur = q.value(2);
        l.unite = q.value(3).toString();
        l.miktar = Amounts::stored(q.value(4));
        l.cikan = Amounts::stored(q.value(5));
        l.birimFiyat = Amounts::stored(q.value(6));
        l.kdv = Amounts::stored(q.value(7));
        l.dusum = q.value(8).toString() == u"D";
        l.kimeVerildigi = q.value(9).toString();
        l.ozellik = q.value(10).toString();
        out.append(l);
    }
    if (ok)
        *ok = true;
    return out;
}

QHash<QString, QString> LedgerSource::unitNames()
{
    QHash<QString, QString> out;
    QSqlQuery q(Database::connection(DbFile::Genel));
    q.setForwardOnly(true);
    if (q.exec(QStringLiteral("SELECT UniteKod, UniteAd FROM Unite_K ORDER BY rowid DESC")))
        while (q.next())
            out.insert(q.value(0).toString().trimmed(), q.value(1).toString());
    return out;
}
