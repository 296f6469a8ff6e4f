/*
 * Gives the printed documents tolerant access to a voucher snapshot: absent cells read as empty
 * text, and the composed texts are built from these same lookups. It keeps only a reference, so
 * the snapshot must outlive the reader.
 */
#include "voucherdocs/SnapshotReader.h"

#include "common/TurkishText.h"

#include <QDate>

QString SnapshotReader::cell(int row, int column) const
{
    // Rows count from 1 but the column is a plain index, so column 0 is accepted.
    if (row < 1 || row > m_s.rows.size())
        return {};
    const QStringList &cells = m_s.rows.at(row - 1);
    return column >= 0 && column < cells.size() ? cells.at(column) : QString();
}

QString SnapshotReader::mode() const
{
    const auto it = m_s.fields.constFind(QStringLiteral("Hangi"));
    return it != m_s.fields.constEnd() ? it.value() : m_s.kind;
}

QString SnapshotReader::date(const QString &name) const
{
    // ISO form is tried first, then the Turkish form; text that is neither comes back trimmed but
    // otherwise unchanged.
    const QString text = field(name).trimmed();
    QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        d = TurkishText::parseDate(text);
    return d.isValid() ? TurkishText::formatDate(d) : text;
}

QString SnapshotReader::typeLetter(const QString &kindOrMode) const
{
    if (kindOrMode == QLatin1String("C"))
        return QStringLiteral("Ç");
    if (kindOrMode != QLatin1String("G"))
        return {};
    for (int r = 1; r <= Rows; ++r)
        if (number(r, QuantityOut).compare(Decimal()) > 0)
            return QStringLiteral("GÇ");
    return QStringLiteral("G");
}

QString SnapshotReader::numberLine(const QString &kindOrMode) const
{
    return typeLetter(kindOrMode) + QLatin1Char('-') + field(QStringLiteral("FisNo"));
}

QString SnapshotReader::registryNumber(int row) const
{
    constexpr auto whole = Decimal::Rounding::HalfAwayFromZero;
    const Decimal code = Decimal::leading(cell(row, Code).left(13));
    const QString year = date(QStringLiteral("Tarih")).mid(6, 4);
    const Decimal fisNo = Decimal::leading(field(QStringLiteral("FisNo")));
    // Code 150, a date in 2024, voucher 12 and row 3 give "150202412" and then "3". The cut comes
    // before the row number, so a long code cannot push it off.
    const QString joined = code.rounded(0, whole).generalForm() + year
                           + fisNo.rounded(0, whole).generalForm();
    return joined.left(21) + QString::number(row);
}

int SnapshotReader::quantityColumn(const QString &kind)
{
    if (kind == QLatin1String("G"))
        return QuantityIn;
    if (kind == QLatin1String("C"))
        return QuantityOut;
    // Callers must test for 0 before reading a cell, because it is a valid index there.
    return 0;
}
