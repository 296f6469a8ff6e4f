#include "reports/ledgers/Ledger.h"

#include <QtTest>

// The ledger of one material from its lines: rows, running numbers, the
// rounding of each column, the totals, and the list's text.
class LedgerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ledger_data();
    void ledger();
    void labels();
};

namespace {

using Ledger::Line;

Line line(const char *date, int fisNo, double miktar, double cikan, double price, double kdv,
          const char *unite = "", const char *ozellik = "", QVariant islemTur = QVariant())
{
    Line l;
    l.date = QString::fromUtf8(date);
    l.voucherNo = QString::number(fisNo);
    l.received = miktar;
    l.issued = cikan;
    l.unitPrice = price;
    l.vat = kdv;
    l.unit = QString::fromUtf8(unite);
    l.description = QString::fromUtf8(ozellik);
    l.kind = islemTur;
    return l;
}

// The line written off by report reportNo on a date, quantity written off.
Line writtenOff(Line l, const char *date, int reportNo, double quantity)
{
    l.writeOffDate = QString::fromUtf8(date);
    l.writeOffNo = QString::number(reportNo);
    l.writtenOff = quantity;
    return l;
}

// A row of the list as "incoming half | outgoing half | description".
QString rowText(const QStringList &cells)
{
    return QStringList(cells.mid(0, 7)).join(';') + " | " + QStringList(cells.mid(7, 7)).join(';')
           + ";" + cells.value(16) + " | " + cells.value(15);
}

} // namespace

using Rows = QStringList;

void LedgerTest::ledger_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ekle");
    QTest::addColumn<QVector<Line>>("lines");
    QTest::addColumn<Rows>("rows");

    // The worked example: one receipt, two issues.
    QTest::newRow("worked example")
        << "T" << true
        << QVector<Line>{line("2024-01-02", 1, 10, 0, 2.5, 18, "", "A", 1),
                         line("2024-01-05", 1, 0, 4, 2.5, 18, "U1", "B"),
                         line("2024-01-09", 2, 0, 3, 2.5, 18, "", "C")}
        << Rows{"1;02.01.2024;1;SatınAlma;10,00;2,95;29,50 | 1;05.01.2024;1;MUTFAK;4,00;2,95;11,80;Tüketim | B",
                ";;;;;; | 2;09.01.2024;2;;3,00;2,95;8,85;Tüketim | C",
                ";;;;;; | ;;;;;;; | ",
                ";SüreGelen;;;10,00;;29,50 | ;;;SüreGelen;7,00;;20,65; | "};
    // 1,234 at 18 %: the incoming amount from the unrounded price, the outgoing from the rounded one;
    // each price shows the decimals it is worked out with.
    QTest::newRow("1,234 at 18 % Ekle")
        << "T" << true
        << QVector<Line>{line("2024-02-01", 3, 100, 100, 1.234, 18)}
        << Rows{"1;01.02.2024;3;;100,00;1,45612;145,61 | 1;01.02.2024;3;;100,00;1,46;146,00;Tüketim | ",
                ";SüreGelen;;;100,00;;145,61 | ;;;SüreGelen;100,00;;146,00; | "};
    QTest::newRow("1,234 at 18 % Ekleme")
        << "T" << false
        << QVector<Line>{line("2024-02-01", 3, 100, 100, 1.234, 18)}
        << Rows{"1;01.02.2024;3;;100,00;1,234;123,40 | 1;01.02.2024;3;;100,00;1,234;123,40;Tüketim | ",
                ";SüreGelen;;;100,00;;123,40 | ;;;SüreGelen;100,00;;123,40; | "};
    // 0,125 at 0 %: the amount's mask takes the half up (0,13), the outgoing price rounds it to even (0,12).
    QTest::newRow("0,125 at 0 %")
        << "T" << true
        << QVector<Line>{line("2024-03-01", 4, 1, 1, 0.125, 0)}
        << Rows{"1;01.03.2024;4;;1,00;,125;,13 | 1;01.03.2024;4;;1,00;,12;,12;Tüketim | ",
                ";SüreGelen;;;1,00;;,13 | ;;;SüreGelen;1,00;;,12; | "};
    // A durable issue line: the quantity is both received and issued.
    QTest::newRow("D issue line")
        << "D" << false
        << QVector<Line>{line("2024-04-01", 5, 0, 2, 300, 0, "U1", "MASA", 10)}
        << Rows{"1;01.04.2024;5;Tüketim;2,00;300,00;600,00 | 1;01.04.2024;5;MUTFAK;2,00;300,00;600,00;Tüketim | MASA",
                ";SüreGelen;;;2,00;;600,00 | ;;;SüreGelen;2,00;;600,00; | "};
    // A written-off durable receipt keeps its incoming entry; the write-off is
    // an outgoing "Düşüm" of its own, on its report's date under its number.
    QTest::newRow("written-off receipt")
        << "D" << false
        << QVector<Line>{line("2024-05-01", 6, 3, 0, 100, 0, "", "SANDALYE", 1),
                         writtenOff(line("2024-05-01", 7, 2, 0, 50, 0, "", "TABLO", 1), "2024-09-01", 4, 1)}
        << Rows{"1;01.05.2024;6;SatınAlma;3,00;100,00;300,00 | 1;01.09.2024;4;;1,00;50,00;50,00;Düşüm | TABLO",
                "2;01.05.2024;7;SatınAlma;2,00;50,00;100,00 | ;;;;;;; | TABLO",
                ";SüreGelen;;;5,00;;400,00 | ;;;SüreGelen;1,00;;50,00; | "};
    // A durable issue line written off whole keeps its issue, in and out; the
    // write-off takes the items off the books on its own date, in a row the
    // outgoing half adds.
    QTest::newRow("written-off issue line")
        << "D" << false
        << QVector<Line>{writtenOff(line("2024-07-01", 8, 0, 2, 300, 0, "U1", "MASA", 10), "2025-01-15", 12, 2)}
        << Rows{"1;01.07.2024;8;Tüketim;2,00;300,00;600,00 | 1;01.07.2024;8;MUTFAK;2,00;300,00;600,00;Tüketim | MASA",
                ";;;;;; | 2;15.01.2025;12;MUTFAK;2,00;300,00;600,00;Düşüm | MASA",
                ";SüreGelen;;;2,00;;600,00 | ;;;SüreGelen;4,00;;1.200,00; | "};
    // A line dated before the range, read for its write-off in it: no entry of
    // its own, only the write-off, in the order of numbers among the issues
    // (an issue before a write-off of the same number and date).
    QTest::newRow("write-off of an earlier line, among the issues")
        << "D" << false
        << [] {
               QVector<Line> l{writtenOff(line("2023-05-01", 3, 5, 0, 100, 0, "", "PROJEKSİYON", 1), "2024-03-01", 1, 1),
                               line("2024-02-01", 1, 0, 1, 100, 0, "U1", "PROJEKSİYON", 10),
                               writtenOff(line("2024-02-01", 1, 0, 1, 100, 0, "U1", "PROJEKSİYON", 10),
                                          "2024-03-01", 2, 1),
                               line("2024-03-01", 2, 0, 2, 100, 0, "U1", "PROJEKSİYON", 10)};
               l[0].own = false;
               return l;
           }()
        << Rows{"1;01.02.2024;1;Tüketim;1,00;100,00;100,00 | 1;01.02.2024;1;MUTFAK;1,00;100,00;100,00;Tüketim | PROJEKSİYON",
                "2;01.02.2024;1;Tüketim;1,00;100,00;100,00 | 2;01.02.2024;1;MUTFAK;1,00;100,00;100,00;Tüketim | PROJEKSİYON",
                "3;01.03.2024;2;Tüketim;2,00;100,00;200,00 | 3;01.03.2024;1;;1,00;100,00;100,00;Düşüm | PROJEKSİYON",
                ";;;;;; | 4;01.03.2024;2;MUTFAK;2,00;100,00;200,00;Tüketim | PROJEKSİYON",
                ";;;;;; | 5;01.03.2024;2;MUTFAK;1,00;100,00;100,00;Düşüm | PROJEKSİYON",
                ";SüreGelen;;;4,00;;400,00 | ;;;SüreGelen;6,00;;600,00; | "};
    // A consumable issued before any receipt has a row of its own: no
    // incoming half, its description all the same.
    QTest::newRow("T issue in its own row")
        << "T" << false
        << QVector<Line>{line("2024-06-01", 1, 0, 2, 10, 0, "U1", "KALEM"),
                         line("2024-06-02", 2, 5, 0, 10, 0, "", "KALEM")}
        << Rows{";;;;;; | 1;01.06.2024;1;MUTFAK;2,00;10,00;20,00;Tüketim | KALEM",
                "1;02.06.2024;2;;5,00;10,00;50,00 | ;;;;;;; | KALEM",
                ";SüreGelen;;;5,00;;50,00 | ;;;SüreGelen;2,00;;20,00; | "};
    // Lines with no quantity make no row; a unit name never leaks into the next entry.
    QTest::newRow("empty line, empty unit")
        << "T" << false
        << QVector<Line>{line("2024-06-01", 8, 0, 0, 5, 0), line("2024-06-02", 9, 2.5, 0, 1, 0),
                         line("2024-06-03", 1, 0, 1, 1, 0, "U1"), line("2024-06-04", 2, 0, 1, 1, 0, "")}
        << Rows{"1;02.06.2024;9;;2,50;1,00;2,50 | 1;03.06.2024;1;MUTFAK;1,00;1,00;1,00;Tüketim | ",
                ";;;;;; | 2;04.06.2024;2;;1,00;1,00;1,00;Tüketim | ",
                ";;;;;; | ;;;;;;; | ",
                ";SüreGelen;;;2,50;;2,50 | ;;;SüreGelen;2,00;;2,00; | "};
    // Without VAT an amount is the line's amount to the kuruş and the totals
    // add those; with VAT added the figures keep their own rules.
    const QVector<Line> subKurus{line("2024-08-01", 10, 1, 0, 0.005, 0), line("2024-08-01", 11, 1, 0, 0.005, 0),
                                 line("2024-08-01", 12, 1, 0, 0.005, 0), line("2024-08-02", 13, 0, 2.5, 1.125, 0)};
    QTest::newRow("sub-kuruş Ekleme")
        << "T" << false << subKurus
        << Rows{"1;01.08.2024;10;;1,00;,005;,01 | 1;02.08.2024;13;;2,50;1,125;2,81;Tüketim | ",
                "2;01.08.2024;11;;1,00;,005;,01 | ;;;;;;; | ", "3;01.08.2024;12;;1,00;,005;,01 | ;;;;;;; | ",
                ";;;;;; | ;;;;;;; | ", ";SüreGelen;;;3,00;;,03 | ;;;SüreGelen;2,50;;2,81; | "};
    QTest::newRow("sub-kuruş Ekle")
        << "T" << true << subKurus
        << Rows{"1;01.08.2024;10;;1,00;,005;,01 | 1;02.08.2024;13;;2,50;1,12;2,80;Tüketim | ",
                "2;01.08.2024;11;;1,00;,005;,01 | ;;;;;;; | ", "3;01.08.2024;12;;1,00;,005;,01 | ;;;;;;; | ",
                ";;;;;; | ;;;;;;; | ", ";SüreGelen;;;3,00;;,02 | ;;;SüreGelen;2,50;;2,80; | "};
    QTest::newRow("no lines") << "T" << true << QVector<Line>{} << Rows{};
}

void LedgerTest::ledger()
{
    QFETCH(QString, kind);
    QFETCH(bool, ekle);
    QFETCH(QVector<Line>, lines);
    QFETCH(Rows, rows);
    Ledger::Options options;
    options.kind = kind;
    options.addVat = ekle;
    const QHash<QString, QString> units{{"U1", "MUTFAK"}};
    const QVector<QStringList> list = Ledger::format(Ledger::build(lines, options, units));
    QStringList got;
    for (const QStringList &cells : list) {
        QCOMPARE(cells.size(), 17);
        got << rowText(cells);
    }
    QCOMPARE(got, rows);
}

void LedgerTest::labels()
{
    QCOMPARE(Ledger::kindName(1), QString("SatınAlma"));
    QCOMPARE(Ledger::kindName("19"), QString("Devretme/Bağışlama"));
    QCOMPARE(Ledger::kindName("20"), QString());
    QCOMPARE(Ledger::kindName("01"), QString());
    QCOMPARE(Ledger::kindName(" 1"), QString());
    QCOMPARE(Ledger::kindName(QVariant()), QString());
    QCOMPARE(Ledger::monthName("02"), QString("Şubat"));
    QCOMPARE(Ledger::monthName("2"), QString());
    QCOMPARE(Ledger::monthName("13"), QString());
}

QTEST_GUILESS_MAIN(LedgerTest)
#include "tst_ledger.moc"
