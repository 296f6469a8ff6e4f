#include "reports/warehouse/WarehouseReport.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "reports/SutunYazici.h"

#include <QSqlQuery>

namespace {

QString qty(double value)
{
    return Amounts::tutarYaz(value);
}

// Print columns the printouts' widest lines take (the last heading with its
// page number): a smaller font is used where they would not fit across the
// paper, as on a page upright.
constexpr int StockColumns = 142;
constexpr int HandoverColumns = 136;

// The rule after the institution's name: 126 dashes, fewer where they would
// run past the paper's edge (x: where the rule starts, twips).
QString rule(const PageLayer &page, double x)
{
    QString dashes(126, u'-');
    while (!dashes.isEmpty() && x + page.textWidth(dashes) > page.pageWidth())
        dashes.chop(1);
    return dashes;
}

} // namespace

namespace WarehouseReport {

// Sums of binary fractions carry noise: quantities are kept to far below a
// kuruş, so a balance that sums to 0 is 0 (no "-0,00" row).
double Group::kalan() const
{
    return Amounts::roundedBelowKurus(giren - cikan);
}

double Group::kullanimda() const
{
    return Amounts::roundedBelowKurus(giren - dusulen);
}

ListSql::Query query(const Filter &f)
{
    // The sums per description in one pass; the code and unit shown are those
    // of the group's last stored line. The groups are the exact texts; they are
    // listed in Turkish alphabetical order.
    ListSql::Query q;
    QString where = QStringLiteral("Tarih >= ? AND Tarih <= ? AND Ozellik IS NOT NULL AND Ozellik <> ''");
    q.values << TurkishText::isoDate(IlkGun) << TurkishText::isoDate(f.to);
    for (const Kisit *k : {&f.kod, &f.ozellik}) {
        if (k->bos())
            continue;
        where += QStringLiteral(" AND ") + k->sql();
        q.values << k->degerler();
    }
    q.statement = QStringLiteral(
                      "SELECT g.Ozellik, f.HesapKod, f.Birimi, g.Giren, g.Cikan, g.Dusulen FROM ("
                      " SELECT Ozellik, MAX(rowid) AS Son, TOTAL(Miktar) AS Giren, TOTAL(Cikan) AS Cikan,"
                      " TOTAL(CASE WHEN FCinss = 'D' THEN Cikan END) AS Dusulen"
                      " FROM FIS WHERE %1 GROUP BY Ozellik) g"
                      " JOIN FIS f ON f.rowid = g.Son ORDER BY g.Ozellik COLLATE TR, g.Ozellik")
                      .arg(where);
    return q;
}

QVector<Group> build(const Filter &filter, bool bitenler)
{
    const ListSql::Query q = query(filter);
    QSqlQuery r = Sql::exec(Database::connection(DbFile::Envarta), q.statement, q.values);
    QVector<Group> out;
    while (r.next()) {
        Group g;
        g.ozellik = r.value(0).toString();
        g.hesapKod = r.value(1).toString();
        g.birimi = r.value(2).toString();
        g.giren = Amounts::roundedBelowKurus(r.value(3).toDouble());
        g.cikan = Amounts::roundedBelowKurus(r.value(4).toDouble());
        g.dusulen = Amounts::roundedBelowKurus(r.value(5).toDouble());
        if (bitenler || g.kalan() != 0)
            out.append(g);
    }
    return out;
}

QVector<QStringList> stockRows(const QVector<Group> &groups)
{
    QVector<QStringList> rows;
    rows.reserve(groups.size());
    for (const Group &g : groups)
        rows.append({QString(), g.hesapKod, g.ozellik, qty(g.giren), qty(g.cikan), qty(g.kullanimda()),
                     qty(g.kalan())});
    return rows;
}

QVector<QStringList> handoverRows(const QVector<Group> &groups)
{
    QVector<QStringList> rows;
    rows.reserve(groups.size());
    int sira = 0;
    for (const Group &g : groups)
        rows.append({QString(), QString::number(++sira), g.hesapKod, g.ozellik, g.birimi, qty(g.kalan()),
                     qty(g.kalan()), QString(), QString()});
    return rows;
}

QString conditions(const Filter &f)
{
    QString text = QStringLiteral("%1 - %2").arg(TurkishText::formatDate(IlkGun), TurkishText::formatDate(f.to));
    if (!f.kod.bos())
        text += QStringLiteral("   Hesap Kod: %1 - %2").arg(f.kod.deger, f.kod.deger2);
    if (!f.ozellik.bos())
        text += QStringLiteral("   Malzeme: %1").arg(f.ozellik.deger);
    return text;
}

void printStock(PageLayer &page, const QString &kurumAdi, const QVector<QStringList> &rows, double fontSize)
{
    SutunYazici w(page);
    page.setFontSize(14);
    w.yaz(QStringLiteral("   D E P O   T A K İ P   "));
    w.satirSonu();
    w.yaziSigdir(StockColumns, fontSize);
    auto heading = [](SutunYazici &s) {
        s.page().setUnderline(true);
        s.yaz(5, QStringLiteral("3.Detay Kod"));
        s.yaz(25, QStringLiteral("Taşınır Adı    "));
        s.yaz(64, QStringLiteral("Gelen "));
        s.yaz(79, QStringLiteral("Çıkan "));
        s.yaz(95, QStringLiteral("Kullanımda          "));
        s.yaz(114, QStringLiteral("Ambarda Kalan             ") + QString::number(s.sayfaNo()));
        s.page().setUnderline(false);
        s.satirSonu();
    };
    w.sayfalama(57, 1, heading, 5);
    w.yaz(2, kurumAdi + rule(page, w.sutunGenisligi() + page.textWidth(kurumAdi)));
    w.satirSonu();
    heading(w);
    w.setSayac(8);
    for (const QStringList &row : rows) {
        w.satirOncesi();
        w.yaz(5, row.value(1));
        w.yaz(25, row.value(2).left(27));
        w.yaz(64, Amounts::sagaYaslaSifirsiz(row.value(3), 9));
        w.yaz(79, Amounts::sagaYaslaSifirsiz(row.value(4), 9));
        w.yaz(95, Amounts::sagaYaslaSifirsiz(row.value(5), 10));
        w.yaz(113, Amounts::sagaYaslaSifirsiz(row.value(6), 10));
        w.satirSonu();
        w.satirSonrasi();
    }
}

void printHandover(PageLayer &page, const QString &kurumAdi, const QVector<QStringList> &rows,
                   double fontSize, bool landscape)
{
    SutunYazici w(page);
    page.setFontSize(14);
    w.yaz(QStringLiteral("   A M B A R    D E V İ R    V E    T E S L İ M    T U T A N A Ğ I   "));
    w.satirSonu();
    w.yaziSigdir(HandoverColumns, fontSize);
    w.yaz(2, kurumAdi);
    w.satirSonu();
    auto heading = [](SutunYazici &s) {
        s.page().setUnderline(true);
        s.yaz(0, QStringLiteral("     "));
        s.yaz(6, QStringLiteral("              "));
        s.yaz(25, QStringLiteral("                        "));
        s.yaz(63, QStringLiteral("Ölçü "));
        s.yaz(76, QStringLiteral("Sayım  "));
        s.yaz(93, QStringLiteral("Bulunması"));
        s.yaz(105, QStringLiteral("Fazla "));
        s.yaz(117, QStringLiteral("Noksan    "));
        s.satirSonu();
        s.yaz(0, QStringLiteral("Sıra"));
        s.yaz(6, QStringLiteral("Taşınır Kod"));
        s.yaz(25, QStringLiteral("Taşınır Adı    "));
        s.yaz(63, QStringLiteral("Birimi"));
        s.yaz(76, QStringLiteral("Miktarı "));
        s.yaz(93, QStringLiteral("Gereken "));
        s.yaz(105, QStringLiteral("Miktar "));
        s.yaz(117, QStringLiteral("Miktar          ") + QString::number(s.sayfaNo()));
        s.page().setUnderline(false);
        s.satirSonu();
    };
    w.sayfalama(landscape ? 52 : 70, 1, heading, 2);
    heading(w);
    w.setSayac(4);
    for (const QStringList &row : rows) {
        w.satirOncesi();
        w.yaz(0, row.value(1));
        w.yaz(6, row.value(2).left(20));
        w.yaz(25, row.value(3).left(27));
        w.yaz(63, row.value(4).left(7));
        w.yaz(76, Amounts::sagaYaslaSifirsiz(row.value(5), 10));
        w.yaz(90, Amounts::sagaYaslaSifirsiz(row.value(6), 10));
        w.yaz(103, Amounts::sagaYaslaSifirsiz(row.value(7), 10));
        w.yaz(117, Amounts::sagaYaslaSifirsiz(row.value(8), 10));
        w.satirSonu();
        w.satirSonrasi();
    }
}

} // namespace WarehouseReport
