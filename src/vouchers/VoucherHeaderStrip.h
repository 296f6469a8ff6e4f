#pragma once

#include "ui/KeyMap.h"
#include "vouchers/Voucher.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The header strip of the voucher window: the number box with its stepping
// arrows, "Getir" and "Liste", the voucher and acceptance dates, the
// acceptance number, the year box, the person taking delivery, the document
// type and number, where the goods came from and the variant's caption.
class VoucherHeaderStrip : public QWidget {
    Q_OBJECT
public:
    explicit VoucherHeaderStrip(QWidget *parent = nullptr);

    QLineEdit *numberBox() const { return m_fisNo; }   // FisNo
    QLineEdit *yearBox() const { return m_calisYil; }  // CalisYil
    QDateEdit *dateBox() const { return m_tarih; }     // Tarih
    QComboBox *teslimAlan() const { return m_teslimAlan; }
    QComboBox *neredenGeldigi() const { return m_neredenGeldigi; }
    QLabel *variantLabel() const { return m_label2; }  // Label2
    QPushButton *listButton() const { return m_liste; }  // Command3 "Liste"

    // The acceptance date and number and where the goods came from, with
    // their captions: a receipt's fields, hidden on an issue voucher.
    void showReceiptFields(bool shown);

    // The header as typed (the number and kind are the window's).
    VoucherHeader header() const;
    // A loaded voucher's header; a date it lacks leaves the box as it was.
    void showHeader(const VoucherHeader &h);
    // Empties the fields of a new voucher: today's day and month in the year
    // of the year box as voucher date, today as acceptance date.
    void clearFields();
    // Both dates to today's day and month in the year of the year box.
    void datesToWorkingYear();
    // The voucher and the acceptance date as shown, for the unsaved-work check.
    QStringList dates() const;
    // The header boxes besides the number, the dates and the year, as typed.
    QStringList texts() const;
    // The header boxes by control name, as the printed documents read them.
    void putFields(QMap<QString, QString> &fields) const;

    // The focus order of the header: Enter or Down to the next field, Up to
    // the one before, by the voucher kind (FCins) and mode (Hangi). True when
    // the key was used. The number box's own keys are the window's.
    bool focusKey(const KeyMap::Press &press, const QString &kind, const QString &mode);

Q_SIGNALS:
    void stepRequested(int delta);  // the up-down arrows
    void getirClicked();
    void listeClicked();
    void gridRequested();           // Enter or Down in the last field

private:
    QLineEdit *m_fisNo = nullptr;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    QPushButton *m_liste = nullptr;
    QDateEdit *m_tarih = nullptr;
    QDateEdit *m_kabulTarih = nullptr;
    QLineEdit *m_kabulSayi = nullptr;
    QLineEdit *m_calisYil = nullptr;
    QComboBox *m_teslimAlan = nullptr;
    QComboBox *m_belgeTur = nullptr;
    QLineEdit *m_belgeSayi = nullptr;
    QComboBox *m_neredenGeldigi = nullptr;
    QLabel *m_label2 = nullptr;
    QList<QWidget *> m_receiptOnly;
};
