/*
 * Turns SQLite and Qt SQL errors into Turkish sentences that tell the user what happened to which
 * file and what to do. An error passes from its native code through kindOf and kindOfCode to a
 * Kind, sentence words that Kind for the file, and text adds the technical detail on a line of its
 * own. The text overloads feed one another: a connection is reduced to its file name, an error to
 * its Kind and detail. Callers that already know the Kind can enter at sentence or at the last
 * text directly.
 */
#include "data/DataMessage.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <sqlite3.h>

namespace DataMessage {

Kind kindOfCode(int sqliteCode)
{
    // SQLite keeps the primary code in the low byte and the extended detail above it, so a failed
    // write, 778 = 3 * 256 + 10, becomes 10, SQLITE_IOERR. Without the mask extended codes would
    // fall to Other.
    switch (sqliteCode & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Kind::ReadOnly;
    case SQLITE_FULL:
        return Kind::DiskFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Kind::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Kind::Busy;
    case SQLITE_CANTOPEN:
        return Kind::CannotOpen;
    case SQLITE_IOERR:
        return Kind::DiskError;
    case SQLITE_CONSTRAINT:
        return Kind::Rule;
    default:
        return Kind::Other;
    }
}

Kind kindOf(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // An empty or non-numeric code leaves ok false. The Qt error type then decides, and just a
    // connection error can still be told apart.
    if (ok)
        return kindOfCode(code);
    if (error.type() == QSqlError::ConnectionError)
        return Kind::CannotOpen;
    return Kind::Other;
}

QString fileNameOf(const QSqlDatabase &db)
{
    const QString name = QFileInfo(db.databaseName()).fileName();
    return name.isEmpty() ? QStringLiteral("Veri dosyası") : name;
}

QString sentence(Kind kind, const QString &fileName)
{
    const QString &f = fileName;
    switch (kind) {
    case Kind::ReadOnly:
        return QStringLiteral("%1 dosyasına yazılamıyor: dosya ya da veri klasörü salt okunur ya da "
                              "yazma izniniz yok. Yazma iznini denetleyip yeniden deneyiniz.")
            .arg(f);
    case Kind::DiskFull:
        return QStringLiteral("Diskte yer kalmadığı için %1 dosyasına yazılamadı. "
                              "Diskte yer açıp yeniden deneyiniz.")
            .arg(f);
    case Kind::Damaged:
        return QStringLiteral("%1 dosyası bozuk. Programı kapatıp dosyayı son yedekten geri alınız.")
            .arg(f);
    // kindOfCode has no SQLite code for this Kind, so it comes from a caller that has found the
    // file gone.
    case Kind::Missing:
        return QStringLiteral("%1 dosyası veri klasöründe bulunamıyor (silinmiş ya da taşınmış); "
                              "kayıt yapılmadı. Programı kapatınız, dosyayı yerine koyup "
                              "yeniden açınız.")
            .arg(f);
    case Kind::Busy:
        return QStringLiteral("%1 dosyası başka bir işlem tarafından kullanıldığı için beklenen süre "
                              "içinde yazılamadı. Biraz sonra yeniden deneyiniz.")
            .arg(f);
    case Kind::CannotOpen:
        return QStringLiteral("%1 dosyası açılamadı. Dosyanın veri klasöründe durduğunu ve "
                              "okunabildiğini denetleyiniz.")
            .arg(f);
    case Kind::DiskError:
        return QStringLiteral("%1 dosyası okunurken ya da yazılırken disk hatası oluştu. "
                              "Diski denetleyip yeniden deneyiniz.")
            .arg(f);
    case Kind::Rule:
        return QStringLiteral("Kayıt %1 dosyasının kurallarına uymadığı için yazılamadı "
                              "(aynı anahtarla ikinci bir kayıt gibi).")
            .arg(f);
    // Leaves the switch for the general sentence below. With no default label, a compiler that
    // checks switches can warn when a new Kind lacks its sentence.
    case Kind::Other:
        break;
    }
    return QStringLiteral("%1 dosyasında veri işlemi yapılamadı.").arg(f);
}

QString text(Kind kind, const QString &fileName, const QString &technical)
{
    const QString detail = technical.trimmed();
    // A detail of blanks alone counts as none, so no empty technical line is shown.
    if (detail.isEmpty())
        return sentence(kind, fileName);
    return sentence(kind, fileName) + QStringLiteral("\nTeknik ayrıntı: ") + detail;
}

QString text(const QSqlError &error, const QString &fileName)
{
    // The engine's own words only: the driver's part ("Unable to fetch row")
    // adds nothing, and the statement is never shown.
    QString technical = error.databaseText().trimmed();
    if (technical.isEmpty())
        technical = error.driverText().trimmed();
    // The code is added even when both texts are empty. The detail is then " (SQLite 13)", whose
    // leading space the trimming in text removes.
    if (!error.nativeErrorCode().isEmpty())
        technical += QStringLiteral(" (SQLite %1)").arg(error.nativeErrorCode());
    return text(kindOf(error), fileName, technical);
}

QString text(const QSqlError &error, const QSqlDatabase &db)
{
    return text(error, fileNameOf(db));
}

} // namespace DataMessage
