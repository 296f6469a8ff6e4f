/*
 * Works on account codes purely as text: by length, by leading characters and by character
 * position, without touching the database. The SQL builders mirror the C++ tests, so a row chosen
 * by a query and a code tested in memory give the same answer; a change to one side needs the same
 * change on the other. nextClassCode() works out a free number from the highest one its caller has
 * already looked up.
 */
#include "masterdata/AccountCode.h"

namespace AccountCode {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The kinds written here have to agree with what kind() derives from the code.
const QList<MainAccount> &mainAccounts()
{
    static const QList<MainAccount> list = {
        {QStringLiteral("150"), QStringLiteral("İlkmadde-Malzeme"), QStringLiteral("T")},
        {QStringLiteral("253"), QStringLiteral("Tesis-Cihazlar"), QStringLiteral("D")},
        {QStringLiteral("254"), QStringLiteral("Taşıtlar"), QStringLiteral("D")},
        {QStringLiteral("255"), QStringLiteral("Demirbaşlar"), QStringLiteral("D")},
    };
    return list;
}

// Looks at the length alone, not at the characters: a 7-character text is None, while any text of
// 6 characters is FirstDetail. Blanks around the code count, hence the need for a trimmed one.
Level level(const QString &code)
{
    switch (code.size()) {
    case MainLength: return Level::Main;
    case FirstDetailLength: return Level::FirstDetail;
    case SecondDetailLength: return Level::SecondDetail;
    case ClassCodeLength: return Level::ThirdDetail;
    default: return Level::None;
    }
}

bool isClassCode(const QString &code)
{
    // A 9 in the form stands for one digit, a blank for itself. "150 01 04 001" passes; "150-01 04
    // 001" fails at index 3.
    static const QString form = QStringLiteral("999 99 99 999");
    if (code.size() != form.size())
        return false;
    for (int i = 0; i < form.size(); ++i) {
        // Compares with '0' to '9' directly because QChar::isDigit() would also accept digits of
        // other scripts.
        const bool digit = code.at(i) >= u'0' && code.at(i) <= u'9';
        if (form.at(i) == u'9' ? !digit : code.at(i) != u' ')
            return false;
    }
    return true;
}

QString mainAccount(const QString &code) { return code.left(MainLength); }
QString firstDetail(const QString &code) { return code.left(FirstDetailLength); }
QString secondDetail(const QString &code) { return code.left(SecondDetailLength); }

bool isConsumable(const QString &code)
{
    return code.left(MainLength) == ConsumablesMain;
}

QString kind(const QString &code)
{
    return isConsumable(code) ? QStringLiteral("T") : QStringLiteral("D");
}

// A 1-based position is present exactly when the text is at least that long.
static bool present(const QString &code, int position)
{
    return code.size() >= position;
}

// True for lengths 6 and 7: "150 01" passes, "150" is too short and "150 01 04" already has an 8th
// character.
bool passesFirstDetailTest(const QString &code)
{
    return present(code, 6) && !present(code, 8);
}

bool passesSecondDetailTest(const QString &code)
{
    return present(code, 9) && !present(code, 11);
}

QString sqlFirstDetailTest(const QString &column)
{
    return QStringLiteral("substr(%1,6,1) <> '' AND substr(%1,8,1) = ''").arg(column);
}

QString sqlSecondDetailTest(const QString &column)
{
    return QStringLiteral("substr(%1,9,1) <> '' AND substr(%1,11,1) = ''").arg(column);
}

// The account number is written out here and in sqlDurableTest(), so both have to follow
// ConsumablesMain if that ever changes.
QString sqlConsumableTest(const QString &column)
{
    return QStringLiteral("substr(%1,1,3) = '150'").arg(column);
}

QString sqlDurableTest(const QString &column)
{
    return QStringLiteral("substr(%1,1,3) <> '150'").arg(column);
}

NextClassCode nextClassCode(const QString &account, const QString &highest)
{
    NextClassCode result;
    const QString p = account.trimmed();
    if (p.isEmpty())
        return result;
    const QString top = highest.trimmed();
    int next = 1;
    if (!top.isEmpty()) {
        bool ok = false;
        // Skips the account and the blank after it: for "150 01 04" and "150 01 04 007" the rest
        // from index 10 is "007", so next becomes 8 and the code "150 01 04 008". A rest that is
        // no number starts again at 1. The highest code is taken to lie under the account; this is
        // not checked here.
        const int number = top.mid(p.size() + 1).toInt(&ok);
        next = ok ? number + 1 : 1;
    }
    if (next > LastClassNumber) {
        result.status = NextClassCode::Full;
        return result;
    }
    result.status = NextClassCode::Proposed;
    result.code = p + QLatin1Char(' ') + QStringLiteral("%1").arg(next, 3, 10, QLatin1Char('0'));
    return result;
}

} // namespace AccountCode
