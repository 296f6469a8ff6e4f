#pragma once

#include "ui/KeyMap.h"
#include "writeoff/WriteOff.h"
#include "writeoff/WriteOffFlow.h"

#include <optional>

#include <QWidget>

class FisIzgarasi;
class MovementHistoryPanel;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The write-off window "Kayıttan Düşme": one write-off report at a time, its
// number, date and commission, and up to 25 lines, each naming a stored voucher
// line and the quantity written off. The entry grid is the voucher window's,
// configured for the write-off columns. The picker, the report list and the
// printed report of this folder work on it through its public methods.
class Dusum : public QWidget {
    Q_OBJECT
public:
    Dusum();
    ~Dusum() override;

    // ---- operations ----
    void Kaydet();
    void Getir();
    void Sil();
    void Sonk();
    void Temizle();
    void IzgaraBaslik();
    void ToplamHesapla();
    void KDVToplam();
    void HesapHareket();

    // Loads the report with this number of this year (the year box takes the year).
    void loadReport(int fisNo, int year);
    // Writes a picked voucher line into the current row and puts the cursor on
    // the quantity. A row that held another line loses its quantity, registry
    // number and VAT rate first.
    void writePickedLine(const WriteOffRow &row);

    // What the printed report reads: the header and grid rows 1 to 25.
    WriteOffSheet sheet() const;

    FisIzgarasi *grid() const { return m_grid; }
    QVector<WriteOffRow> gridRows() const;
    int year() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void wireKeys();
    // The number box's keys and the focus order of the header, after the window's keys.
    bool fieldKey(const KeyMap::Press &press);
    void onCellChanged(int row, int col);
    void stepNumber(int delta, bool totals);
    void showStatus(const QString &text);
    void openWindow(const QString &name);
    void addVat();
    void printHistory();
    void setDateToWorkingYear();
    void refillCommission(QComboBox *box);

    FisIzgarasi *m_grid = nullptr;
    MovementHistoryPanel *m_history = nullptr;
    QLineEdit *m_fisNo = nullptr;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    QLineEdit *m_calisYil = nullptr;
    QLineEdit *m_calisAy = nullptr;
    QDateEdit *m_tarih = nullptr;
    QComboBox *m_baskanAdi = nullptr;
    QComboBox *m_baskanUnvani = nullptr;
    QComboBox *m_uyeAdi = nullptr;
    QComboBox *m_uyeUnvani = nullptr;
    QLineEdit *m_fcins = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_text3 = nullptr;
    QLineEdit *m_kdvTop = nullptr;
    QLabel *m_label15 = nullptr;
    QLabel *m_picture3 = nullptr;
    QPushButton *m_cc3 = nullptr;
    QPushButton *m_command8 = nullptr;
    QPushButton *m_kdvEkle = nullptr;
    QPushButton *m_historyButton = nullptr;
    QPushButton *m_historyPrintButton = nullptr;
    // The stored report on screen, loaded or saved here last; none for a new one.
    std::optional<WriteOffFlow::WriteOffKey> m_shown;
};
