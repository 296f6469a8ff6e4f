#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

#include <functional>
#include <vector>

// A column of a report list: header text, alignment and width (twips).
struct ReportColumn {
    QString header;
    Qt::Alignment align = Qt::AlignLeft;
    int widthTwips = 1000;
};

// The rows of a report list (`lstRapor`): cells of text, as the report's build
// wrote them and as its printout reads them. Column 0 is the row's own narrow
// column; the others are the report's columns.
class ReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportListModel(QObject *parent = nullptr);

    void setColumns(const QVector<ReportColumn> &columns);
    const QVector<ReportColumn> &columns() const { return m_columns; }

    void clear();
    // Adds a row at the bottom (cells padded to the column count); returns its index.
    int addRow(const QStringList &cells = {});
    // Replaces every row at once (a builder's formatted result).
    void setRows(const QVector<QStringList> &rows);
    // Replaces every row with count rows whose cells are written when first
    // asked for (shown, read or printed): a result of many thousand rows is
    // on screen without formatting them all. The source is called on this
    // object's thread, once a row.
    using RowSource = std::function<QStringList(int row)>;
    void setRows(int count, RowSource source);
    void setCell(int row, int column, const QString &text);
    QString cell(int row, int column) const;  // empty outside the list
    // Every row, the ones not yet written written now.
    const QVector<QStringList> &rows() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList padded(QStringList cells) const;
    // Writes the row from the source if it is not written yet.
    void make(int row) const;

    QVector<ReportColumn> m_columns;
    // Rows from a source are written on demand: m_rows holds them once written.
    mutable QVector<QStringList> m_rows;
    mutable std::vector<bool> m_unwritten;  // per row; empty when every row is written
    mutable qsizetype m_unwrittenCount = 0;
    RowSource m_source;
};
