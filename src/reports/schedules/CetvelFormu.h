#pragma once

#include "reports/RaporFormu.h"
#include "reports/schedules/ScheduleEngine.h"
#include "reports/schedules/SchedulePrint.h"

#include <optional>

class QTableWidget;

// The window of an account schedule, on the report window: the schedule's
// list, its filters, its printout with the print counter. The three schedules
// (SayimCetveli, HesapCetveli, KesinHesap) are this window with their kind.
//
// Dates: 01.01.1900 to the working year's default end date when the window
// opens; every activation builds again, the count schedule first putting its
// start date back to 01.01.1900. F2 and F3 print, F5 builds.
//
// Filters: the count schedule and the account schedule take the first-level
// chooser `HesapNo4` (a pick builds; the text in the box restricts each build,
// an empty box lifts the restriction); the count schedule also the unit
// chooser (the chosen unit's code); the final-account summary the main-account
// grid `T2`.
//
// The print counter belongs to the schedule, not to the window: it goes on
// counting when the window is closed and opened again, for the program's run.
class CetvelFormu : public RaporFormu {
    Q_OBJECT
public:
    Schedule::Kind kind() const { return m_kind; }
    // The counter as the next printout starts from (0 before the first one).
    int baskiSayaci() const;
    // The build's restriction written out ("" when the schedule is complete).
    QString kisitYazisi() const { return m_kisit; }
    QString aktifHesapKod() const { return m_aktifHesapKod; }
    QString hesapAdi() const { return m_hesapAdi; }

    // The printout of the list as it stands, with the given print number.
    Schedule::PrintInput baskiBilgisi(const QString &baskiNo) const;

protected:
    explicit CetvelFormu(Schedule::Kind kind, QWidget *parent = nullptr);

    void derle() override;
    void yazdir(PageLayer &page) override;
    // The list is hidden after a printout, as long as the window stays open.
    void yazdirildi() override;
    void varsayilanTarihler() override;

private:
    void addBirinciDuzey();
    void addAnaHesaplar();
    void addKesinHesapPanel();
    Schedule::Request request() const;

    Schedule::Kind m_kind;
    RaporSecici *m_hesapNo4 = nullptr;
    QTableWidget *m_t2 = nullptr;
    QString m_anaHesap;       // main account chosen in T2 ("" = all)
    QString m_anaHesapAdi;
    bool m_tarihlerKonuldu = false;
    QString m_aktifHesapKod;  // the last account the build read, and its name
    QString m_hesapAdi;
    QString m_kisit;
};

// Count and inventory schedule TMY-13.
class SayimCetveli : public CetvelFormu {
    Q_OBJECT
public:
    explicit SayimCetveli(QWidget *parent = nullptr) : CetvelFormu(Schedule::Kind::Sayim, parent) {}
};

// Account schedule TM-15.
class HesapCetveli : public CetvelFormu {
    Q_OBJECT
public:
    explicit HesapCetveli(QWidget *parent = nullptr) : CetvelFormu(Schedule::Kind::Hesap, parent) {}
};

// Final-account summary TMY-17.
class KesinHesap : public CetvelFormu {
    Q_OBJECT
public:
    explicit KesinHesap(QWidget *parent = nullptr) : CetvelFormu(Schedule::Kind::KesinHesap, parent) {}
};

// Registers SayimCetveli, HesapCetveli and KesinHesap by name.
void registerScheduleWindows();
