#pragma once

#include "reports/RaporFormu.h"
#include "reports/warehouse/WarehouseReport.h"

class QCheckBox;

// The two warehouse windows on the report window: "Depo Takip" (the store
// stock per description) and "Ambar Devir ve Teslim Tutanağı" (TMY-11). They
// share their frame (dates from the first day, the code range over every
// class, one description, "Biteni Göster") and differ in their list and printout.
class WarehouseWindow : public RaporFormu {
    Q_OBJECT
public:
    enum class Tur { DepoTakip, DevirTeslim };
    explicit WarehouseWindow(Tur tur, QWidget *parent = nullptr);

    Tur tur() const { return m_tur; }
    // The filter the next build reads from the window.
    WarehouseReport::Filter filtre();

protected:
    void derle() override;
    void yazdir(PageLayer &page) override;
    void yazdirildi() override;
    void aktivasyon() override;
    void varsayilanTarihler() override;

private:
    Tur m_tur;
    QCheckBox *m_biteni = nullptr;
    QStringList m_listelenenler;   // descriptions the builds have listed, offered by the chooser
    bool m_ilkAktivasyon = true;
};
