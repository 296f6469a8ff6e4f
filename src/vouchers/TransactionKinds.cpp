/*
 * Maps transaction kind codes to their Turkish labels and splits the codes into receipts and
 * issues. One static list holds the labels in code order, and both lookups end in it.
 */
#include "vouchers/TransactionKinds.h"

namespace TransactionKinds {

QStringList labels()
{
    static const QStringList list = {
        QStringLiteral("SatınAlma"),      QStringLiteral("Üretim"),
        QStringLiteral("DevirYoluylaAlma"), QStringLiteral("SayımFazlası"),
        QStringLiteral("İade"),           QStringLiteral("BağışAlma"),
        QStringLiteral("Yardım"),         QStringLiteral("DeğerArtışı"),
        QStringLiteral("HurdayaAyırma"),  QStringLiteral("Tüketim"),
        QStringLiteral("Satma"),          QStringLiteral("İmha"),
        QStringLiteral("Fire"),           QStringLiteral("Kayıp"),
        QStringLiteral("Çalınma"),        QStringLiteral("Yıpranma"),
        QStringLiteral("Bozulma"),        QStringLiteral("SayımNoksanı"),
        QStringLiteral("Devretme/Bağışlama"),
    };
    return list;
}

QString label(int code)
{
    // The range check keeps at() inside the list: code 1 reads item 0 and code 19 reads item 18.
    if (code < 1 || code > 19)
        return QString();
    return labels().at(code - 1);
}

QString labelOfText(const QString &text, bool *known)
{
    if (known)
        *known = true;
    if (text.isEmpty() || text == QLatin1String("20"))
        return QString();
    // Comparing with each code's decimal form, rather than converting the text, makes the match
    // exact: "7" gives the label of code 7, while "07" or " 7" falls through to unknown.
    for (int code = 1; code <= 19; ++code)
        if (text == QString::number(code))
            return label(code);
    if (known)
        *known = false;
    return QString();
}

bool isReceipt(int code) { return code >= 1 && code <= 8; }
bool isIssue(int code) { return code >= 9 && code <= 19; }

} // namespace TransactionKinds
