#pragma once

#include "common/PageLayer.h"
#include "ui/DefinitionWindow.h"

// "Ünite-Birim Tanımlama": the units and departments that receive goods.
class Unite_TANI : public DefinitionWindow {
    Q_OBJECT
public:
    explicit Unite_TANI(QWidget *parent = nullptr);

    void Kaydet() override;
    void Getir() override;
    void Sil() override;
    void Sonk() override;

    // The list printout (the CmdYaz button's choices).
    void drawList(PageLayer &page);

protected:
    ListQuery listQuery() const override;
    QStringList listHeaders() const override;
    QList<int> listWidths() const override;
};
