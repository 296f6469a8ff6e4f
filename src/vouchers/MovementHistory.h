#pragma once

#include "data/HistorySource.h"
#include "data/Sql.h"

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

// The list statement; its one bound value is the description or the class code.
QString listStatement(By by);

using Totals = HistorySource::Totals;
// Incoming and outgoing sums over the same lines as the list, or why the data
// file could not be read.
Sql::Value<Totals> totals(By by, const QString &key);

// Column headers and widths (twips) of the list.
QStringList headers();
QVector<int> widthsTwips();

// The list itself, fetched lazily on the prepared statement; dates and numbers
// are shown the Turkish way. As a history panel's source it lists a class
// code's lines by classCodeBy (HesapKod, or HesapKodTumu in the write-off window).
class Model : public QSqlQueryModel, public HistorySource {
    Q_OBJECT
public:
    explicit Model(QObject *parent = nullptr, By classCodeBy = By::HesapKod);
    // Runs the list for the key: ok, or why the file cannot be read (the list
    // is then empty, without columns, and not listed).
    Sql::Result load(By by, const QString &key);
    // Fetches what is still pending (printing needs every row).
    void fetchAll();
    // A model that never ran a query has nothing to fetch.
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // HistorySource
    Sql::Value<Totals> open(Key key, const QString &value) override;
    QAbstractItemModel *lines() override { return this; }
    // Whether the list's statement ran and gave its columns (an empty list counts).
    bool isListed() const override;
    QVector<int> widthsTwips() const override { return MovementHistory::widthsTwips(); }

private:
    void setHeaders();
    By m_classCodeBy;
};

} // namespace MovementHistory
