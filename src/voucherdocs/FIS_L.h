#pragma once

#include "ui/ListeFormu.h"

// "Fiş Listesi": the stored vouchers of the voucher window's kind, normally of
// the working year. Picking one loads it into the voucher window.
//
// Mode values: "Hangi" (the voucher window's mode) and "FCins1" (the kind to
// list; "FCins" is read when "FCins1" is not given).
class FIS_L : public ListeFormu {
    Q_OBJECT
public:
    explicit FIS_L(QWidget *parent = nullptr);

    // The working-year restriction; 0 once a date has been changed.
    int yearRestriction() const { return m_year; }

protected:
    ListSql::Query listQuery() const override;
    bool writeBack(int row) override;
    void dateChanged() override;
    QString boyutCaption(bool collapsed) const override;

private:
    int m_year = 0;
};
