#pragma once

#include "common/GridPrint.h"

class QTableView;

// A table view as a printable grid: the header row from the model's horizontal
// headers, the cells' display texts, widths from the view's columns (pixels at
// 15 twips each; a hidden column counts as 0 and is not printed).
class ViewPrintGrid : public PrintGrid {
public:
    explicit ViewPrintGrid(const QTableView *view);
    int rows() const override;
    int cols() const override;
    QString text(int row, int col) const override;
    int colWidth(int col) const override;

private:
    const QTableView *m_view;
};
