#pragma once

#include "data/FieldWidths.h"
#include "data/Sql.h"
#include "masterdata/AccountCode.h"
#include "data/ListQuery.h"

#include <QString>
#include <optional>

// Material classes (table URUN_K of GENEL.db): third-detail codes with their
// name, unit of measure, VAT rate, barcode, minimum stock and the code of the
// program's previous version. A code may be stored more than once (old data);
// rows imported from the previous version may have no code yet.
struct MaterialClass {
    qint64 rowId = 0;  // 0 for a class not read from the table
    QString code;
    QString name;
    QString unit;
    QString vat;
    QString barcode;
    double minimumStock = 0;
    QString oldCode;
};

// What the user typed into the class fields, as text.
struct ClassInput {
    QString code;
    QString name;
    QString unit;
    QString vat;
    QString barcode;
    QString minimumStock;
    QString oldCode;
};

// The three starts-with filters of the class lists and their order. One filter
// is in force: the old code over the name over the code, the last filled one.
struct ClassFilter {
    enum class Order { ByCode, ByName, ByOldCode };
    QString code;
    QString name;
    QString oldCode;
    Order order = Order::ByCode;
};

class ClassStore {
public:
    static constexpr int NameWidth = FieldWidths::URUN_K::MalzAdi;
    static constexpr int UnitWidth = FieldWidths::URUN_K::Birimi;
    static constexpr int VatWidth = FieldWidths::URUN_K::KDV1;
    static constexpr int BarcodeWidth = FieldWidths::URUN_K::Barkod;

    // The sort column's name as the window caption shows it ("HesapKod", ...).
    static QString orderColumnName(ClassFilter::Order order);

    // Class window list: rowid, HesapKod, MalzAdi, KDV1, EskiKod.
    static ListQuery definitionListQuery(const ClassFilter &filter);
    // Detailed list: HesapKod, second-detail account name, MalzAdi, EskiKod.
    static ListQuery detailedListQuery(const ClassFilter &filter);
    // Browse list: HesapKod, MalzAdi, EskiKod.
    static ListQuery browseListQuery(const ClassFilter &filter);

    // The first class stored under the trimmed code; Sql::Error on failure.
    static std::optional<MaterialClass> load(const QString &code);
    static std::optional<MaterialClass> loadRow(qint64 rowId);

    // The class that already holds the code when the class on screen
    // (rowOnScreen, 0: none) is another one: a save would leave two classes
    // under one code. None when the code is free, when no class is on screen
    // (the code typed names the class to change) or when the class on screen
    // is stored under the code itself. Sql::Error on failure.
    static std::optional<MaterialClass> otherHolder(const QString &code, qint64 rowOnScreen);

    // The boxes as stored: trimmed, cut to the column widths, the minimum stock
    // read as a leading number ("12,5" -> 12).
    static MaterialClass fromInput(const ClassInput &input);
    // Saves the class on screen; an empty code is refused. rowOnScreen is the
    // row the window loaded (0: none). That row is written when it is saved
    // under its own code, or when it has no code yet and its old code is still
    // the one in the box: an imported class takes its code on its own row.
    // Otherwise the first class of the code is updated; a code not stored yet
    // goes to the first class without a code that has the old code in the
    // box, and when there is none a class is added. savedRow tells the row written.
    static Sql::Result save(const ClassInput &input, qint64 rowOnScreen = 0, qint64 *savedRow = nullptr);
    // Removes every class with the code; removed tells how many.
    static Sql::Result remove(const QString &code, int *removed = nullptr);
    // Removes the classes without a code that have this name and old code.
    static Sql::Result removeUncoded(const QString &name, const QString &oldCode, int *removed = nullptr);

    // The next free class code under a second-detail account: one past the
    // highest class code stored under it; gaps are not filled.
    static AccountCode::NextClassCode nextClassCode(const QString &secondDetail);
};
