#pragma once

#include "ui/ListeFormu.h"

class QLabel;

// "Düşüm Tutanak Listesi": the stored write-off reports. Enter loads the
// current report into the write-off window and leaves the list open; a
// double-click loads it and closes the list.
class Dusulen_L : public ListeFormu {
    Q_OBJECT
public:
    explicit Dusulen_L(QWidget *parent = nullptr);

protected:
    ListSql::Query listQuery() const override;
    bool writeBack(int row) override;
    void lineDoubleClicked(int row) override;
    void afterListing() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_picture3 = nullptr;
};
