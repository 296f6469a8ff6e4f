#pragma once

#include "data/Sql.h"

#include <QString>
#include <QStringList>
#include <optional>

// The institution's settings: one row of the table Sabit, key Anahtar = 1.
// Officers (title and name), institution, province, spending unit and
// accounting office with their codes, the counting committee, the working
// month and year, and the VAT and stamp-duty rates.
struct SabitRow {
    QString itaAmiri, itaAmiriAd;
    QString EnvartaMemuru1, EnvartaMemuru2;
    QString Muhasebeci1, Muhasebeci2;
    QString AmbarMemur, AmbarMemurAd;
    QString SubeMudur1, SubeMudur2;
    QString UstYonetici1, UstYonetici2;
    QString HarcamaYetkilisi1, HarcamaYetkilisi2;
    QString ilAdi, ilKod;
    QString BirimAd, BirimKod;
    QString MuhasebeBirimiAdi, MuhasebeBirimiKod;
    QString KurumAdi, KurumKod;
    QString SayimBaskan, SayimBaskanUnvan;
    QString SayimUye1, SayimUyeUnvan1;
    QString SayimUye2, SayimUyeUnvan2;
    int CalisAy = 0;
    int CalisYil = 0;
    QString KDV1, DamgaOran1;
};

// How a typed box is kept in its column.
enum class StoredForm { AsTyped, Trimmed, Number };

// One value column of the row: its name, how it is stored, and where it sits in SabitRow.
struct SabitColumn {
    const char *name;
    StoredForm form;
    QString SabitRow::*text = nullptr;  // text columns
    int SabitRow::*number = nullptr;    // the working month and year
};

class SettingsStore {
public:
    static constexpr int Key = 1;

    // The 32 value columns, in the order of the table.
    static const QList<SabitColumn> &columns();

    // A typed number as it is stored: the leading number of the text, whole part only;
    // "2008", "20 08" and "2008,5" give 2008, an empty box or letters give 0.
    static int storedNumber(const QString &typed);

    // Builds the row to store from the typed box texts (by column name):
    // texts as typed, the committee trimmed, month and year as numbers.
    static SabitRow fromTyped(const QHash<QString, QString> &typed);
    // The working year must be a year (1900 to 9999) and the month 1 to 12:
    // the Turkish message that refuses the typed boxes, or empty when they fit.
    static QString periodProblem(const QHash<QString, QString> &typed);

    // The row, or nothing when there is none; a failure when the file could not be read.
    Sql::Value<std::optional<SabitRow>> load() const;
    Sql::Value<bool> exists() const;
    // Writes every column of the row with key 1, adding the row when it is missing.
    Sql::Result save(const SabitRow &row);
    Sql::Result remove();

    // Reads the row into the run-time state (working year and month, institution
    // title). False when there is no row; the state then stays empty.
    static bool loadRunState();
};
