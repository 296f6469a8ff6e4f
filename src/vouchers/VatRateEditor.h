#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// The VAT-rate editor of the voucher window ("Ctrl+F6  KDV Ekle"): the
// caption " KDV Oran :" (lblMahsup) and the rate box KDVOran, floating beside
// the price cell, with the hint line Label10 under the grid. Enter applies the
// rate, Esc cancels; the box losing the focus in any other way closes it.
class VatRateEditor : public QWidget {
    Q_OBJECT
public:
    // A child of the window, over its other controls; hint is the window's Label10.
    VatRateEditor(QWidget *window, QLabel *hint);

    // Shows the editor with the rate, its right end 160 twips left of the price
    // cell and on that cell's row (cell in the window's coordinates).
    void open(const QString &rate, const QRect &cell);
    // Moves the open editor beside the cell again.
    void place(const QRect &cell);
    void takeFocus();
    void dismiss();
    bool isOpen() const { return isVisible(); }

Q_SIGNALS:
    void applied(const QString &rate);  // Enter: the rate as typed
    void cancelled();                   // Esc

private:
    class RateBox;
    QLineEdit *m_caption = nullptr;  // lblMahsup
    RateBox *m_rate = nullptr;       // KDVOran
    QLabel *m_hint = nullptr;        // Label10
    bool m_closing = false;
};
