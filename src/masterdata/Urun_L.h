#pragma once

#include "masterdata/ClassListWindow.h"

// "Malzeme Sınıf Liste": a view-only list of the classes with their old codes,
// shown beside the class-code change window.
class Urun_L : public ClassListWindow {
    Q_OBJECT
public:
    explicit Urun_L(QWidget *parent = nullptr);
    void UrunListele() { rebuild(); }

protected:
    ListQuery listQuery(const ClassFilter &filter) const override;
    QStringList headers() const override;
    QList<int> widths() const override;
    bool windowKey(const KeyMap::Press &press) override;
};
