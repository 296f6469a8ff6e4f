#pragma once

#include "vouchers/MovementHistory.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;

// The movement-history list that floats over the right part of the voucher
// window: the stored lines of the current line's description or class code,
// with incoming, outgoing and remaining totals at its foot. It closes as soon as
// the list loses the focus; the rows stay for a later print.
class MovementHistoryPanel : public QWidget {
    Q_OBJECT
public:
    // A child of the voucher window, placed over its right part, hidden.
    explicit MovementHistoryPanel(QWidget *host);

    // The current grid line as the history key sees it.
    struct Line {
        QString lineNo;       // column 0
        QString code;         // column 1
        QString className;    // column 2
        QString description;  // column 3
        int column = 0;       // the grid's current column
    };

    // The history key (F9) or the "F9 Hesap Rapor" button for the current line.
    // gridFocused: the key was pressed while the grid itself (not one of its
    // cell editors) had the focus; then, when nothing else opens, the class-code
    // history is asked for whatever the column.
    void historyAction(const Line &line, bool gridFocused = false);
    // History by item description / by class code. True when the list opened.
    bool OzellikHareket(const QString &description);
    bool HesapHareket(const QString &code, const QString &className);
    // The class-code history lists written-off lines too (the write-off window).
    void setClassHistoryWithWrittenOff(bool on) { m_classBy = on ? MovementHistory::By::HesapKodTumu : MovementHistory::By::HesapKod; }

    // Prints the rows last listed ("Shift F4 HesapYaz", Ctrl+F9).
    void printList(const QString &lineNo, const QString &code, const QDate &voucherDate);

    bool isOpen() const { return isVisible(); }
    QTableView *list() const { return m_list; }
    MovementHistory::Model *model() const { return m_model; }
    MovementHistory::Totals totals() const { return m_totals; }

Q_SIGNALS:
    void opened();  // the window hides "F9 Hesap Rapor"
    void closed();  // the window shows "F9 Hesap Rapor" again
    void escaped(); // Esc in the list: the window gives the grid the focus

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool open(MovementHistory::By by, const QString &key, const QString &title);
    void closePanel();

    QLineEdit *m_title = nullptr;  // TxtKisi
    QTableView *m_list = nullptr;  // L3
    QLineEdit *m_gelen = nullptr;
    QLineEdit *m_cikan = nullptr;
    QLineEdit *m_kalan = nullptr;
    QLabel *m_topEleGecen = nullptr;
    MovementHistory::Model *m_model = nullptr;
    MovementHistory::Totals m_totals;
    bool m_closing = false;
    MovementHistory::By m_classBy = MovementHistory::By::HesapKod;
};
