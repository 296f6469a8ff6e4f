#pragma once

#include <QObject>
#include <functional>

class FisIzgarasi;
class VoucherHeaderStrip;

// The drop-down lists of the voucher window and their choices: the class-code
// and class-name lists of the grid, the unit and kind lists, and the earlier
// values of the person and source boxes of the header. A part of the window.
class VoucherWindowLookups : public QObject {
    Q_OBJECT
public:
    // kind gives the window's voucher kind (FCins), whose earlier vouchers the header lists show.
    VoucherWindowLookups(FisIzgarasi *grid, VoucherHeaderStrip *header, std::function<QString()> kind,
                         QObject *parent);

    // Urunler: the class lists, built when the window loads. The code list is
    // only filled while the current line has neither a code nor a name.
    void fillClassLists();
    // SinifAdGetir: Enter on the class-code column looks the typed code up.
    void lookUpTypedCode();

Q_SIGNALS:
    // A unit chosen from the unit list: its name for the window's unit-name boxes.
    void unitChosen(const QString &unitName);

private:
    FisIzgarasi *m_grid;
};
