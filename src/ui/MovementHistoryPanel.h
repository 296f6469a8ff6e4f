#pragma once

#include "data/HistorySource.h"

#include <QDate>
#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QTableView;

// The movement-history list that floats over the right part of the voucher
// and write-off windows: the stored lines of the current line's description or
// class code, which the window's source reads, with incoming, outgoing and
// remaining totals at its foot. It closes as soon as the list loses the focus;
// the rows stay for a later print.
class MovementHistoryPanel : public QWidget {
    Q_OBJECT
public:
    // A child of the window, placed over its right part, hidden; the source,
    // which the window keeps, reads the lines.
    MovementHistoryPanel(QWidget *host, HistorySource *source);

    // What the history key (F9) does for the current grid line.
    enum class Route {
        NoKey,     // neither code nor description: say so
        Ozellik,   // description history
        HesapKod,  // class-code history
        Nothing,   // nothing opens
    };
    static Route route(int currentColumn, const QString &code, const QString &description);

    static inline const QString NoKeyMessage =
        QStringLiteral("Seçili Hesap Kod veya Özellik-Marka Yok.  Belirtiniz. ");
    static inline const QString NoCodeMessage =
        QStringLiteral(" Seçili Hesap Yok.   1. Sütunda Hesap No belirtiniz.   ");

    // The printout's title: "<line no> - <code>      Tarih :<dd.MM.yyyy>".
    static QString printTitle(const QString &lineNoText, const QString &code, const QDate &voucherDate);
    // The totals line under the printed list.
    static QString printTotals(const HistorySource::Totals &t);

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
    // Prints the rows last listed ("Shift F4 HesapYaz", Ctrl+F9).
    void printList(const QString &lineNo, const QString &code, const QDate &voucherDate);

    bool isOpen() const { return isVisible(); }
    QTableView *list() const { return m_list; }
    QAbstractItemModel *model() const { return m_source->lines(); }
    HistorySource::Totals totals() const { return m_totals; }

Q_SIGNALS:
    void opened();  // the window hides "F9 Hesap Rapor"
    void closed();  // the window shows "F9 Hesap Rapor" again
    void escaped(); // Esc in the list: the window gives the grid the focus

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool open(HistorySource::Key key, const QString &value, const QString &title);
    void closePanel();

    QLineEdit *m_title = nullptr;  // TxtKisi
    QTableView *m_list = nullptr;  // L3
    QLineEdit *m_gelen = nullptr;
    QLineEdit *m_cikan = nullptr;
    QLineEdit *m_kalan = nullptr;
    QLabel *m_topEleGecen = nullptr;
    HistorySource *m_source = nullptr;
    HistorySource::Totals m_totals;
    bool m_closing = false;
};
