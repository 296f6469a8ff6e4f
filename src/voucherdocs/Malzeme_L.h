#pragma once

#include "ui/ListeFormu.h"
#include "voucherdocs/MovementListQuery.h"

#include <QSet>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTableWidget;

// "Malzeme Liste": stored voucher lines of every voucher and year within a
// date range. Clicking a line shows its class name and the totals of its item
// description; opened from the voucher window ("Hangi" = "Fis_K") a picked
// line goes into the current row of the voucher grid. Opened any other way it
// is a list for looking only.
//
// Mode values: "Hangi"; filter values "HesapKod" and "Ozellik" (box texts) and
// "Option3" (true: only lines with more in than out, "Gelen").
class Malzeme_L : public ListeFormu {
    Q_OBJECT
public:
    explicit Malzeme_L(QWidget *parent = nullptr);

    // The listing (F3, "F3 Yeniden Liste", option clicks).
    void MalzemeListele() { Guncelle(); }
    MovementListQuery::Filter currentFilter() const;

protected:
    ListSql::Query listQuery() const override;
    bool writeBack(int row) override;
    void firstActivation() override;
    void modeValuesChanged() override;
    void afterListing() override;
    void dateChanged() override {}
    void lineClicked(int row) override;
    void lineDoubleClicked(int row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addKeys();
    bool isPicker() const;
    // Totals strip and class name of a line (the click's work).
    void lineInfo(int row);
    // sayEmpty: tell the user when there is nothing to offer.
    void fillDescriptions(bool sayEmpty = true);

    QLineEdit *m_yaziBoy = nullptr;
    QButtonGroup *m_movement = nullptr;
    QButtonGroup *m_writeOff = nullptr;
    QCheckBox *m_hasarCheck = nullptr;
    QComboBox *m_ozellik4 = nullptr;
    QTableWidget *m_t2 = nullptr;
    QLabel *m_picture1 = nullptr;
    QString m_tekMalzeme;     // the one chosen description, "" for all
    QSet<int> m_infoRows;     // lines whose class name and totals are shown
    int m_stripRow = -1;      // line whose totals the strip shows
};
