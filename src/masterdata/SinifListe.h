#pragma once

#include "common/PageLayer.h"
#include "masterdata/ClassListWindow.h"

// "Detaylı Sınıf Liste": every class with the name of its second-detail account.
class SinifListe : public ClassListWindow {
    Q_OBJECT
public:
    explicit SinifListe(QWidget *parent = nullptr);
    void DetayListeGuncelle() { rebuild(); }
    // The printout: one line per class at fixed print columns, 46-line pages.
    void drawList(PageLayer &page);

protected:
    ListQuery listQuery(const ClassFilter &filter) const override;
    QStringList headers() const override;
    QList<int> widths() const override;
    bool windowKey(const KeyMap::Press &press) override;
};
