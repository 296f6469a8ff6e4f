#pragma once

#include <QDate>
#include <QSqlQueryModel>
#include <QString>
#include <QVector>

// Earlier movements of an item while a voucher is being entered: every stored
// voucher line with the same item description, or with the same class code.
// The class-code history leaves out lines that a write-off has marked; the
// description history lists them too, and so does the write-off window's
// class-code history (HesapKodTumu).
namespace MovementHistory {

enum class By { Ozellik, HesapKod, HesapKodTumu };

// What the history key (F9) does for the current grid line.
enum class Route {
    NoKey,     // neither code nor description: say so
    Ozellik,   // description history
    HesapKod,  // class-code history
    Nothing,   // nothing opens
};
Route route(int currentColumn, const QString &code, const QString &description);

inline const QString NoKeyMessage =
    QStringLiteral("Seçili Hesap Kod veya Özellik-Marka Yok.  Belirtiniz. ");
inline const QString NoCodeMessage =
    QStringLiteral(" Seçili Hesap Yok.   1. Sütunda Hesap No belirtiniz.   ");

// The list statement; its one bound value is the description or the class code.
QString listStatement(By by);

struct Totals {
    double gelen = 0;
    double cikan = 0;
    double kalan() const { return gelen - cikan; }
};
// Incoming and outgoing sums over the same lines as the list. ok is false when
// the data file could not be read.
Totals totals(By by, const QString &key, bool *ok = nullptr);

// The panel's title: the description, or "<code> <class name>".
QString panelTitle(By by, const QString &key, const QString &className);
// The printout's title: "<line no> - <code>      Tarih :<dd.MM.yyyy>".
QString printTitle(const QString &lineNoText, const QString &code, const QDate &voucherDate);
// The totals line under the printed list.
QString printTotals(const Totals &t);

// Column headers and widths (twips) of the list.
QStringList headers();
QVector<int> widthsTwips();

// The list itself, fetched lazily on the prepared statement; dates and numbers
// are shown the Turkish way.
class Model : public QSqlQueryModel {
    Q_OBJECT
public:
    explicit Model(QObject *parent = nullptr);
    // Runs the list for the key; false (and an empty list) when the file cannot be read.
    bool load(By by, const QString &key);
    void clearList();
    // Fetches what is still pending (printing needs every row).
    void fetchAll();
    // Whether the list's statement ran and gave its columns (an empty list counts).
    bool isListed() const;
    // A model that never ran a query has nothing to fetch.
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void setHeaders();
};

} // namespace MovementHistory
