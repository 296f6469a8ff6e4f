#pragma once

#include "common/PageLayer.h"
#include "ui/DefinitionWindow.h"

class QRadioButton;

// "Tek Düzen Hesap Planı": the chart of accounts (main, first-detail and
// second-detail accounts with their names). Built like the definition window
// with keys of its own; it proposes no code.
class HESAP_K : public DefinitionWindow {
    Q_OBJECT
public:
    explicit HESAP_K(QWidget *parent = nullptr);

    void Kaydet() override;
    void Getir() override;
    void Sil() override;
    void Temizle() override;  // empties the name box only
    void HesapListele() { Guncelle(); }

    // The list printout: one empty line, then code (19 characters) and name per row.
    void drawList(PageLayer &page);
    QPageLayout::Orientation orientation() const;

protected:
    ListQuery listQuery() const override;
    QStringList listHeaders() const override;
    QList<int> listWidths() const override;

    bool windowKey(const KeyMap::Press &press) override;
    bool keyBoxKey(const KeyMap::Press &press) override;
    bool nameBoxKey(const KeyMap::Press &press) override;
    bool gridKey(const KeyMap::Press &) override { return false; }
    void gridDoubleClicked() override;
    void stepDown() override;
    void nameChanged() override;

private:
    void listAll();  // F3 and c3
    bool stepCode(int delta);

    QLineEdit *m_fontSize = nullptr;  // YaziBoy
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
};
