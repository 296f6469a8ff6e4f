#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

// Lines of the old version's files, written byte by byte as that version wrote
// them: every field between ampersands, apostrophes between the fields, CR LF
// at the end. Texts are plain ASCII here; tests that need the code page's
// letters write their bytes themselves.
inline QByteArray oldLine(const QStringList &fields)
{
    QByteArray line;
    for (const QString &f : fields) {
        if (!line.isEmpty())
            line += '\'';
        line += '&' + f.toLatin1() + '&';
    }
    return line + "\r\n";
}

// One voucher line of the old file (22 fields); the fields the import does not use hold "-".
struct OldVoucherLine {
    QString fisNo = "1", kind = "G", mark = "", satir = "1", tarih = "15.03.2006", oldCode = "E1";
    QString desc = "MASA", lineKabul = "LK", miktar = "3", fiyat = "100", cikan = "";
    QString nereden = "FIRMA", kisi = "ALI VELI", unite = "12", belgeSayi = "B-7", birimi = "Adet",
            kabul = "KS9";

    QStringList fields() const
    {
        return {fisNo, kind, mark, satir, tarih, oldCode, "-", "-", desc, lineKabul, "-",
                miktar, fiyat, cikan, nereden, kisi, unite, "-", belgeSayi, birimi, "-", kabul};
    }
    QByteArray bytes() const { return oldLine(fields()); }
};

// A voucher file of the old form holding count vouchers of one line each, its
// texts written in the named code page. Two of every three descriptions hold
// Turkish letters.
inline QByteArray oldVoucherFile(int count, const char *codePage = "IBM857")
{
    static const QStringList descriptions = {QStringLiteral("ÇÖP KOVASI"), QStringLiteral("MASA"),
                                             QStringLiteral("KÜÇÜK ŞİŞE DOLABI")};
    QStringEncoder encode(codePage);
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) {
        OldVoucherLine l;
        l.fisNo = QString::number(i);
        l.desc = descriptions.at(i % descriptions.size());
        QString line;
        for (const QString &f : l.fields())
            line += (line.isEmpty() ? QString() : QStringLiteral("'")) + u'&' + f + u'&';
        bytes += QByteArray(encode(line + QStringLiteral("\r\n")));
    }
    return bytes;
}
