#pragma once

#include "ui/ListeFormu.h"
#include "common/PageLayer.h"

class QCheckBox;
class QRadioButton;

// "Cari Hesap Liste": every current account with its debit and credit totals
// and balance; a pick opens the account in the card window.
class CariHesap_L : public ListeFormu {
    Q_OBJECT
public:
    explicit CariHesap_L(QWidget *parent = nullptr);

    void drawList(PageLayer &page) const;
    void print();

protected:
    DbFile listFile() const override { return DbFile::Okul; }
    ListSql::Query listQuery() const override;
    bool writeBack(int row) override;

private:
    void addKeys();
    QCheckBox *m_mo = nullptr;
    QRadioButton *m_opDik = nullptr;
    QRadioButton *m_opYat = nullptr;
};
