#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The drop-down lists of the voucher window and what choosing from them (or
// typing into them) writes into the current grid line. Plain functions over the
// data files; the window's combo boxes call them and apply the result.
//
// Every list follows one rule: rows come in the query's order, a row whose
// compared value is missing or equal to the one before it adds no item. An
// ordered query thus lists a value stored on several rows once.
namespace VoucherLookups {

// Grid columns the lookups read and write.
enum Column {
    KodSutun = 1,      // class code
    AdSutun = 2,       // class name
    OzellikSutun = 3,  // item description
    BirimSutun = 4,    // unit of measure
    UniteSutun = 8,    // receiving unit code
    IslemSutun = 9,    // transaction kind code
    KdvSutun = 13,     // VAT rate
};

// One row of a list query: the compared value (null when nothing is stored), the
// item text, and, where it differs, the value the next row is compared with.
struct ListRow {
    QVariant compared;
    QString item;
    QVariant carried;  // invalid: the compared value is carried
};
QStringList applyListRule(const QVector<ListRow> &rows);

// ---- lists ----
// Class codes in class-name order: "<code as stored> <name trimmed>".
QStringList classCodeList();
// Class names in name order, trimmed.
QStringList classNameList();
// Unit names in name order, without trailing blanks.
QStringList unitList();
// Earlier values of a header box among the vouchers of one kind, in order.
enum class HeaderField { TeslimAlan, NeredenGeldigi };
QStringList headerList(HeaderField field, const QString &kind);
// Its statement; the kind is bound twice.
QString headerListStatement(HeaderField field);
// The labels of transaction kinds 1 to 19; the code of an item is its position + 1.
const QStringList &kindLabels();

// ---- choices and typed values ----
// What a choice does to the current line. An empty cells map writes nothing.
struct LineWrite {
    QMap<int, QString> cells;  // grid column -> text
    int nextColumn = -1;       // column made current afterwards; -1 keeps the current one
    bool gridFocus = false;    // the grid takes the focus afterwards
    bool found = false;        // the lookup found a stored row
};

// A code chosen from the code list (item text "<code> <name>").
LineWrite chooseCode(const QString &itemText);
// A code typed into the code editor and confirmed with Enter: only code and name are written.
LineWrite typedCode(const QString &editorText);
// A name chosen from the name list: name, code and VAT rate; the focus stays in the editor.
LineWrite chooseName(const QString &name);

// A unit chosen from the unit list.
struct UnitChoice {
    LineWrite write;     // column 8: the unit's code, or empty when no unit has the name
    QString editorText;  // the unit editor's new text
    QString unitName;    // for the unit-name fields of the window and the row's unit name
};
UnitChoice chooseUnit(const QString &unitName);

// A kind chosen from the kind list (index from 0): column 9 gets its code "1".."19".
LineWrite chooseKind(int index);

} // namespace VoucherLookups
