#pragma once

#include "reports/RaporFormu.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

// The durable-goods list per unit (TMY-8, variant "D") and its twin, the unit
// consumption list ("T"), on the report window. Units are listed one at a
// time: with no unit chosen the build goes through every unit in code order
// and asks after each unit that has lines whether to go on; a unit picked in
// "Ünite Seçim" (or typed, then "Yeniden Liste") lists that unit only. The
// code and name of the unit listed stand above the list. F2 and F3 print,
// F5 builds again.
class DayanikListe : public RaporFormu {
    Q_OBJECT
public:
    explicit DayanikListe(QWidget *parent = nullptr);

    QString aktifUniteKod() const { return m_uniteKod; }
    QString uniteAdi() const { return m_uniteAd; }
    // The print number the next printout shows ("" on the window's first).
    QString baskiNo() const { return m_baski > 0 ? QString::number(m_baski) : QString(); }

protected:
    void derle() override;
    void yazdir(PageLayer &page) override;
    void aktivasyon() override;
    void varsayilanTarihler() override;

private:
    RaporSecici *m_uniteAd1 = nullptr;
    bool m_bitisKonuldu = false;
    QLabel *m_baslik = nullptr;
    QString m_uniteKod;
    QString m_uniteAd;
    int m_baski = 0;
};

// The count report TMY-12 on the report window: one row per material class
// with lines in the dates, its book quantity under four headings, four empty
// columns for the counting committee, and the closing row with the total.
// The code range ("Başla" .. "Bitiş Hesap Kod") narrows the classes. F2 and
// F3 print, F5 builds again.
class SayimTutanak : public RaporFormu {
    Q_OBJECT
public:
    explicit SayimTutanak(QWidget *parent = nullptr);

    QString aktifHesapKod() const { return m_hesapKod; }
    QString baskiNo() const { return m_baski > 0 ? QString::number(m_baski) : QString(); }

protected:
    void derle() override;
    void yazdir(PageLayer &page) override;
    void varsayilanTarihler() override;

private:
    bool m_bitisKonuldu = false;
    QString m_hesapKod;
    QString m_hesapAdi = QStringLiteral(" ");
    QString m_olcuBirimi;
    int m_baski = 0;
};

// The one-unit durable-goods report: the units by name; picking one shows the
// banded report of every durable-goods line given to that unit (every date,
// written-off lines included) in the print preview, from where it is printed
// or saved. Esc closes.
class Dayanak2 : public QWidget {
    Q_OBJECT
public:
    explicit Dayanak2(QWidget *parent = nullptr);

    QComboBox *uniteAd1() const { return m_uniteAd1; }
    QLineEdit *uniteNo() const { return m_uniteNo; }
    // Picks the item at index as the user does.
    void sec(int index);
    // Builds and shows the report of the unit in UniteNo under the chosen name.
    void DayanikRaporGoster();

private:
    void doldur();

    QComboBox *m_uniteAd1 = nullptr;
    QLineEdit *m_uniteNo = nullptr;
};

// Registers DayanikListe, SayimTutanak and Dayanak2 by name.
void registerDurablesWindows();
