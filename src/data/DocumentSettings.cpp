/*
 * Turns one row of the settings table into a struct of plain strings, looking each column up by
 * name, so the table's column order does not matter.
 */
#include "data/DocumentSettings.h"

#include "data/Database.h"
#include "data/Sql.h"

#include <QSqlRecord>

DocumentSettings DocumentSettings::load()
{
    QSqlDatabase db = Database::connection(DbFile::Genel);
    if (!db.isOpen())
        return {};
    // No settings table yet, or it cannot be read: the documents print
    // without settings, so the failure is not said.
    return Sql::read([&] {
        DocumentSettings s;
        QSqlQuery q = Sql::exec(db, QStringLiteral("SELECT * FROM Sabit WHERE Anahtar = ? LIMIT 1"),
                                {1});
        if (!q.next())
            return s;
        const QSqlRecord r = q.record();
        // Reads the row q stands on, so it works only after next() has returned true. A column the
        // table lacks gives i = -1 and ends as an empty text before q.value() is asked for it.
        auto text = [&](const char *column) {
            const int i = r.indexOf(QLatin1String(column));
            return i < 0 || q.value(i).isNull() ? QString() : q.value(i).toString();
        };
        // A misspelt column name raises no error here, it just leaves the text empty. SELECT *
        // already fetches a new column, which then needs a field and a line here.
        s.ilAdi = text("ilAdi");
        s.ilKod = text("ilKod");
        s.KurumAdi = text("KurumAdi");
        s.KurumKod = text("KurumKod");
        s.MuhasebeBirimiAdi = text("MuhasebeBirimiAdi");
        s.MuhasebeBirimiKod = text("MuhasebeBirimiKod");
        s.EnvartaMemuru1 = text("EnvartaMemuru1");
        s.EnvartaMemuru2 = text("EnvartaMemuru2");
        s.AmbarMemur = text("AmbarMemur");
        s.AmbarMemurAd = text("AmbarMemurAd");
        s.HarcamaYetkilisi1 = text("HarcamaYetkilisi1");
        s.HarcamaYetkilisi2 = text("HarcamaYetkilisi2");
        s.UstYonetici1 = text("UstYonetici1");
        s.UstYonetici2 = text("UstYonetici2");
        s.SayimBaskan = text("SayimBaskan");
        s.SayimBaskanUnvan = text("SayimBaskanUnvan");
        s.SayimUye1 = text("SayimUye1");
        s.SayimUyeUnvan1 = text("SayimUyeUnvan1");
        s.SayimUye2 = text("SayimUye2");
        s.SayimUyeUnvan2 = text("SayimUyeUnvan2");
        return s;
    }).value;
}
