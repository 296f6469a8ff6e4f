#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

// A column of a report list: header text, alignment and width (twips).
struct RaporSutun {
    QString header;
    Qt::Alignment align = Qt::AlignLeft;
    int widthTwips = 1000;
};

// The rows of a report list (`lstRapor`): cells of text, as the report's build
// wrote them and as its printout reads them. Column 0 is the row's own narrow
// column; the others are the report's columns.
class RaporListesi : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RaporListesi(QObject *parent = nullptr);

    void setColumns(const QVector<RaporSutun> &columns);
    const QVector<RaporSutun> &columns() const { return m_columns; }

    void clear();
    // Adds a row at the bottom (cells padded to the column count); returns its index.
    int addRow(const QStringList &cells = {});
    // Replaces every row at once (a builder's formatted result).
    void setRows(const QVector<QStringList> &rows);
    void setCell(int row, int column, const QString &text);
    QString cell(int row, int column) const;  // empty outside the list
    const QVector<QStringList> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList padded(QStringList cells) const;

    QVector<RaporSutun> m_columns;
    QVector<QStringList> m_rows;
};
