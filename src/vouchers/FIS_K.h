#pragma once

#include "ui/KeyMap.h"
#include "ui/WindowRegistry.h"
#include "vouchers/Voucher.h"
#include "vouchers/VoucherFlow.h"
#include "voucherdocs/VoucherPort.h"

#include <QWidget>
#include <optional>

class FisIzgarasi;
class MovementHistoryPanel;
class QLabel;
class QLineEdit;
class QPushButton;
class VatRateEditor;
class VoucherHeaderStrip;
class VoucherWindowLookups;

// The voucher window "Fiş Giriş-Düzeltme": one receipt or issue voucher at a
// time, its header strip, the 25-line entry grid, the command buttons and the
// totals. It builds the form and wires it; what a save, load and delete ask,
// say and store is VoucherFlow's. Lists and documents of other folders reach
// it through VoucherPort.
class FIS_K : public QWidget, public VoucherPort, public ModeAware {
    Q_OBJECT
public:
    FIS_K();
    ~FIS_K() override;

    // ---- mode values ----
    void setModeValues(const ModeValues &values) override;
    QString hangi() const;
    QString fcins() const;

    // ---- operations ----
    void Kaydet();
    void Getir();
    void Sil();
    void Temizle();
    void EnSon();
    void Yaz2();
    void IzgaraBaslik();
    void ToplamHesapla();
    void KDVToplam();
    void kdvORAN2();
    void Urunler();
    // Activation work: the number proposal when asked for and the grid headings.
    void activated();

    FisIzgarasi *grid() const { return m_grid; }
    VoucherHeaderStrip *header() const { return m_header; }
    MovementHistoryPanel *history() const { return m_history; }

    // ---- VoucherPort ----
    bool loadVoucher(int fisNo, const QString &kind, int year) override;
    int currentRow() const override;
    QString cellText(int row, int col) const override;
    QString caption() const override;
    void writeCurrentRow(const QMap<int, QString> &cells, int focusColumn) override;
    VoucherSnapshot snapshot() const override;
    void showMovementTotals(const QString &gelen, const QString &cikan, const QString &kalan) override;

    // Shows a text in the status box (a leading line break as the old screens had it).
    void showStatus(const QString &text, bool append = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void wireKeys();
    // The voucher kind (FCins), with the header fields the kind uses.
    void setKind(const QString &kind);
    // Enter passes the incoming-quantity column of an issue voucher.
    void passIncomingQuantity();
    void loadWindow();
    // Getir: true when a stored voucher came on screen.
    bool loadFromNumber();
    bool numberBoxKey(const KeyMap::Press &press);
    void onCellChanged(int row, int col);
    void openVatEditor(bool focusEditor);
    void applyVat(const QString &rate);
    void historyAction(bool print);
    void deleteRow();
    void openMaterialList(bool fromButton);
    void openDocument(const QString &name, const ModeValues &values);
    void openFisYaz(bool fromButton);
    void openZimmet();
    void openIstek();
    void newVoucher();
    void stepNumber(int delta);
    void enterGrid();
    void updateOpenButtons();
    QString unitNameOfLine1() const;
    QVector<QStringList> gridRows() const;
    QVector<VoucherGridRow> gridLines() const;
    int workingYear() const;
    // What the user may lose: the header and every line that holds something.
    VoucherFlow::Work work() const;
    void markSaved(const std::optional<VoucherKey> &loaded);
    bool hasUnsavedWork() const;
    // True when nothing unsaved is on screen, or the user lets it go.
    bool mayDiscard();

    KeyMap *m_keys = nullptr;
    VoucherHeaderStrip *m_header = nullptr;
    FisIzgarasi *m_grid = nullptr;
    VoucherWindowLookups *m_lookups = nullptr;
    MovementHistoryPanel *m_history = nullptr;
    VatRateEditor *m_vat = nullptr;
    QLineEdit *m_fisNo = nullptr;  // the header's number box
    QLineEdit *m_calisYil = nullptr;
    QLineEdit *m_calisAy = nullptr;
    QLineEdit *m_hangi = nullptr;
    QLineEdit *m_fcins = nullptr;
    QLineEdit *m_ilk1 = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_text3 = nullptr;
    QLineEdit *m_kdvTop = nullptr;
    QLineEdit *m_uniteAd2 = nullptr;
    QLineEdit *m_islemAd = nullptr;
    QLineEdit *m_gelenTop1 = nullptr;
    QLineEdit *m_cikanTop1 = nullptr;
    QLineEdit *m_kalanTop1 = nullptr;
    QLabel *m_label13 = nullptr;
    QLabel *m_label19 = nullptr;
    QLabel *m_label20 = nullptr;
    QLabel *m_label15 = nullptr;
    QLabel *m_label10 = nullptr;
    QLabel *m_picture3 = nullptr;
    QPushButton *m_kdvEkle = nullptr;
    QPushButton *m_historyButton = nullptr;
    QPushButton *m_historyPrintButton = nullptr;
    QVector<QPair<QPushButton *, QString>> m_openButtons;  // buttons that open a window by name
    bool m_loading = false;
    // The stored voucher the window shows (loaded or saved); none for a new one.
    std::optional<VoucherKey> m_loaded;
    VoucherFlow::Work m_savedWork;  // work() when the window last matched the store
};
