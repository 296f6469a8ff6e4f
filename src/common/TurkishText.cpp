#include "common/TurkishText.h"

#include <QCollator>
#include <QLocale>

namespace TurkishText {

static const QLocale &turkish()
{
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

QString toUpper(const QString &text)
{
    return turkish().toUpper(text);
}

QString toLower(const QString &text)
{
    return turkish().toLower(text);
}

int compare(const QString &a, const QString &b)
{
    thread_local QCollator collator = [] {
        QCollator c(turkish());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    return collator.compare(a, b);
}

QString formatDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate parseDate(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    return d;
}

QString isoDate(const QDate &date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate fromIsoDate(const QString &iso)
{
    return QDate::fromString(iso.left(10), Qt::ISODate);
}

} // namespace TurkishText
