/*
 * Reads and writes current-account cards and their movements with SQL, and works out balances. The
 * trimmed code links a card to its movements, so save and remove change both tables inside one
 * transaction. Those two return a Sql::Result, while the readers have no error value of their own
 * and leave a failure to their caller. The two list functions run nothing; they build a statement
 * with its bound values.
 */
#include "accounts/CurrentAccountStore.h"

#include "common/Amounts.h"
#include "common/CodeNumber.h"
#include "common/TurkishText.h"
#include "data/Database.h"
#include "data/FieldWidths.h"

#include <QSqlQuery>

namespace {

QSqlDatabase okul() { return Database::connection(DbFile::Okul); }

} // namespace

// Puts the difference on one side: debit 100 and credit 150 give d = -50 and a creditBalance of
// 50. Equal totals fall into the else branch, so a settled account has a creditBalance of 0. The
// side is decided on decimals, before the difference is turned into a double.
AccountBalance AccountBalance::of(const Decimal &debit, const Decimal &credit)
{
    static const Decimal minusOne = Decimal::of(-1);
    AccountBalance b;
    b.debit = debit.toDouble();
    b.credit = credit.toDouble();
    const Decimal d = debit + credit * minusOne;
    if (d.compare(Decimal()) > 0)
        b.debitBalance = d.toDouble();
    else
        b.creditBalance = (credit + debit * minusOne).toDouble();
    return b;
}

AccountBalance AccountBalance::of(double debit, double credit)
{
    // Binary fractions carry noise (0,1 + 0,2 - 0,3): a balance is worked out
    // on the values the program keeps, to 15 digits.
    return of(Decimal::of(debit), Decimal::of(credit));
}

namespace CurrentAccountStore {

QString nextCode()
{
    // Codes are texts; each counts by the digits it begins with ("A7" is 0,
    // "10" beats "9"), counted exactly however long the code.
    QStringList codes;
    QSqlQuery q = Sql::exec(okul(), QStringLiteral("SELECT CariHesapKod FROM CariHesap_Kart"));
    while (q.next())
        codes << q.value(0).toString();
    return CodeNumber::next(codes);
}

std::optional<AccountCard> load(const QString &code)
{
    QSqlQuery q = Sql::exec(okul(),
                            QStringLiteral("SELECT CariHesapKod, CariHesapAd, VergiKimlikNo, VergiDaire, "
                                           "Aciklama, Telefon, TCNo, Adres, Adres2 "
                                           "FROM CariHesap_Kart WHERE CariHesapKod = ?"),
                            {code.trimmed()});
    if (!q.next())
        return std::nullopt;
    // The order of the SELECT must match the member order of AccountCard, since the braces below
    // fill it by position.
    auto v = [&q](int i) { return q.value(i).toString().trimmed(); };
    return AccountCard{v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8)};
}

bool exists(const QString &code)
{
    return Sql::scalar(okul(), QStringLiteral("SELECT 1 FROM CariHesap_Kart WHERE CariHesapKod = ?"),
                       {code.trimmed()})
        .isValid();
}

QVector<AccountMovement> movements(const QString &code)
{
    QVector<AccountMovement> out;
    // ISO dates sort correctly as text, and rowid keeps movements of the same day in the order
    // save inserted them, which is the order of the grid.
    QSqlQuery q = Sql::exec(okul(),
                            QStringLiteral("SELECT Tarih, CariTur, Aciklama, BORC, ALACAK "
                                           "FROM CariHesap_Hareket WHERE CariHesapKod = ? "
                                           "ORDER BY Tarih, rowid"),
                            {code.trimmed()});
    while (q.next()) {
        AccountMovement m;
        m.date = TurkishText::fromIsoDate(q.value(0).toString());
        m.type = q.value(1).toString();
        m.description = q.value(2).toString();
        m.debit = Amounts::stored(q.value(3));
        m.credit = Amounts::stored(q.value(4));
        out.append(m);
    }
    return out;
}

Sql::Result save(const AccountCard &card, const QVector<AccountMovement> &rows)
{
    const QString code = card.code.trimmed();
    if (code.isEmpty())
        return Sql::Result::failure(QStringLiteral("Cari hesap kodu boş."));
    const QSqlDatabase db = okul();
    return Sql::transaction(db, [&] {
        namespace W = FieldWidths::CariHesap_Kart;
        // Texts longer than their field width are cut without a message, after trimming. TCNo is
        // trimmed but not cut. The order follows the placeholders of the UPDATE below.
        const QVariantList fields{card.name.trimmed().left(W::CariHesapAd),
                                  card.vergiKimlikNo.trimmed().left(W::VergiKimlikNo),
                                  card.vergiDaire.trimmed().left(W::VergiDaire),
                                  card.aciklama.trimmed().left(W::Aciklama),
                                  card.telefon.trimmed().left(W::Telefon),
                                  card.tcNo.trimmed(),
                                  card.adres.trimmed().left(W::Adres),
                                  card.adres2.trimmed().left(W::Adres2)};
        // The code is written only when the card is made.
        Sql::exec(db, QStringLiteral("INSERT OR IGNORE INTO CariHesap_Kart (CariHesapKod) VALUES (?)"),
                  {code});
        // Fills the row of a new or an existing card alike. It relies on the insert above, as an
        // UPDATE that matches no row raises no error and a new card would be lost.
        Sql::exec(db,
                  QStringLiteral("UPDATE CariHesap_Kart SET CariHesapAd = ?, VergiKimlikNo = ?, "
                                 "VergiDaire = ?, Aciklama = ?, Telefon = ?, TCNo = ?, Adres = ?, "
                                 "Adres2 = ? WHERE CariHesapKod = ?"),
                  fields + QVariantList{code});
        // The movements are replaced, not merged, so rows must be the full list; an empty one
        // clears the account. If an insert fails, the transaction brings the old movements back.
        Sql::exec(db, QStringLiteral("DELETE FROM CariHesap_Hareket WHERE CariHesapKod = ?"), {code});
        for (const AccountMovement &m : rows)
            Sql::exec(db,
                      QStringLiteral("INSERT INTO CariHesap_Hareket "
                                     "(CariHesapKod, Tarih, CariTur, Aciklama, BORC, ALACAK) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {code, TurkishText::isoDate(m.date), m.type, m.description, m.debit, m.credit});
    });
}

Sql::Result remove(const QString &code, bool *removed)
{
    const QString key = code.trimmed();
    bool found = false;
    const QSqlDatabase db = okul();
    const Sql::Result r = Sql::transaction(db, [&] {
        // Looked up inside the transaction, so the answer and the deletes belong together. Without
        // a card the function leaves early, and movements stored under that code stay.
        found = Sql::scalar(db, QStringLiteral("SELECT 1 FROM CariHesap_Kart WHERE CariHesapKod = ?"),
                            {key})
                    .isValid();
        if (!found)
            return;
        Sql::exec(db, QStringLiteral("DELETE FROM CariHesap_Kart WHERE CariHesapKod = ?"), {key});
        Sql::exec(db, QStringLiteral("DELETE FROM CariHesap_Hareket WHERE CariHesapKod = ?"), {key});
    });
    if (removed)
        *removed = r.ok && found;
    return r;
}

QVector<MovementType> movementTypes()
{
    QVector<MovementType> out;
    QSqlQuery q = Sql::exec(Database::connection(DbFile::Sirket),
                            QStringLiteral("SELECT CariTur, CariTurAdi FROM Cari_T ORDER BY CariTur"));
    QString previous;
    bool first = true;
    while (q.next()) {
        const QString name = q.value(1).toString().trimmed();
        // Drops a name equal to the one kept just before it, so A, A, B, A gives A, B, A, with the
        // code of the first in each run. The first flag keeps a leading empty name, which would
        // otherwise equal the empty previous.
        if (!first && name == previous)
            continue;
        first = false;
        previous = name;
        out.append({q.value(0).toString().trimmed(), name});
    }
    return out;
}

ListSql::Query cardListQuery(const QString &codeFilter, const QString &nameFrom, bool byName)
{
    ListSql::Query q;
    q.statement = QStringLiteral("SELECT CariHesapKod, CariHesapAd, Adres, Telefon, VergiKimlikNo, "
                                 "VergiDaire, TCNo FROM CariHesap_Kart WHERE CariHesapKod <> ''");
    // The code filter wants an exact match, the name filter a starting point: "M" lists the names
    // from M onwards in the TR collation. That collation is not built into SQLite, so the
    // connection has to have it registered.
    if (!codeFilter.trimmed().isEmpty()) {
        q.statement += QStringLiteral(" AND CariHesapKod = ?");
        q.values << codeFilter.trimmed();
    }
    if (!nameFrom.trimmed().isEmpty()) {
        q.statement += QStringLiteral(" AND CariHesapAd COLLATE TR >= ?");
        q.values << nameFrom.trimmed();
    }
    q.statement += byName ? QStringLiteral(" ORDER BY CariHesapAd COLLATE TR, CariHesapKod")
                          : QStringLiteral(" ORDER BY CariHesapKod");
    return q;
}

ListSql::Query balanceListQuery(const QString &codeFrom, const QString &nameFrom, bool byName)
{
    // Totals of every account in one pass over the movements; accounts without
    // movements show 0 and 0 with a credit balance of 0.
    ListSql::Query q;
    // Movements are summed per account before the join. The side without a balance is NULL: totals
    // of 100 and 150 give NULL and 50. Rounding to 6 places keeps the binary rest of 0.1 + 0.2 -
    // 0.3 from showing up as a debit balance.
    q.statement = QStringLiteral(
        "SELECT k.CariHesapKod, k.CariHesapAd, '', '', "
        " ROUND(COALESCE(h.Borc, 0), 6) AS Borc, ROUND(COALESCE(h.Alacak, 0), 6) AS Alacak, "
        " CASE WHEN ROUND(COALESCE(h.Borc, 0) - COALESCE(h.Alacak, 0), 6) > 0"
        "  THEN ROUND(COALESCE(h.Borc, 0) - COALESCE(h.Alacak, 0), 6) END, "
        " CASE WHEN ROUND(COALESCE(h.Borc, 0) - COALESCE(h.Alacak, 0), 6) > 0 THEN NULL"
        "  ELSE ROUND(COALESCE(h.Alacak, 0) - COALESCE(h.Borc, 0), 6) + 0.0 END "
        "FROM CariHesap_Kart k LEFT JOIN ("
        " SELECT CariHesapKod, TOTAL(BORC) AS Borc, TOTAL(ALACAK) AS Alacak"
        " FROM CariHesap_Hareket GROUP BY CariHesapKod) h ON h.CariHesapKod = k.CariHesapKod "
        "WHERE k.CariHesapKod <> ''");
    // Codes compare as text, so a start of "2" leaves out "10".
    if (!codeFrom.trimmed().isEmpty()) {
        q.statement += QStringLiteral(" AND k.CariHesapKod >= ?");
        q.values << codeFrom;
    }
    if (!nameFrom.trimmed().isEmpty()) {
        q.statement += QStringLiteral(" AND k.CariHesapAd COLLATE TR >= ?");
        q.values << nameFrom;
    }
    q.statement += byName ? QStringLiteral(" ORDER BY k.CariHesapAd COLLATE TR, k.CariHesapKod")
                          : QStringLiteral(" ORDER BY k.CariHesapKod");
    return q;
}

} // namespace CurrentAccountStore
