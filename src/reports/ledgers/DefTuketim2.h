#pragma once

#include "reports/RaporFormu.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The materials ledger window: consumables (TMY-1, "T") or durable goods
// (TMY-2, "D"), one material at a time. A build lists a material, then asks
// whether to go on; the material at which the user says No stays in the list
// for printing (F3), F5 moves on to the next material, F4 moves on and prints
// it under the next page number, "Yeniden Liste" starts from the first.
class DefTuketim2 : public RaporFormu {
    Q_OBJECT
public:
    explicit DefTuketim2(QWidget *parent = nullptr);

    QString aktifHesapKod() const { return m_aktifHesapKod; }
    QString sonHesapKod() const { return m_sonHesapKod; }
    QString olcuBirimi() const { return m_olcuBirimi; }
    QString malzemeAdi() const;  // FCins2
    QString ayAdi() const { return m_ayAdi; }

    // F4 / "F4_ Sonraki Sayfayı Yaz": next page number, next material, print.
    void sonrakiSayfayiYaz();
    // F5 / "F5_ Sonraki Sayfa": next material.
    void sonrakiSayfa();
    // "Yeniden Liste": from the first material again.
    void yenidenListe();

protected:
    void derle() override;
    void yazdir(PageLayer &page) override;

private:
    void baslik();
    QString basligiYaz() const;

    QLabel *m_baslik = nullptr;
    QLineEdit *m_fcins2 = nullptr;
    QCheckBox *m_check1 = nullptr;
    QRadioButton *m_option1 = nullptr;
    QRadioButton *m_option2 = nullptr;
    QString m_aktifHesapKod;
    QString m_sonHesapKod;
    QString m_olcuBirimi;
    QString m_ayAdi;
};
