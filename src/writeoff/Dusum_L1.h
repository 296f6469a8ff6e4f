#pragma once

#include "ui/ListeFormu.h"

// "Dayanıklı-Demirbaş Malzeme Liste": the picker of the write-off window. It
// lists the durable voucher lines not yet written off; a pick writes the line
// into the current row of the write-off grid and closes the list.
class Dusum_L1 : public ListeFormu {
    Q_OBJECT
public:
    explicit Dusum_L1(QWidget *parent = nullptr);

protected:
    ListSql::Query listQuery() const override;
    bool writeBack(int row) override;
    QString boyutCaption(bool collapsed) const override;
};
