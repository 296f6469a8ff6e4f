#pragma once

#include "ui/ListeFormu.h"
#include "masterdata/ClassCodeTarget.h"

class QLineEdit;
class QPlainTextEdit;
class StatusOverlay;

// "Malzeme Hesap Kod Değiştirme": the stored lines of one item description
// move from their material class to another one.
class HesapDeg2 : public ListeFormu, public ClassCodeTarget {
    Q_OBJECT
public:
    explicit HesapDeg2(QWidget *parent = nullptr);
    // The new class code, sent from the class window.
    void takeClassCode(const QString &code) override;
    // Runs the change for the picked line (F1, "F1_ Kayıt").
    void Kaydet();

protected:
    ListSql::Query listQuery() const override;
    bool writeBack(int) override { return false; }
    void lineClicked(int row) override;
    void lineDoubleClicked(int row) override;
    QString boyutCaption(bool collapsed) const override;

private:
    void addKeys();
    QLineEdit *m_eHesapKod = nullptr;
    QPlainTextEdit *m_ozellik1 = nullptr;
    QPlainTextEdit *m_malzAdi1 = nullptr;
    QLineEdit *m_hesapNo = nullptr;
    QLineEdit *m_kdv1 = nullptr;
    QLineEdit *m_stok = nullptr;
    QLineEdit *m_birimi = nullptr;
    StatusOverlay *m_status = nullptr;
};
