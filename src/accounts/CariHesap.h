#pragma once

#include "accounts/CurrentAccountFlow.h"
#include "accounts/CurrentAccountStore.h"
#include "common/PageLayer.h"
#include "ui/DefinitionWindow.h"

#include <QVector>

class QCheckBox;
class QTableWidget;

// "Cari Hesap Kart ve Hareket": one current account's card, its dated debit
// and credit movements with their totals and balance, and the list of every
// account. A save stores the card and all its movements together.
class CariHesap : public DefinitionWindow {
    Q_OBJECT
public:
    explicit CariHesap(QWidget *parent = nullptr);
    ~CariHesap() override;

    void Guncelle() override;      // the account list (CariListeGuncelle)
    void Kaydet() override;
    void Getir() override;
    void Sil() override;
    void Temizle() override;
    void Temizle2() override;
    void Sonk() override;
    void HareketGuncelle();        // loads the movements of the account in the key box

    // The movement grid T3 (row 0 of the user is table row 0: the header is the table's own).
    QTableWidget *movements() const { return m_t3; }
    // True while the card or its movements hold changes that are not saved.
    bool hasUnsavedChanges() const { return m_dirty; }

    // The printouts, as the buttons send them.
    void drawStatement(PageLayer &page) const;
    void drawCardList(PageLayer &page) const;
    void printStatement();
    void printCardList();

protected:
    ListQuery listQuery() const override;
    DbFile listFile() const override { return DbFile::Okul; }
    QStringList listHeaders() const override;
    QList<int> listWidths() const override;
    bool windowKey(const KeyMap::Press &press) override;
    bool keyBoxKey(const KeyMap::Press &press) override;
    bool nameBoxKey(const KeyMap::Press &press) override;
    bool controlKey(const KeyMap::Press &press) override;
    void nameChanged() override;
    void newRecord() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The movement grid's cells, row by row.
    QVector<CurrentAccountFlow::GridRow> gridRows() const;
    void showMovements(const QVector<AccountMovement> &rows);
    // A step that failed, told; the waiting box goes.
    void sayFailure(const FlowMessage &message);
    bool cardBoxKey(QLineEdit *box, const KeyMap::Press &press);
    bool t3Key(const KeyMap::Press &press);
    // Opens the date picker over the current cell when it is a date cell.
    void placeDateEditor();
    void moveAfterEnter();
    void copyCellDown();
    void removeRow();
    void clearRows();
    void setRows(int rows);
    void cellEdited(int row, int col);
    void refreshTotals();
    void fitMovementColumns();
    void renumber();
    // Asks before unsaved changes are thrown away; true when the user may go on.
    bool mayDiscard();
    void markClean();
    void openList();

    QVector<QLineEdit *> m_chain;   // CariHesapAd .. Adres2, the Enter order
    QLineEdit *m_adres2 = nullptr;
    QCheckBox *m_mo = nullptr;
    QTableWidget *m_t3 = nullptr;
    QLineEdit *m_borcTop = nullptr;
    QLineEdit *m_alacakTop = nullptr;
    QLineEdit *m_borcBakiye = nullptr;
    QLineEdit *m_alacakBakiye = nullptr;
    QString m_loadedCode;
    bool m_dirty = false;
    int m_quiet = 0;                // >0 while the program itself fills the boxes
};
