#pragma once

#include "common/WindowRegistry.h"
#include "vouchers/Voucher.h"
#include "vouchers/VoucherPort.h"

#include <QWidget>
#include <functional>
#include <optional>

class FisIzgarasi;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The voucher window "Fiş Giriş-Düzeltme": one receipt or issue voucher at a
// time, its header, the 25-line entry grid, the command buttons and the
// totals. Lists and documents of other folders reach it through VoucherPort.
//
// The lookups and the movement history plug in through the hooks below and
// through the grid's combo hooks (FisIzgarasi::setComboFeed, setComboKeyHook,
// comboChosen). A file VoucherWindowExtensions.h/.cpp in this folder that
// declares `void installVoucherWindowExtensions();` is built and called at
// start by registerVouchersWindows(); it calls FIS_K::addExtension, and every
// new voucher window then runs the extension before its load (so the
// `urunler` hook fills the class lists at load).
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

    // ---- VoucherPort ----
    bool loadVoucher(int fisNo, const QString &kind, int year) override;
    int currentRow() const override;
    QString cellText(int row, int col) const override;
    QString caption() const override;
    void writeCurrentRow(const QMap<int, QString> &cells, int focusColumn) override;
    VoucherSnapshot snapshot() const override;
    void showMovementTotals(const QString &gelen, const QString &cikan, const QString &kalan) override;

    // ---- hooks for lookups and history ----
    struct Hooks {
        std::function<void(FIS_K *)> urunler;       // class lists of the grid's combo editors
        std::function<void(FIS_K *)> sinifAdGetir;  // Enter with the class-code column current
        std::function<void(FIS_K *, bool print)> history;  // F9 / Ctrl+F9 and their buttons
        std::function<void(FIS_K *, bool fromButton)> materialList;  // F10 and its button
    };
    Hooks &hooks() { return m_hooks; }
    static void addExtension(std::function<void(FIS_K *)> extension);

    // Shows a text in the status box (a leading line break as the old screens had it).
    void showStatus(const QString &text, bool append = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void loadWindow();
    bool windowKey(QWidget *receiver, class QKeyEvent *e);
    bool fieldKey(QWidget *receiver, class QKeyEvent *e);
    void onCellChanged(int row, int col);
    void openVatEditor(bool focusEditor);
    void applyVat();
    void closeVatEditor();
    void deleteRow();
    void openMaterialList(bool fromButton);
    void openDocument(const QString &name, const ModeValues &values);
    void openFisYaz(bool fromButton);
    void openZimmet();
    void openIstek();
    void stepNumber(int delta);
    void enterGrid();
    void updateOpenButtons();
    QString unitNameOfLine1() const;
    QVector<QStringList> gridRows() const;
    void setDateToWorkingYear(QDateEdit *edit);
    int workingYear() const;
    // What the user may lose: the header and every line that holds something.
    QString workFingerprint() const;
    void markSaved(const std::optional<VoucherKey> &loaded);
    bool confirmSave(const VoucherKey &key, QVector<VoucherGridRow> &rows);
    bool hasUnsavedWork() const;
    // True when nothing unsaved is on screen, or the user lets it go.
    bool mayDiscard();

    Hooks m_hooks;
    FisIzgarasi *m_grid = nullptr;
    QLineEdit *m_fisNo = nullptr;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    QDateEdit *m_tarih = nullptr;
    QDateEdit *m_kabulTarih = nullptr;
    QLineEdit *m_kabulSayi = nullptr;
    QLineEdit *m_calisYil = nullptr;
    QLineEdit *m_calisAy = nullptr;
    QComboBox *m_teslimAlan = nullptr;
    QComboBox *m_belgeTur = nullptr;
    QLineEdit *m_belgeSayi = nullptr;
    QComboBox *m_neredenGeldigi = nullptr;
    QLabel *m_label2 = nullptr;
    QLineEdit *m_hangi = nullptr;
    QLineEdit *m_fcins = nullptr;
    QLineEdit *m_ilk1 = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_text3 = nullptr;
    QLineEdit *m_kdvTop = nullptr;
    QLineEdit *m_uniteAd2 = nullptr;
    QLineEdit *m_islemAd = nullptr;
    QLabel *m_label13 = nullptr;
    QLabel *m_label19 = nullptr;
    QLabel *m_label15 = nullptr;
    QLineEdit *m_kdvOran = nullptr;
    QLineEdit *m_lblMahsup = nullptr;
    QLabel *m_label10 = nullptr;
    QLabel *m_picture3 = nullptr;
    QPushButton *m_kdvEkle = nullptr;
    QPushButton *m_historyButton = nullptr;
    QPushButton *m_historyPrintButton = nullptr;
    QVector<QPair<QPushButton *, QString>> m_openButtons;  // buttons that open a window by name
    bool m_loading = false;
    // The stored voucher the window shows (loaded or saved); none for a new one.
    std::optional<VoucherKey> m_loaded;
    QString m_savedWork;  // workFingerprint() when the window last matched the store
    bool m_vatClosing = false;
};
